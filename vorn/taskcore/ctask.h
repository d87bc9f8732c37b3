#ifndef VORN_TASKCORE_CTASK_H
#define VORN_TASKCORE_CTASK_H

#include <string>

#include "vorn/types.h"

namespace vorn {

class CConsoleParams;

// Base of everything that runs repeatedly: updated once per pass of the
// main loop in ascending priority (lower first), or every interval when the
// interval is not 0. Tasks belong to the task factory.
class CTask {
 public:
  CTask();
  CTask(int priority, const std::string& name);
  // Kills the task on the manager and takes it out of the manager's lists.
  virtual ~CTask();

  virtual bool operator<(const CTask& other) const;
  // Receives what is left of the "starttask" parameters; forwards to Init().
  virtual bool Init(CConsoleParams* params);
  virtual bool Init();
  virtual void Update() = 0;
  virtual void Exit() {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void SetPriority(int priority) { myPriority = priority; }
  virtual int GetPriority() const { return myPriority; }
  virtual bool IsDead() const { return myDead; }
  virtual void SetDead(bool dead) { myDead = dead; }
  virtual std::string GetName() const { return myName; }
  virtual void SetName(const std::string& name) { myName = name; }
  // Runs a console line in the task's own console; false: it has none.
  virtual bool ExecuteCommand(const std::string& line);
  virtual bool IsTimed() const { return myInterval != 0; }
  virtual void SetInterval(types::ticks interval) { myInterval = interval; }
  virtual types::ticks GetInterval() const { return myInterval; }
  // True: paused while the window lacks input focus.
  virtual bool PauseOnDeactivate() const { return false; }

 private:
  CTask(const CTask&) = delete;
  CTask& operator=(const CTask&) = delete;

  std::string myName;
  int myPriority;
  bool myDead;
  types::ticks myInterval;
};

}  // namespace vorn

#endif
