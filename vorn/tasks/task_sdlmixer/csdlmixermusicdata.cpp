/*
 * Ties one music file to a cache entry that owns both the SDL_mixer music handle and the
 * CMixerSoundFile whose bytes the music plays from.
 */
#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"

#include "vorn/tasks/task_sdlmixer/cmixersoundfile.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CSDLMixerMusicData::CSDLMixerMusicData(const std::string& fileName)
    : CMixerCache<CSDLMixerMusicData>(fileName), myMusic(nullptr) {
  Enter(this);
  GetLogger()->Debug() << "new CSDLMixerMusicData( " << fileName << " ) " << std::endl;
  myFile.reset(new CMixerSoundFile(fileName, CMixerLoader::MUSIC));
  myMusic = myFile->LoadMusic();
  // On a failed load the file's bytes are dropped at once, and the entry keeps a null handle.
  if (myMusic == nullptr) myFile.reset();
}

CSDLMixerMusicData::~CSDLMixerMusicData() {
  GetLogger()->Debug() << "freed CSDLMixerMusicData" << std::endl;
  // The music reads the file's bytes until it is freed.
  if (myMusic != nullptr) Mix_FreeMusic(myMusic);
  myMusic = nullptr;
  myFile.reset();
}

}  // namespace vorn
