#ifndef VORN_TASKS_TASK_SDLMIXER_CSDLMIXEREFFECTPLAYER_H
#define VORN_TASKS_TASK_SDLMIXER_CSDLMIXEREFFECTPLAYER_H

#include <string>

namespace vorn {

// Plays cached effects on the first free mixing channel. Effects that were
// only played are freed at the first update after every channel has gone
// silent; kept (preloaded) ones stay.
class CSDLMixerEffectPlayer {
 public:
  CSDLMixerEffectPlayer();
  // Halts every channel and deletes every cached effect.
  ~CSDLMixerEffectPlayer();

  void Play(const std::string& name);
  void Update();

  void SetVolume(float volume);
  float GetVolume() const { return myVolume; }
  // Whether the mixer's channels exist: the device is open (another audio
  // task may have closed it).
  static bool HasChannels();
  bool IsCleanupPending() const { return myCleanupPending; }

 private:
  CSDLMixerEffectPlayer(const CSDLMixerEffectPlayer&) = delete;
  CSDLMixerEffectPlayer& operator=(const CSDLMixerEffectPlayer&) = delete;

  bool myCleanupPending;
  float myVolume;
  float myMasterVolume;
};

}  // namespace vorn

#endif
