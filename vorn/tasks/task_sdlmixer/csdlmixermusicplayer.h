#ifndef VORN_TASKS_TASK_SDLMIXER_CSDLMIXERMUSICPLAYER_H
#define VORN_TASKS_TASK_SDLMIXER_CSDLMIXERMUSICPLAYER_H

#include <string>

namespace vorn {

class CSDLMixerMusicData;

// Plays one music at a time, once per start; Update starts it again when it
// has ended, so music loops until stopped. While the fade flag is on, the
// next start fades in (and clears the flag) and every stop fades out. Play
// concludes FluidSynth's log (see cfluidsynthlog.h) when it starts music:
// each piece the game starts may log FLUIDSYNTH_LOG_BUDGET lines, its
// loop's restarts included.
class CSDLMixerMusicPlayer {
 public:
  enum { STATE_PAUSED = 0, STATE_PLAYING = 1, STATE_STOPPED = 2 };

  CSDLMixerMusicPlayer();
  // Halts the music and deletes every cached music, kept ones too.
  ~CSDLMixerMusicPlayer();

  void Play(const std::string& name);
  void Stop();
  void Pause();
  void Resume();
  void Update();

  void SetVolume(float volume);
  float GetVolume() const { return myVolume; }
  void SetFade(bool fade, int ms) {
    myFade = fade;
    myFadeTime = ms;
  }
  // The mixer's fade step in ms: a fade-in shorter than one step starts
  // without a fade (SDL_mixer would give it no steps and divide by their
  // number when a fade-out follows).
  void SetMixingStep(int ms) { myMixingStep = ms; }
  bool GetFade() const { return myFade; }
  int GetFadeTime() const { return myFadeTime; }
  int GetState() const { return myState; }
  CSDLMixerMusicData* GetCurrent() const { return myCurrent; }

 private:
  CSDLMixerMusicPlayer(const CSDLMixerMusicPlayer&) = delete;
  CSDLMixerMusicPlayer& operator=(const CSDLMixerMusicPlayer&) = delete;

  // Loads (or finds) and starts the music, for Play (byTheGame) and for
  // Update's restart.
  void Start(const std::string& name, bool byTheGame);

  CSDLMixerMusicData* myCurrent;
  int myState;
  int myFadeTime;
  int myMixingStep;
  bool myFade;
  float myVolume;
  float myMasterVolume;
};

}  // namespace vorn

#endif
