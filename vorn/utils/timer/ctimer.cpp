/*
 * Keeps one process-wide time source in a function-local static, which GetTicks reads and
 * SetTimeSource replaces. A CTimer shows time relative to a base timer: while running it shows the
 * base time minus myStart, and while paused it shows the frozen myPauseTime. Base pointers form a
 * tree whose root is the static system timer. The system timer overrides GetTime to return
 * GetTicks, so walking up the chain ends there. A child stores a raw pointer to its base, so the
 * base must outlive the child.
 */
#include "vorn/utils/timer/ctimer.h"

#include <cstdint>

#include "vorn/utils/timer/csdltimesource.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {

// Built on first use, so timers made during static start-up find it.
CSmartPtr<ITimeSource>& TimeSource() {
  static CSmartPtr<ITimeSource> theSource(new CSdlTimeSource);
  return theSource;
}

}  // namespace

types::ticks GetTicks() {
  CSmartPtr<ITimeSource>& source = TimeSource();
  // After SetTimeSource is given a null pointer, every timer reads 0 instead of dereferencing
  // null.
  if (source == 0) return 0;
  return source->GetTicks();
}

void SetTimeSource(CSmartPtr<ITimeSource> source) { TimeSource() = source; }

CSmartPtr<ITimeSource> GetTimeSource() { return TimeSource(); }

CTimer* GetSystemTimer() {
  // Built on first call; every default-constructed CTimer takes this as its base.
  static CSystemTimer theSystemTimer;
  return &theSystemTimer;
}

CTimer::CTimer()
    : myBaseTimer(GetSystemTimer()),
      myStart(GetTicks()),
      myPauseTime(0),
      myPaused(false),
      myDeltaMark(0) {}

// Starting at the base's current reading makes the child show 0 at once and then advance with the
// base.
CTimer::CTimer(const CTimer& base)
    : myBaseTimer(&base), myStart(base.GetTime()), myPauseTime(0), myPaused(false), myDeltaMark(0) {}

// Pointing at itself would recurse in CTimer::GetTime, so this form is only usable by
// CSystemTimer, whose GetTime override never consults the base.
CTimer::CTimer(SelfBased)
    : myBaseTimer(this), myStart(GetTicks()), myPauseTime(0), myPaused(false), myDeltaMark(0) {}

CTimer::CTimer(const CTimer* base, types::ticks start, types::uint32 pauseTime, bool paused,
               types::ticks deltaMark)
    : myBaseTimer(base),
      myStart(start),
      myPauseTime(pauseTime),
      myPaused(paused),
      myDeltaMark(deltaMark) {}

// The base pointer is left alone, so the copied state is measured against this timer's own base.
// It is not measured against the other timer's base.
CTimer& CTimer::operator=(const CTimer& other) {
  myStart = other.myStart;
  myPauseTime = other.myPauseTime;
  myPaused = other.myPaused;
  myDeltaMark = other.myDeltaMark;
  return *this;
}

CTimer CTimer::operator-(types::ticks t) const {
  // Moving the start forward shows less while running, and lowering the pause time shows less
  // while paused. Example: start 1000 and base 1500 show 500; subtracting 200 gives start 1200,
  // which shows 300.
  return CTimer(myBaseTimer, myStart + t, myPauseTime - t, myPaused, myDeltaMark);
}

CTimer CTimer::operator-(const CTimer& other) const { return *this - other.GetTime(); }

CTimer& CTimer::operator-=(types::ticks t) {
  myStart += t;
  myPauseTime -= t;
  return *this;
}

CTimer& CTimer::operator-=(const CTimer& other) { return *this -= other.GetTime(); }

types::ticks CTimer::GetTime() const {
  if (myPaused) {
    // myPauseTime is unsigned, so subtracting more than it holds wraps around. Reading it as
    // signed turns that into a negative value, which is clamped to 0. Example: a pause time of 100
    // minus 150 wraps to a large value, which reads as -50 and is shown as 0.
    int32_t pause = static_cast<int32_t>(myPauseTime);
    return pause >= 0 ? static_cast<types::ticks>(pause) : 0;
  }
  types::ticks base = myBaseTimer->GetTime();
  // The start passes the base when more is subtracted than has elapsed; 0 is shown rather than a
  // wrapped difference.
  if (myStart > base) return 0;
  return base - myStart;
}

double CTimer::GetSeconds() const { return static_cast<double>(GetTime()) / 1000.0; }

// Elapsed time since the mark set by UpdateDelta, or since the start after construction or Reset.
types::ticks CTimer::GetDelta() const { return GetTime() - myDeltaMark; }

double CTimer::GetDeltaSeconds() const { return static_cast<double>(GetDelta()) / 1000.0; }

types::ticks CTimer::UpdateDelta() {
  myDeltaMark = GetTime();
  return myDeltaMark;
}

void CTimer::Pause() {
  if (myPaused) return;
  // Captures the shown value so GetTime stays frozen at it until Resume.
  myPauseTime = GetTime();
  myPaused = true;
}

void CTimer::Resume() {
  if (!myPaused) return;
  myPaused = false;
  // Re-bases the start on the frozen value, so the timer continues from where it stopped rather
  // than jumping by the paused span.
  SetTime(myPauseTime);
}

// The pause state is kept, so a paused timer shows 0 after Reset until resumed.
void CTimer::Reset() {
  myPauseTime = 0;
  myStart = myBaseTimer->GetTime();
  myDeltaMark = 0;
}

// Both fields are set, so the value holds whether the timer is paused or running. Example: base
// 1000 and t 120 give start 880, which shows 120.
void CTimer::SetTime(types::ticks t) {
  myStart = myBaseTimer->GetTime() - t;
  myPauseTime = t;
}

void CTimer::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    filesys->Write(GetTime(), "time");
    if (myPaused) filesys->Write(true, "pause");
  } else if (filesys->IsReading()) {
    // Defaults to the current time, so a file without "time" freezes a paused timer at what it
    // already shows.
    types::ticks t = GetTime();
    if (filesys->HasChild("time")) {
      filesys->Read(t, "time");
      myStart = myBaseTimer->GetTime() - t;
    }
    // Without a "pause" element, the timer keeps the pause state it had before reading.
    if (filesys->HasChild("pause")) filesys->Read(myPaused, "pause");
    if (myPaused) myPauseTime = t;
  }
}

CSystemTimer::CSystemTimer() : CTimer(SelfBased()) {}

// Ignores the inherited start and pause fields, so pausing or resetting the system timer has no
// visible effect.
types::ticks CSystemTimer::GetTime() const { return GetTicks(); }

}  // namespace vorn
