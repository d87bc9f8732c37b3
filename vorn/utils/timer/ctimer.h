#ifndef VORN_UTILS_TIMER_CTIMER_H
#define VORN_UTILS_TIMER_CTIMER_H

#include "vorn/types.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/timer/itimesource.h"

namespace vorn {

class CXmlFileSys;

// The process-wide tick count from the current time source; 0 while none is
// installed. The default source is SDL's counter.
types::ticks GetTicks();
// Replaces the global time source (input playback installs its clock).
void SetTimeSource(CSmartPtr<ITimeSource> source);
// The installed time source (shared), so that it can be put back later.
CSmartPtr<ITimeSource> GetTimeSource();

// A pausable millisecond timer measured against a base timer. Constructing
// a timer from another one makes a child timer that starts at 0 and runs
// while its base runs; state is copied only by assignment.
class CTimer {
 public:
  // Based on the system timer, starting now.
  CTimer();
  // A child of `base`, starting at 0.
  CTimer(const CTimer& base);
  virtual ~CTimer() {}

  // Copies the state; keeps this timer's base.
  virtual CTimer& operator=(const CTimer& other);
  virtual CTimer operator-(types::ticks t) const;
  virtual CTimer operator-(const CTimer& other) const;
  // Shows t less, running or paused.
  virtual CTimer& operator-=(types::ticks t);
  virtual CTimer& operator-=(const CTimer& other);

  virtual types::ticks GetTime() const;
  virtual double GetSeconds() const;
  virtual types::ticks GetDelta() const;
  virtual double GetDeltaSeconds() const;
  // Marks the current time for GetDelta; returns that time.
  virtual types::ticks UpdateDelta();

  virtual void Pause();
  virtual void Resume();
  virtual void Reset();
  virtual void SetTime(types::ticks t);
  // Child elements "time" (the time shown) and, when paused, "pause" ("1").
  // A timer read back shows the saved time, paused or running.
  virtual void Serialize(CXmlFileSys* filesys);

  bool IsPaused() const { return myPaused; }

 protected:
  struct SelfBased {};
  // A timer that is its own base (the system timer).
  explicit CTimer(SelfBased);

 private:
  CTimer(const CTimer* base, types::ticks start, types::uint32 pauseTime, bool paused,
         types::ticks deltaMark);

  const CTimer* myBaseTimer;
  types::ticks myStart;
  types::uint32 myPauseTime;  // compared as a signed number
  bool myPaused;
  types::ticks myDeltaMark;
};

// The root of every timer tree: its time is GetTicks, whatever is done to it.
class CSystemTimer : public CTimer {
 public:
  CSystemTimer();
  types::ticks GetTime() const override;
};

CTimer* GetSystemTimer();

}  // namespace vorn

#endif
