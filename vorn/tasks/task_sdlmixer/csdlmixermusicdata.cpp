#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"

#include "vorn/tasks/task_sdlmixer/soundfilecheck.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CSDLMixerMusicData::CSDLMixerMusicData(const std::string& fileName)
    : CMixerCache<CSDLMixerMusicData>(fileName), myMusic(nullptr) {
  Enter(this);
  GetLogger()->Debug() << "new CSDLMixerMusicData( " << fileName << " ) " << std::endl;
  const std::string refused = CheckSoundFile(fileName, CMixerLoader::MUSIC);
  if (refused.empty()) myMusic = Mix_LoadMUS(fileName.c_str());
  if (myMusic == nullptr) {
    GetLogger()->Error() << "Could not load music-file  " << fileName << std::endl;
    if (refused.empty()) {
      GetLogger()->Error() << "SDL_Mixer says: " << SDL_GetError() << std::endl;
    } else {
      GetLogger()->Error() << refused << std::endl;
    }
  }
}

CSDLMixerMusicData::~CSDLMixerMusicData() {
  GetLogger()->Debug() << "freed CSDLMixerMusicData" << std::endl;
  if (myMusic != nullptr) Mix_FreeMusic(myMusic);
  myMusic = nullptr;
}

}  // namespace vorn
