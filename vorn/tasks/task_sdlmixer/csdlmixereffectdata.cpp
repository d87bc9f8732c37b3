#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"

#include "vorn/tasks/task_sdlmixer/soundfilecheck.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CSDLMixerEffectData::CSDLMixerEffectData(const std::string& fileName)
    : CMixerCache<CSDLMixerEffectData>(fileName), myChunk(nullptr) {
  Enter(this);
  GetLogger()->Debug() << "new CSDLMixerEffectData( " << fileName << " ) " << std::endl;
  const std::string refused = CheckSoundFile(fileName, CMixerLoader::EFFECT);
  if (refused.empty()) {
    // The load closes the stream, also when it fails.
    SDL_RWops* stream = SDL_RWFromFile(fileName.c_str(), "rb");
    if (stream != nullptr) myChunk = Mix_LoadWAV_RW(stream, 1);
  }
  if (myChunk == nullptr) {
    GetLogger()->Error() << "Could not load effect-file  " << fileName << std::endl;
    if (refused.empty()) {
      GetLogger()->Error() << "SDL_Mixer says: " << SDL_GetError() << std::endl;
    } else {
      GetLogger()->Error() << refused << std::endl;
    }
  }
}

CSDLMixerEffectData::~CSDLMixerEffectData() {
  GetLogger()->Debug() << "freed CSDLMixerEffectData" << std::endl;
  if (myChunk != nullptr) Mix_FreeChunk(myChunk);
  myChunk = nullptr;
}

}  // namespace vorn
