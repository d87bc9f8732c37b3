#include "vorn/utils/timer/csdltimesource.h"

#include <SDL.h>

namespace vorn {

CSdlTimeSource::CSdlTimeSource() {
  if (!SDL_WasInit(SDL_INIT_TIMER)) SDL_InitSubSystem(SDL_INIT_TIMER);
}

types::ticks CSdlTimeSource::GetTicks() { return SDL_GetTicks(); }

}  // namespace vorn
