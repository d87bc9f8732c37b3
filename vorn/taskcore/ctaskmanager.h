#ifndef VORN_TASKCORE_CTASKMANAGER_H
#define VORN_TASKCORE_CTASKMANAGER_H

#include <list>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/taskcore/ctask.h"
#include "vorn/taskcore/ctimedtasks.h"

namespace vorn {

class CTaskManager;

// Pauses the tasks that ask for it while the window lacks input focus.
class CAppActiveListener : public IWindowListener {
 public:
  explicit CAppActiveListener(CTaskManager* manager) : myActive(true), myManager(manager) {}
  void OnResize(int w, int h) override;
  void OnActive(bool gain) override;
  bool IsActive() const { return myActive; }

 private:
  bool myActive;
  CTaskManager* myManager;
};

// The running and paused lists and the main loop. The manager never creates
// or deletes a task.
class CTaskManager : public CStaticSingleton<CTaskManager> {
 public:
  CTaskManager();
  virtual ~CTaskManager();

  // The manager that exists now (also while it is being destroyed), or NULL.
  static CTaskManager* GetExisting();

  // Initialises the task (with the parameters when given) and files it in
  // the running list, or in the paused list when Init fails.
  void AddTask(CTask* task, CConsoleParams* params = nullptr);
  void KillTask(CTask* task);
  void StopTask(CTask* task);
  void PauseTask(CTask* task);
  void ResumeTask(CTask* task);
  void Quit();
  void KillAllTasks();
  // Kills every running task but `keep` (the graphics task, at quit, so that
  // the others free their images while the image factory still exists).
  void KillOtherTasks(CTask* keep);
  CTask* FindTask(const std::string& name) const;
  int MainLoop();
  bool RunOnce();
  void PauseAll();
  void ResumeAll();
  bool IsInactive() const;
  bool IsQuitting() const { return myQuit; }

  bool IsRunning(const CTask* task) const;
  bool IsPaused(const CTask* task) const;
  // Takes a task that is being destroyed out of every list.
  void ForgetTask(CTask* task);

 private:
  CTaskManager(const CTaskManager&) = delete;
  CTaskManager& operator=(const CTaskManager&) = delete;

  // Clears the pointer to the live manager when the last member goes.
  struct CLiveGuard {
    ~CLiveGuard();
  };

  void RemoveDeadTasks();
  void InsertSorted(CTask* task);
  // Takes the task out of the running list. During an update pass its
  // entry is only blanked, so the pass keeps its place.
  bool RemoveRunning(CTask* task);
  bool RunningEmpty() const;
  void UpdatePass();
  void Pass();
  void Compact();

  CLiveGuard myLiveGuard;
  std::list<CTask*> myRunning;  // NULL entries are blanked during a pass
  std::list<CTask*> myPaused;
  std::list<CTask*> myDeactivated;
  std::unique_ptr<CAppActiveListener> myActiveListener;
  bool myCleanup;
  bool myQuit;
  int myPassDepth;
  CTimedTasks myTimedTasks;
};

}  // namespace vorn

#endif
