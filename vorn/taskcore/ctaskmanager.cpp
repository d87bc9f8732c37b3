#include "vorn/taskcore/ctaskmanager.h"

#include <algorithm>
#include <vector>

#include "vorn/platform/crt.h"
#include "vorn/platform/quitsignal.h"
#include "vorn/taskcore/cfakethread.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {
CTaskManager* theLiveManager = nullptr;
}  // namespace

void CAppActiveListener::OnResize(int w, int h) {
  (void)w;
  (void)h;
}

void CAppActiveListener::OnActive(bool gain) {
  myActive = gain;
  if (gain) {
    myManager->ResumeAll();
  } else {
    myManager->PauseAll();
  }
}

CTaskManager::CLiveGuard::~CLiveGuard() { theLiveManager = nullptr; }

CTaskManager::CTaskManager()
    : myActiveListener(new CAppActiveListener(this)),
      myCleanup(false),
      myQuit(false),
      myPassDepth(0) {
  theLiveManager = this;
  AddTask(&myTimedTasks);
  CEventManager::GetSingletonPtr()->AddWindowListener(myActiveListener.get());
}

// The listener leaves the event hub before the timed tasks go.
CTaskManager::~CTaskManager() { myActiveListener.reset(); }

CTaskManager* CTaskManager::GetExisting() { return theLiveManager; }

void CTaskManager::AddTask(CTask* task, CConsoleParams* params) {
  if (task->IsTimed()) {
    myTimedTasks.Add(task);
    return;
  }
  bool ok = params != nullptr ? task->Init(params) : task->Init();
  if (ok) {
    InsertSorted(task);
  } else {
    myPaused.push_back(task);
  }
}

void CTaskManager::InsertSorted(CTask* task) {
  std::list<CTask*>::iterator it = myRunning.begin();
  for (; it != myRunning.end(); ++it) {
    if (*it == nullptr) continue;
    if (!(**it < *task)) break;
  }
  myRunning.insert(it, task);
}

bool CTaskManager::RemoveRunning(CTask* task) {
  std::list<CTask*>::iterator it = std::find(myRunning.begin(), myRunning.end(), task);
  if (it == myRunning.end() || task == nullptr) return false;
  if (myPassDepth > 0) {
    *it = nullptr;
  } else {
    myRunning.erase(it);
  }
  return true;
}

bool CTaskManager::RunningEmpty() const {
  for (std::list<CTask*>::const_iterator it = myRunning.begin(); it != myRunning.end(); ++it) {
    if (*it != nullptr) return false;
  }
  return true;
}

void CTaskManager::Compact() { myRunning.remove(static_cast<CTask*>(nullptr)); }

void CTaskManager::KillTask(CTask* task) {
  if (task->IsTimed()) {
    myTimedTasks.Kill(task);
    return;
  }
  // Dead before its Exit runs: an Exit that kills other tasks (the graphics
  // task at quit) must not end this one again through theirs.
  const bool alive = !task->IsDead();
  task->SetDead(true);
  if (alive) task->Exit();
  myCleanup = true;
}

void CTaskManager::StopTask(CTask* task) { KillTask(task); }

void CTaskManager::PauseTask(CTask* task) {
  if (IsRunning(task)) {
    task->OnPause();
    if (RemoveRunning(task)) myPaused.push_back(task);
  } else {
    myTimedTasks.Pause(task);
  }
}

void CTaskManager::ResumeTask(CTask* task) {
  std::list<CTask*>::iterator it = std::find(myPaused.begin(), myPaused.end(), task);
  if (it == myPaused.end()) {
    myTimedTasks.Resume(task);
    return;
  }
  myPaused.erase(it);
  // A killed task goes back to the running list (where it is skipped), but
  // it is not told to resume.
  if (!task->IsDead()) task->OnResume();
  InsertSorted(task);
}

void CTaskManager::Quit() { myQuit = true; }

void CTaskManager::KillAllTasks() {
  // Tasks paused only because the window lost its focus would be running
  // with it: they end with the others, in the same order, instead of
  // staying behind paused (and outliving what they use).
  while (!myDeactivated.empty()) {
    CTask* task = myDeactivated.front();
    myDeactivated.pop_front();
    std::list<CTask*>::iterator it = std::find(myPaused.begin(), myPaused.end(), task);
    if (it == myPaused.end()) continue;
    myPaused.erase(it);
    InsertSorted(task);
  }
  for (;;) {
    CTask* first = nullptr;
    for (std::list<CTask*>::iterator it = myRunning.begin(); it != myRunning.end(); ++it) {
      if (*it != nullptr) {
        first = *it;
        break;
      }
    }
    if (first == nullptr) return;
    KillTask(first);
    RemoveRunning(first);
  }
}

