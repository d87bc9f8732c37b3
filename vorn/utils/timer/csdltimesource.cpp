/*
 * Starts the platform clock when constructed; each GetTicks reads its current tick count.
 */
#include "vorn/utils/timer/csdltimesource.h"

#include "vorn/platform/clock.h"

namespace vorn {

CSdlTimeSource::CSdlTimeSource() { platform::StartClock(); }

types::ticks CSdlTimeSource::GetTicks() { return platform::ClockTicks(); }

}  // namespace vorn
