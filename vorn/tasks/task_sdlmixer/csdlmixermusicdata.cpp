#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"

#include "vorn/utils/logger/clogger.h"

namespace vorn {

CSDLMixerMusicData::CSDLMixerMusicData(const std::string& fileName)
    : CMixerCache<CSDLMixerMusicData>(fileName), myMusic(nullptr) {
  Enter(this);
  GetLogger()->Debug() << "new CSDLMixerMusicData( " << fileName << " ) " << std::endl;
  myMusic = Mix_LoadMUS(fileName.c_str());
  if (myMusic == nullptr) {
    GetLogger()->Error() << "Could not load music-file  " << fileName << std::endl;
    GetLogger()->Error() << "SDL_Mixer says: " << SDL_GetError() << std::endl;
  }
}

CSDLMixerMusicData::~CSDLMixerMusicData() {
  GetLogger()->Debug() << "freed CSDLMixerMusicData" << std::endl;
  if (myMusic != nullptr) Mix_FreeMusic(myMusic);
  myMusic = nullptr;
}

}  // namespace vorn
