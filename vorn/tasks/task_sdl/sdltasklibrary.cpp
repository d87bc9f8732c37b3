// The task library "sdl": the event, window and graphics tasks.

#include "vorn/taskcore/ctasklibraryregistry.h"
#include "vorn/tasks/task_sdl/ctaskeventsdl.h"
#include "vorn/tasks/task_sdl/ctaskgfxsdl.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"

namespace vorn {
namespace {

void RegisterSdlTaskTypes() {
  RegisterLibraryTaskType<CTaskEventSDL>("event");
  RegisterLibraryTaskType<CTaskWindowSDL>("window");
  RegisterLibraryTaskType<CTaskGfxSDL>("gfx");
}

CTaskLibraryRegistrar theSdlLibrary("sdl", &RegisterSdlTaskTypes);

}  // namespace
}  // namespace vorn
