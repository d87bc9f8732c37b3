#include "vorn/tasks/task_sdlmixer/csdlmixermusicplayer.h"

#include <SDL_mixer.h>

#include "vorn/tasks/task_sdlmixer/cfluidsynthlog.h"
#include "vorn/tasks/task_sdlmixer/cfluidsynthloghook.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

CSDLMixerMusicPlayer::CSDLMixerMusicPlayer()
    : myCurrent(nullptr),
      myState(STATE_STOPPED),
      myFadeTime(3000),
      myMixingStep(0),
      myFade(true),
      myVolume(1.0f),
      myMasterVolume(1.0f) {}

CSDLMixerMusicPlayer::~CSDLMixerMusicPlayer() {
  Mix_HaltMusic();
  myCurrent = nullptr;
  myState = STATE_STOPPED;
  CSDLMixerMusicData::DeleteAll();
}

void CSDLMixerMusicPlayer::Play(const std::string& name) { Start(name, true); }

void CSDLMixerMusicPlayer::Start(const std::string& name, bool byTheGame) {
  if (myState == STATE_PAUSED) Resume();

  CSDLMixerMusicData* music = CSDLMixerMusicData::FindOrLoad(name);
  if (music == nullptr) return;
  // What FluidSynth logs is bounded from each start the game asks for to
  // the next: the loop's restarts share the budget. The lines wait for the
  // task's next update, as all of FluidSynth's do.
  if (byTheGame) TheFluidSynthLog().ConcludeAtNextFlush();

  // A fade-in of no whole mixing step sounds as a plain start.
  const bool fadeIn = myFade && myFadeTime > 0 && myFadeTime >= myMixingStep;
  const int result =
      fadeIn ? Mix_FadeInMusicPos(music->GetMusic(), 0, myFadeTime, 0.0) : Mix_PlayMusic(music->GetMusic(), 0);
  myFade = false;
  if (result < 0) {
    GetLogger()->Warning() << "Could not play music: " << name << std::endl;
    GetLogger()->Warning() << "SDL_Mixer says: " << Mix_GetError() << std::endl;
  }
  // A start that failed leaves the player stopped: Update must not try it
  // again on every pass.
  myState = result < 0 ? STATE_STOPPED : STATE_PLAYING;

  if (myCurrent != nullptr && myCurrent != music && !myCurrent->IsKept()) delete myCurrent;
  myCurrent = music;
}

void CSDLMixerMusicPlayer::Stop() {
  if (myState == STATE_PLAYING) {
    if (myFade) {
      Mix_FadeOutMusic(myFadeTime);
    } else {
      Mix_HaltMusic();
    }
  }
  myState = STATE_STOPPED;
}

void CSDLMixerMusicPlayer::Pause() {
  if (myState != STATE_PLAYING) return;
  myState = STATE_PAUSED;
  Mix_PauseMusic();
}

void CSDLMixerMusicPlayer::Resume() {
  if (myState != STATE_PAUSED) return;
  myState = STATE_PLAYING;
  Mix_ResumeMusic();
}

void CSDLMixerMusicPlayer::Update() {
  if (myState == STATE_PLAYING && myCurrent != nullptr && !Mix_PlayingMusic()) {
    // Start may replace the current music: pass a copy of the name.
    const std::string name = myCurrent->GetFileName();
    Start(name, false);
  }
}

void CSDLMixerMusicPlayer::SetVolume(float volume) {
  myVolume = volume;
  Mix_VolumeMusic(ClampToInt(static_cast<double>(myVolume) * myMasterVolume * 128));
}

}  // namespace vorn
