#ifndef VORN_TASKS_TASK_SDLMIXER_CSDLMIXEREFFECTDATA_H
#define VORN_TASKS_TASK_SDLMIXER_CSDLMIXEREFFECTDATA_H

#include <SDL_mixer.h>

#include <string>

#include "vorn/tasks/task_sdlmixer/cmixercache.h"

namespace vorn {

// One sound-effect file, loaded on construction through CMixerSoundFile;
// the chunk is null when it did not load (two error lines say why).
class CSDLMixerEffectData : public CMixerCache<CSDLMixerEffectData> {
 public:
  explicit CSDLMixerEffectData(const std::string& fileName);
  ~CSDLMixerEffectData();

  Mix_Chunk* GetChunk() const { return myChunk; }
  bool IsLoaded() const { return myChunk != nullptr; }

 private:
  Mix_Chunk* myChunk;
};

}  // namespace vorn

#endif
