#ifndef VORN_TASKCORE_CFAKETHREAD_H
#define VORN_TASKCORE_CFAKETHREAD_H

#include <list>

#include "vorn/types.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

class CFakeThread;

// Every live fake thread, in order of construction. The list exists from
// the first construction until the last thread is gone.
std::list<CFakeThread*>* GetFakeThreadList();
bool HasNoFakeThreads();

// Keeps a live instance in the global list in construction order.
class CFakeThreadInstanceList {
 protected:
  explicit CFakeThreadInstanceList(CFakeThread* self);
  ~CFakeThreadInstanceList();

 private:
  CFakeThreadInstanceList(const CFakeThreadInstanceList&) = delete;
  CFakeThreadInstanceList& operator=(const CFakeThreadInstanceList&) = delete;
  CFakeThread* mySelf;
};

// A cooperative pseudo-thread: Run is called on the main loop at most once
// per interval of the thread's own clock. It starts paused; it ends by
// being killed, after which the scheduler deletes it.
class CFakeThread : public CFakeThreadInstanceList {
 public:
  CFakeThread();
  virtual ~CFakeThread();

  virtual bool operator<(const CFakeThread& other) const;
  virtual void Run() = 0;
  virtual void Start();
  virtual void Kill();
  virtual void Pause();
  virtual void Resume();
  virtual types::ticks GetTime() const;

  void SetInterval(types::ticks interval) { myInterval = interval; }
  types::ticks GetInterval() const { return myInterval; }
  bool IsPaused() const { return myPaused; }
  bool IsKilled() const { return myKilled; }
  types::ticks GetNextWake() const { return myNextWake; }

 private:
  friend void RunFakeThreads(types::ticks budget);

  CTimer myTimer;
  bool myPaused;
  types::ticks myInterval;
  types::ticks myNextWake;
  bool myKilled;
};

// Runs the fake threads that are due, from the head of the list until the
// first one that is paused or not yet due; with a budget above 0 passes
// are repeated until that many milliseconds have gone by.
void RunFakeThreads(types::ticks budget);

}  // namespace vorn

#endif
