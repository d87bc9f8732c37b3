// The task library "sdl_mixer": the audio task.

#include "vorn/taskcore/ctasklibraryregistry.h"
#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"

namespace vorn {
namespace {

void RegisterSdlMixerTaskTypes() { RegisterLibraryTaskType<CTaskSDLMixer>("audio"); }

CTaskLibraryRegistrar theSdlMixerLibrary("sdl_mixer", &RegisterSdlMixerTaskTypes);

}  // namespace
}  // namespace vorn
