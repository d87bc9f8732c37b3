/*
 * Starts SDL's timer subsystem on demand and reads SDL_GetTicks as the engine's millisecond clock.
 */
#include "vorn/platform/clock.h"

#include <SDL.h>

namespace vorn {
namespace platform {

void StartClock() {
  if (!SDL_WasInit(SDL_INIT_TIMER)) SDL_InitSubSystem(SDL_INIT_TIMER);
}

types::ticks ClockTicks() { return SDL_GetTicks(); }

}  // namespace platform
}  // namespace vorn
