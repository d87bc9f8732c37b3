#ifndef VORN_UTILS_TIMER_CSDLTIMESOURCE_H
#define VORN_UTILS_TIMER_CSDLTIMESOURCE_H

#include "vorn/utils/timer/itimesource.h"

namespace vorn {

// SDL's millisecond counter. Creating one starts SDL's timer, so the count
// runs from program start-up and does not jump back at the first SDL_Init.
class CSdlTimeSource : public ITimeSource {
 public:
  CSdlTimeSource();
  types::ticks GetTicks() override;
};

}  // namespace vorn

#endif
