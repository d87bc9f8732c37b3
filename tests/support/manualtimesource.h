#ifndef VORN_TESTS_SUPPORT_MANUALTIMESOURCE_H
#define VORN_TESTS_SUPPORT_MANUALTIMESOURCE_H

// A tick source the test sets by hand, installed as the global time source
// for the lifetime of the guard.

#include "vorn/utils/timer/csdltimesource.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {
namespace testing {

class CManualTimeSource : public ITimeSource {
 public:
  explicit CManualTimeSource(types::ticks now = 1000) : myNow(now), myStep(0) {}
  // Every read advances the clock by the step (0: it stands still).
  types::ticks GetTicks() override {
    types::ticks now = myNow;
    myNow += myStep;
    return now;
  }
  void Set(types::ticks now) { myNow = now; }
  void Advance(types::ticks by) { myNow += by; }
  void SetStep(types::ticks step) { myStep = step; }
  types::ticks Now() const { return myNow; }

 private:
  types::ticks myNow;
  types::ticks myStep;
};

class CManualTime {
 public:
  explicit CManualTime(types::ticks now = 1000) : mySource(new CManualTimeSource(now)) {
    SetTimeSource(CSmartPtr<ITimeSource>(mySource));
  }
  ~CManualTime() { SetTimeSource(CSmartPtr<ITimeSource>(new CSdlTimeSource)); }
  CManualTime(const CManualTime&) = delete;
  CManualTime& operator=(const CManualTime&) = delete;

  CManualTimeSource* operator->() const { return mySource; }

 private:
  CManualTimeSource* mySource;  // owned by the global time source
};

}  // namespace testing
}  // namespace vorn

#endif
