#ifndef VORN_TESTS_TASKS_TASK_SDL_SDLVIDEOSPY_H
#define VORN_TESTS_TASKS_TASK_SDL_SDLVIDEOSPY_H

// Records the calls into SDL's window, mode, cursor, grab and flip functions
// made in this test program (sdlvideospy.cpp stands in for them). While video
// is up each call is passed on to SDL; without video it is only recorded, so
// that a call that must not happen fails a test instead of crashing it.

#include <string>
#include <vector>

namespace vorn {
namespace testing {

// The names of the functions called since the last ClearVideoCalls, in order.
const std::vector<std::string>& VideoCalls();
void ClearVideoCalls();

}  // namespace testing
}  // namespace vorn

#endif
