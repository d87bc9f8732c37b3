/*
 * Ties one sound-effect chunk to a cache entry: the chunk is loaded when the entry is made and
 * freed through SDL_mixer when the entry is destroyed.
 */
#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"

#include "vorn/tasks/task_sdlmixer/cmixersoundfile.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CSDLMixerEffectData::CSDLMixerEffectData(const std::string& fileName)
    : CMixerCache<CSDLMixerEffectData>(fileName), myChunk(nullptr) {
  Enter(this);
  GetLogger()->Debug() << "new CSDLMixerEffectData( " << fileName << " ) " << std::endl;
  myChunk = CMixerSoundFile(fileName, CMixerLoader::EFFECT).LoadEffect();
}

CSDLMixerEffectData::~CSDLMixerEffectData() {
  GetLogger()->Debug() << "freed CSDLMixerEffectData" << std::endl;
  // A chunk that failed to load is null and is not freed.
  if (myChunk != nullptr) Mix_FreeChunk(myChunk);
  myChunk = nullptr;
}

}  // namespace vorn
