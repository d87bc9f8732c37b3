#ifndef VORN_UTILS_TIMER_ITIMESOURCE_H
#define VORN_UTILS_TIMER_ITIMESOURCE_H

#include "vorn/types.h"

namespace vorn {

// Where the process-wide tick count comes from.
class ITimeSource {
 public:
  virtual ~ITimeSource() {}
  virtual types::ticks GetTicks() = 0;
};

}  // namespace vorn

#endif
