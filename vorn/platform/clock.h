#ifndef VORN_PLATFORM_CLOCK_H
#define VORN_PLATFORM_CLOCK_H

// The host's millisecond clock: SDL's tick counter, the one outside clock
// the engine reads.

#include "vorn/types.h"

namespace vorn {
namespace platform {

// Starts SDL's timer unless it runs already; the count runs from then on.
void StartClock();

// Milliseconds since SDL's timer started.
types::ticks ClockTicks();

}  // namespace platform
}  // namespace vorn

#endif
