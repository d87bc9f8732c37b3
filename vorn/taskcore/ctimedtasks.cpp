/*
 * Runs the tasks that have an interval, as one task of the manager. Each scheduled task has an
 * entry holding its next due tick and a serial, and the entries are kept sorted by due time;
 * Update runs the ones that have fallen due. Killed tasks are only marked and are dropped later by
 * Purge. Paused tasks, and tasks whose Init failed, wait in the inactive list until Resume
 * schedules them again.
 */
#include "vorn/taskcore/ctimedtasks.h"

#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

CTimedTasks::CTimedTasks() : CTask(100, "TimedTasks"), myDirty(false), myNextSerial(0) {}

CTimedTasks::~CTimedTasks() {}

void CTimedTasks::Add(CTask* task) {
  if (task->Init()) {
    Schedule(task);
  } else {
    myInactive.push_back(task);
  }
}

void CTimedTasks::Schedule(CTask* task) {
  // While the schedule is empty Init fails, so the manager holds this task paused; the first entry
  // puts it back in the running list.
  if (mySchedule.empty()) CTaskManager::GetSingletonPtr()->ResumeTask(this);
  mySchedule.push_back(CTimedTaskEntry(task, GetTicks() + task->GetInterval(), ++myNextSerial));
  mySchedule.sort();  // stable: equal due times keep their order
}

bool CTimedTasks::Init() { return !mySchedule.empty(); }

void CTimedTasks::Update() {
  if (myDirty) Purge();
  if (mySchedule.empty()) return;
  // Only what is due when this update begins runs now, so an Update that
  // takes longer than its interval cannot keep the loop going for ever.
  const types::ticks limit = GetTicks();
  while (!mySchedule.empty()) {
    CTimedTaskEntry& front = mySchedule.front();
    // Example: with limit 1000, an entry due 990 runs, and with interval 20 it becomes due 1010,
    // which stops the loop.
    if (!(GetTicks() > front.due) || !(limit > front.due)) break;
    CTask* task = front.task;
    if (task->IsDead()) {
      // Killed meanwhile (possibly by the task run just before).
      mySchedule.pop_front();
      continue;
    }
    // The serial finds the entry again after Update, which may pause, kill or schedule tasks and
    // reorder the list; if the entry is gone, nothing is rescheduled.
    const unsigned long serial = front.serial;
    task->Update();
    for (std::list<CTimedTaskEntry>::iterator it = mySchedule.begin(); it != mySchedule.end(); ++it) {
      if (it->serial != serial) continue;
      types::ticks step = task->GetInterval();
      // A zero interval still moves the due time by one tick, so the entry eventually passes the
      // limit.
      it->due += step != 0 ? step : 1;
      mySchedule.sort();
      break;
    }
  }
}

void CTimedTasks::Exit() { KillAll(); }

void CTimedTasks::Kill(CTask* task) {
  // Dead before its Exit runs, so that it ends once (see CTaskManager).
  const bool alive = !task->IsDead();
  task->SetDead(true);
  if (alive) task->Exit();
  myDirty = true;
}

void CTimedTasks::KillAll() {
  while (!mySchedule.empty()) {
    // A copy, because Kill runs the task's Exit, which may alter the schedule; the entry is then
    // erased by serial.
    CTimedTaskEntry entry = mySchedule.front();
    Kill(entry.task);
    for (std::list<CTimedTaskEntry>::iterator it = mySchedule.begin(); it != mySchedule.end(); ++it) {
      if (it->serial == entry.serial) {
        mySchedule.erase(it);
        break;
      }
    }
  }
}

void CTimedTasks::Pause(CTask* task) {
  for (std::list<CTimedTaskEntry>::iterator it = mySchedule.begin(); it != mySchedule.end(); ++it) {
    if (it->task != task) continue;
    task->OnPause();
    // OnPause may have changed the schedule: look the entry up again.
    for (it = mySchedule.begin(); it != mySchedule.end(); ++it) {
      if (it->task == task) {
        mySchedule.erase(it);
        break;
      }
    }
    myInactive.push_back(task);
    return;
  }
}

void CTimedTasks::Resume(CTask* task) {
  for (std::list<CTask*>::iterator it = myInactive.begin(); it != myInactive.end(); ++it) {
    if (*it != task) continue;
    myInactive.erase(it);
    // A dead task is scheduled again without OnResume; Update drops it when it comes due.
    if (!task->IsDead()) task->OnResume();
    Schedule(task);
    return;
  }
}

void CTimedTasks::Purge() {
  for (std::list<CTimedTaskEntry>::iterator it = mySchedule.begin(); it != mySchedule.end();) {
    if (it->task->IsDead()) {
      it = mySchedule.erase(it);
    } else {
      ++it;
    }
  }
  myDirty = false;
}

void CTimedTasks::Forget(CTask* task) {
  for (std::list<CTimedTaskEntry>::iterator it = mySchedule.begin(); it != mySchedule.end();) {
    if (it->task == task) {
      it = mySchedule.erase(it);
    } else {
      ++it;
    }
  }
  myInactive.remove(task);
}

bool CTimedTasks::IsScheduled(const CTask* task) const {
  for (std::list<CTimedTaskEntry>::const_iterator it = mySchedule.begin(); it != mySchedule.end(); ++it) {
    if (it->task == task) return true;
  }
  return false;
}

bool CTimedTasks::IsInactive(const CTask* task) const {
  for (std::list<CTask*>::const_iterator it = myInactive.begin(); it != myInactive.end(); ++it) {
    if (*it == task) return true;
  }
  return false;
}

}  // namespace vorn
