/*
 * Keeps a global list of live fake threads in construction order and runs them cooperatively from
 * the main loop. A thread joins the list when constructed and leaves it when destroyed. The list
 * is created on the first join and freed when it empties.
 */
#include "vorn/taskcore/cfakethread.h"

#include <algorithm>

namespace vorn {

namespace {
std::list<CFakeThread*>* theFakeThreads = nullptr;
}  // namespace

std::list<CFakeThread*>* GetFakeThreadList() {
  if (theFakeThreads == nullptr) theFakeThreads = new std::list<CFakeThread*>;
  return theFakeThreads;
}

bool HasNoFakeThreads() { return theFakeThreads == nullptr; }

CFakeThreadInstanceList::CFakeThreadInstanceList(CFakeThread* self) : mySelf(self) {
  GetFakeThreadList()->push_back(self);
}

CFakeThreadInstanceList::~CFakeThreadInstanceList() {
  if (theFakeThreads == nullptr) return;
  std::list<CFakeThread*>::iterator it =
      std::find(theFakeThreads->begin(), theFakeThreads->end(), mySelf);
  if (it != theFakeThreads->end()) theFakeThreads->erase(it);
  if (theFakeThreads->empty()) {
    delete theFakeThreads;
    theFakeThreads = nullptr;
  }
}

CFakeThread::CFakeThread()
    : CFakeThreadInstanceList(this), myPaused(true), myInterval(10), myNextWake(0), myKilled(false) {
  myTimer.Pause();
  myTimer.Reset();
}

CFakeThread::~CFakeThread() {}

bool CFakeThread::operator<(const CFakeThread& other) const {
  // Killed threads compare greater than all others, then paused ones. Between two running threads,
  // the one with less time left before its wake compares greater: this 30 left and other 10 left
  // gives true.
  if (other.myKilled) return true;
  if (myKilled) return false;
  if (other.myPaused) return true;
  if (myPaused) return false;
  types::ticks otherLeft = other.myNextWake - other.GetTime();
  types::ticks thisLeft = myNextWake - GetTime();
  return otherLeft < thisLeft;
}

void CFakeThread::Start() {
  if (!myPaused) return;
  myPaused = false;
  myTimer.Reset();
  myTimer.Resume();
}

void CFakeThread::Kill() {
  myPaused = true;
  myKilled = true;
}

void CFakeThread::Pause() {
  myPaused = true;
  myTimer.Pause();
}

void CFakeThread::Resume() {
  myPaused = false;
  myTimer.Resume();
}

types::ticks CFakeThread::GetTime() const { return myTimer.GetTime(); }

namespace {

// Deletes a killed thread and tells where the walk goes on: false when the
// list is gone or the thread was the last one.
bool DeleteAndAdvance(std::list<CFakeThread*>::iterator& it) {
  std::list<CFakeThread*>::iterator next = it;
  ++next;
  const bool last = next == theFakeThreads->end();
  delete *it;  // unlinks it; deletes the list with the last thread
  if (theFakeThreads == nullptr || last) return false;
  it = next;
  return true;
}

}  // namespace

void RunFakeThreads(types::ticks budget) {
  if (theFakeThreads == nullptr) return;
  CTimer stopwatch;
  for (;;) {
    std::list<CFakeThread*>::iterator it = theFakeThreads->begin();
    bool checkKilled = true;
    while (it != theFakeThreads->end()) {
      CFakeThread* thread = *it;
      if (checkKilled && thread->IsKilled()) {
        if (!DeleteAndAdvance(it)) return;
        // The following thread is examined from the pause test on.
        checkKilled = false;
        continue;
      }
      checkKilled = true;
      if (thread->IsPaused()) break;
      // A paused or waiting thread ends the walk, so threads behind it do not run in this pass.
      if (thread->GetTime() < thread->myNextWake) break;
      thread->Run();
      // The next wake counts from after Run on the thread's own clock, so a slow run pushes later
      // runs back.
      thread->myNextWake = thread->GetTime() + thread->myInterval;
      bool advanced = false;
      if (thread->IsKilled()) {
        if (!DeleteAndAdvance(it)) return;
        advanced = true;
      }
      // While budget remains, each run sends the walk back to the head. Once the budget is spent,
      // the walk continues down the list, so with budget 0 each due thread before the first paused
      // or waiting one runs once.
      if (stopwatch.GetTime() < budget) break;
      if (!advanced) ++it;
    }
    // A pass that ends under budget, even at a waiting thread, starts another pass. Looping stops
    // only when the budget is spent or the list is gone.
    if (!(stopwatch.GetTime() < budget)) return;
  }
}

}  // namespace vorn
