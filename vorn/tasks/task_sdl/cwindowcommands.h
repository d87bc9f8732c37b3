#ifndef VORN_TASKS_TASK_SDL_CWINDOWCOMMANDS_H
#define VORN_TASKS_TASK_SDL_CWINDOWCOMMANDS_H

#include "vorn/taskcore/ctaskcommands.h"

namespace vorn {

class CTaskWindowSDL;

// The window task's commands; misuse is the command's result:
//   "SetName( caption )"   the window title; without parameters the empty one
//   "Resize( w, h )"       announces the new size through the event hub; a
//                          size that is missing or no number stays as it is
//   "SetIcon( file )"      a BMP file of at most 32 x 32 pixels
//   "Fullscreen"           toggles full screen at the current size;
//                          parameters ignored
const CTaskCommandTable<CTaskWindowSDL>& WindowCommands();

}  // namespace vorn

#endif