void CTaskManager::KillOtherTasks(CTask* keep) {
  std::vector<CTask*> others;
  for (CTask* task : myRunning) {
    if (task != nullptr && task != keep && !task->IsDead()) others.push_back(task);
  }
  for (CTask* task : others) {
    if (!task->IsDead()) KillTask(task);
  }
}

CTask* CTaskManager::FindTask(const std::string& name) const {
  for (std::list<CTask*>::const_iterator it = myRunning.begin(); it != myRunning.end(); ++it) {
    if (*it != nullptr && (*it)->GetName() == name) return *it;
  }
  for (std::list<CTask*>::const_iterator it = myPaused.begin(); it != myPaused.end(); ++it) {
    if ((*it)->GetName() == name) return *it;
  }
  return nullptr;
}

void CTaskManager::RemoveDeadTasks() {
  for (std::list<CTask*>::iterator it = myRunning.begin(); it != myRunning.end(); ++it) {
    if (*it != nullptr && (*it)->IsDead()) *it = nullptr;
  }
  if (myPassDepth == 0) Compact();
  myCleanup = false;
}

// Tasks that are paused or killed during the pass are blanked, not
// unlinked, so the walk keeps its place; tasks added during the pass are
// reached when they land behind the task being updated.
void CTaskManager::UpdatePass() {
  ++myPassDepth;
  for (std::list<CTask*>::iterator it = myRunning.begin(); it != myRunning.end(); ++it) {
    CTask* task = *it;
    if (task == nullptr || task->IsDead()) continue;
    task->Update();
  }
  --myPassDepth;
  if (myPassDepth == 0) Compact();
}

// One pass of the loop: the dead go, the running update, a quit (asked for
// by a command, an event or a signal) ends them, the fake threads run once.
void CTaskManager::Pass() {
  if (myCleanup) RemoveDeadTasks();
  UpdatePass();
  if (const int signal = platform::TakeQuitSignal()) {
    *GetLogger() << "Quit requested by " << platform::QuitSignalName(signal) << std::endl;
    Quit();
  }
  if (myQuit) KillAllTasks();
  RunFakeThreads(0);
}

int CTaskManager::MainLoop() {
  while (!RunningEmpty()) {
    Pass();
    if (IsInactive()) platform::Sleep(0);
  }
  KillAllTasks();
  RemoveDeadTasks();
  return 0;
}

bool CTaskManager::RunOnce() {
  if (RunningEmpty()) {
    Quit();
    RemoveDeadTasks();
    return false;
  }
  Pass();
  return !RunningEmpty();
}

void CTaskManager::PauseAll() {
  for (std::list<CTask*>::iterator it = myRunning.begin(); it != myRunning.end(); ++it) {
    if (*it != nullptr && (*it)->PauseOnDeactivate()) myDeactivated.push_back(*it);
  }
  std::vector<CTask*> toPause(myDeactivated.begin(), myDeactivated.end());
  for (size_t i = 0; i < toPause.size(); ++i) PauseTask(toPause[i]);
}

void CTaskManager::ResumeAll() {
  while (!myDeactivated.empty()) {
    CTask* task = myDeactivated.front();
    myDeactivated.pop_front();
    ResumeTask(task);
  }
}

bool CTaskManager::IsInactive() const {
  return myActiveListener != nullptr && !myActiveListener->IsActive();
}

bool CTaskManager::IsRunning(const CTask* task) const {
  return task != nullptr && std::find(myRunning.begin(), myRunning.end(), task) != myRunning.end();
}

bool CTaskManager::IsPaused(const CTask* task) const {
  return std::find(myPaused.begin(), myPaused.end(), task) != myPaused.end();
}

void CTaskManager::ForgetTask(CTask* task) {
  while (RemoveRunning(task)) {
  }
  myPaused.remove(task);
  myDeactivated.remove(task);
  // The member timed-task list is itself a task; while it is destroyed its
  // own lists are already gone.
  if (task != &myTimedTasks) myTimedTasks.Forget(task);
}

}  // namespace vorn
