/*
 * Sets SDL_VIDEODRIVER from the environment before SDL starts; empty values count as unset.
 */
#include "vorn/tasks/task_sdl/videodriverchoice.h"

#include <cstdlib>

#include <SDL.h>

namespace vorn {

namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

void ChooseVideoDriver() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // A named driver always wins, whatever DISPLAY holds.
  if (IsSet(driver)) return;
  if (IsSet(std::getenv("DISPLAY"))) {
    // putenv keeps the text itself.
    static char theX11Driver[] = "SDL_VIDEODRIVER=x11";
    SDL_putenv(theX11Driver);
  } else if (driver != nullptr) {
    // Only an empty one reaches here.
    unsetenv("SDL_VIDEODRIVER");
  }
}

}  // namespace vorn
