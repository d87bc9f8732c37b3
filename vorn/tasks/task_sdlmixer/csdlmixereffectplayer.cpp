/*
 * Plays effects from the CSDLMixerEffectData cache and frees unkept entries once everything is
 * silent. Play marks a cleanup as pending. Update waits until no channel plays, or until the
 * device is gone, then deletes every unkept entry and clears the mark.
 */
#include "vorn/tasks/task_sdlmixer/csdlmixereffectplayer.h"

#include <SDL_mixer.h>

#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

CSDLMixerEffectPlayer::CSDLMixerEffectPlayer()
    : myCleanupPending(false), myVolume(1.0f), myMasterVolume(1.0f) {}

CSDLMixerEffectPlayer::~CSDLMixerEffectPlayer() {
  if (HasChannels()) Mix_HaltChannel(-1);
  CSDLMixerEffectData::DeleteAll();
}

void CSDLMixerEffectPlayer::Play(const std::string& name) {
  CSDLMixerEffectData* effect = CSDLMixerEffectData::FindOrLoad(name);
  if (effect == nullptr) return;
  // Channel -1 takes the first free channel, 0 loops plays the effect once, and -1 sets no time
  // limit.
  if (Mix_PlayChannelTimed(-1, effect->GetChunk(), 0, -1) == -1) {
    GetLogger()->Warning() << "Could not play the effect: " << name << std::endl;
    GetLogger()->Warning() << "SDL_Mixer says: " << Mix_GetError() << std::endl;
  }
  // Set even when playing failed, so an entry that was just loaded is still cleaned up.
  myCleanupPending = true;
}

void CSDLMixerEffectPlayer::Update() {
  if (!myCleanupPending || (HasChannels() && Mix_Playing(-1) != 0)) return;
  CSDLMixerEffectData::DeleteUnkept();
  myCleanupPending = false;
}

void CSDLMixerEffectPlayer::SetVolume(float volume) {
  myVolume = volume;
  if (!HasChannels()) return;
  // A volume of 0.5 with a master of 1.0 gives 64 on SDL_mixer's 0 to 128 scale.
  Mix_Volume(-1, ClampToInt(static_cast<double>(myVolume) * myMasterVolume * 128));
}

// SDL_mixer walks its channel table for channel -1 without looking whether
// the table is still there.
bool CSDLMixerEffectPlayer::HasChannels() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

}  // namespace vorn
