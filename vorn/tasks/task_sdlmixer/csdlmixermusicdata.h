#ifndef VORN_TASKS_TASK_SDLMIXER_CSDLMIXERMUSICDATA_H
#define VORN_TASKS_TASK_SDLMIXER_CSDLMIXERMUSICDATA_H

#include <SDL_mixer.h>

#include <memory>
#include <string>

#include "vorn/tasks/task_sdlmixer/cmixercache.h"
#include "vorn/tasks/task_sdlmixer/cmixersoundfile.h"

namespace vorn {

// One music file, loaded on construction through CMixerSoundFile, which
// holds its bytes while it plays; the handle is null when it did not load
// (two error lines say why).
class CSDLMixerMusicData : public CMixerCache<CSDLMixerMusicData> {
 public:
  explicit CSDLMixerMusicData(const std::string& fileName);
  ~CSDLMixerMusicData();

  Mix_Music* GetMusic() const { return myMusic; }
  bool IsLoaded() const { return myMusic != nullptr; }

 private:
  Mix_Music* myMusic;
  std::unique_ptr<CMixerSoundFile> myFile;
};

}  // namespace vorn

#endif
