#ifndef VORN_TASKS_TASK_SDLMIXER_CTASKSDLMIXER_H
#define VORN_TASKS_TASK_SDLMIXER_CTASKSDLMIXER_H

#include <SDL.h>

#include <memory>
#include <string>

#include "vorn/taskcore/ctask.h"

namespace vorn {

class CConsoleParams;
class CFluidSynthLogHook;
class CSDLMixerCommands;
class CSDLMixerEffectPlayer;
class CSDLMixerMusicPlayer;

// The lowest device rate (Hz) the audio task asks for; lower start-up
// frequencies are raised to it. SDL's dummy driver waits a chunk's time
// between chunks and closing waits for that: at a few Hz, minutes.
const int AUDIO_MIN_FREQUENCY = 8000;
// The highest device rate (Hz) the audio task asks for; higher start-up
// frequencies are lowered to it (SDL's wait between chunks rounds to 0 ms
// far above it, and its audio thread then never lets the device close).
const int AUDIO_MAX_FREQUENCY = 192000;
// The largest chunk (samples) the audio task asks for, about a second at
// the lowest rate; larger start-up chunk sizes are lowered to it and sizes
// below 1 raised to 1 (SDL keeps 16 bits of it, and closing waits a chunk).
const int AUDIO_MAX_CHUNK_SIZE = 8192;
// The most mixing channels the audio task allocates; a larger start-up
// count is lowered to it (SDL_mixer allocates every channel at once).
const int AUDIO_MAX_MIXING_CHANNELS = 256;

// Task type "audio": music and sound effects through SDL_mixer. Other code
// reaches it through console lines addressed to its task name ("Audio"),
// e.g. Audio::PlayEffect( "data/sfx/x.wav" ), as MakePlayEffectLine
// (vorn/console/playeffectline.h) builds it. Start-up parameters, all
// optional: frequency, format name, output channels, chunk size, mixing
// channels.
class CTaskSDLMixer : public CTask {
 public:
  CTaskSDLMixer();
  ~CTaskSDLMixer() override;

  bool Init(CConsoleParams* params) override;
  // Opens the device; false when the audio subsystem or the device fails,
  // and the task then has no players.
  bool Init() override;
  void Update() override;
  void Exit() override;
  void OnPause() override;
  void OnResume() override;
  // Runs the line in the task's own console; true even without one.
  bool ExecuteCommand(const std::string& line) override;
  bool PauseOnDeactivate() const override { return false; }

  void SetStartupParameters(CConsoleParams* params);

  // Each forwards to its player and does nothing without one; the preload
  // and unload operations work on the caches directly.
  void PlayMusic(const std::string& name);
  void PlayMusicFadeIn(const std::string& name, int ms);
  void StopMusic();
  void StopMusicFadeOut(int ms);
  void PauseMusic();
  void ResumeMusic();
  void SetMusicVolume(float volume);
  void PreloadMusic(const std::string& name);
  void UnloadMusic(const std::string& name);

  void PlayEffect(const std::string& name);
  void PauseEffects();
  void ResumeEffects();
  void SetEffectVolume(float volume);
  void PreloadEffect(const std::string& name);
  void UnloadEffect(const std::string& name);

  int GetFrequency() const { return myFrequency; }
  Uint16 GetFormat() const { return myFormat; }
  int GetOutputChannels() const { return myOutputChannels; }
  int GetChunkSize() const { return myChunkSize; }
  int GetMixingChannels() const { return myMixingChannels; }

  // Null before a successful Init and after Exit.
  CSDLMixerMusicPlayer* GetMusicPlayer() const { return myMusicPlayer.get(); }
  CSDLMixerEffectPlayer* GetEffectPlayer() const { return myEffectPlayer.get(); }

 private:
  void DeleteParts();

  std::unique_ptr<CSDLMixerMusicPlayer> myMusicPlayer;
  std::unique_ptr<CSDLMixerEffectPlayer> myEffectPlayer;
  std::unique_ptr<CSDLMixerCommands> myCommands;
  // FluidSynth's messages go to the log from Init to Exit.
  std::unique_ptr<CFluidSynthLogHook> myFluidSynthLog;
  int myFrequency;
  Uint16 myFormat;
  int myOutputChannels;
  int myChunkSize;
  int myMixingChannels;
};

}  // namespace vorn

#endif
