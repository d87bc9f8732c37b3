#ifndef VORN_TASKS_TASK_SDL_VIDEODRIVERCHOICE_H
#define VORN_TASKS_TASK_SDL_VIDEODRIVERCHOICE_H

namespace vorn {

// Sets SDL_VIDEODRIVER before SDL starts, from DISPLAY and SDL_VIDEODRIVER
// as they stand. An empty one counts as not set, as ./play.sh takes them.
//   DISPLAY  SDL_VIDEODRIVER  SDL is asked for
//   set      not set          x11: where the X server cannot be reached SDL
//                             would fall back to a driver that draws into
//                             the terminal, instead of failing to start
//   any      set              the driver named
//   not set  not set          nothing: SDL picks its own (an empty
//                             SDL_VIDEODRIVER is removed, since SDL takes it
//                             for a driver's name and finds none)
void ChooseVideoDriver();

}  // namespace vorn

#endif
