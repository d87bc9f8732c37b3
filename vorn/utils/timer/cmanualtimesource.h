#ifndef VORN_UTILS_TIMER_CMANUALTIMESOURCE_H
#define VORN_UTILS_TIMER_CMANUALTIMESOURCE_H

#include "vorn/utils/timer/itimesource.h"

namespace vorn {

// A clock that shows whatever it was last set to (0 at first).
class CManualTimeSource : public ITimeSource {
 public:
  CManualTimeSource() : myValue(0) {}
  types::ticks GetTicks() override { return myValue; }
  void SetTicks(types::ticks value) { myValue = value; }

 private:
  types::ticks myValue;
};

}  // namespace vorn

#endif
