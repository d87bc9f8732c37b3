#ifndef VORN_TASKCORE_CTIMEDTASKS_H
#define VORN_TASKCORE_CTIMEDTASKS_H

#include <list>

#include "vorn/taskcore/ctask.h"

namespace vorn {

// A scheduled timed task and the tick count at which it is due next.
struct CTimedTaskEntry {
  CTimedTaskEntry(CTask* task, types::ticks due, unsigned long serial)
      : task(task), due(due), serial(serial) {}
  bool operator<(const CTimedTaskEntry& other) const { return due < other.due; }

  CTask* task;
  types::ticks due;
  unsigned long serial;
};

// The task inside the task manager that runs the tasks with an interval,
// by their due times.
class CTimedTasks : public CTask {
 public:
  CTimedTasks();
  virtual ~CTimedTasks();

  void Add(CTask* task);
  void Kill(CTask* task);
  void Pause(CTask* task);
  void Resume(CTask* task);
  void Schedule(CTask* task);
  void KillAll();
  void Purge();
  // Takes a task that is being destroyed out of the schedule and lists.
  void Forget(CTask* task);

  bool Init() override;
  void Update() override;
  void Exit() override;

  bool IsScheduled(const CTask* task) const;
  bool IsInactive(const CTask* task) const;

 private:
  std::list<CTimedTaskEntry> mySchedule;
  std::list<CTask*> myInactive;
  bool myDirty;
  unsigned long myNextSerial;
};

}  // namespace vorn

#endif
