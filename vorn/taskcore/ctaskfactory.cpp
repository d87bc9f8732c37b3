/*
 * Keeps a creator per task type name and owns every task it starts, filing each in a name map or,
 * when the name is taken, in a list of tasks reachable only through the manager. StartTask builds
 * a task through its type's creator, names it and hands the raw pointer to the task manager, which
 * initialises and schedules it. Pause, resume, stop and command calls look the task up by name and
 * pass it on to the manager or the task. Tasks the manager has marked dead stay allocated until
 * DeleteDeadTasks frees them, and RemoveTask gives one up without freeing it.
 */
#include "vorn/taskcore/ctaskfactory.h"

#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

// Messages fetch the logger each time: teardown deletes it, and a later
// message must not reach the deleted one.
CTaskFactory::CTaskFactory() : myTaskManager(CTaskManager::GetSingletonPtr()) {
  CConsoleNamespaceFactory::GetSingletonPtr()->GetOutput();
}

CTaskFactory::~CTaskFactory() {
  // Each task goes while the maps still hold the others; its destructor
  // takes it out of the manager's lists.
  for (auto& entry : myTasks) entry.second.reset();
  myTasks.clear();
  for (auto& task : myUnnamedTasks) task.reset();
  myUnnamedTasks.clear();
  DeleteCreators();
}

bool CTaskFactory::HasTaskType(const std::string& type) const {
  return myCreators.find(type) != myCreators.end();
}

CTask* CTaskFactory::CreateTask(const std::string& type) {
  auto it = myCreators.find(type);
  if (it == myCreators.end()) return nullptr;
  // The caller owns the new task; the factory keeps no record of it.
  return it->second->Create();
}

bool CTaskFactory::StartTask(const std::string& type, const std::string& name, int priority,
                             CConsoleParams* params) {
  CTask* task = CreateTask(type);
  if (task == nullptr) {
    GetLogger()->Printf("[ERROR] Trying to start a task %s that doesn't exist.\n", type.c_str());
    return false;
  }
  task->SetPriority(priority);
  task->SetName(name);
  // operator[] inserts an empty slot for a new name, so a null entry means the name was free; a
  // second task named "ai" lands in myUnnamedTasks, and FindTask("ai") still returns the first.
  std::unique_ptr<CTask>& named = myTasks[name];
  if (named == nullptr) {
    named.reset(task);
  } else {
    myUnnamedTasks.emplace_back(task);
  }
  // The manager may have been replaced since construction (teardown).
  myTaskManager = CTaskManager::GetSingletonPtr();
  myTaskManager->AddTask(task, params);
  return true;
}

void CTaskFactory::PauseTask(const std::string& name) {
  CTask* task = FindTask(name);
  if (task == nullptr) {
    GetLogger()->Printf("[ERROR] Trying to pause a task %s that doesn't exist.\n", name.c_str());
    return;
  }
  CTaskManager::GetSingletonPtr()->PauseTask(task);
}

void CTaskFactory::ResumeTask(const std::string& name) {
  CTask* task = FindTask(name);
  if (task == nullptr) {
    GetLogger()->Printf("[ERROR] Trying to resume a task %s that doesn't exist.\n", name.c_str());
    return;
  }
  CTaskManager::GetSingletonPtr()->ResumeTask(task);
}

void CTaskFactory::StopTask(const std::string& name) {
  GetLogger()->Printf("CTaskFactory::StopTask() called");
  CTask* task = FindTask(name);
  if (task == nullptr) {
    GetLogger()->Printf("[ERROR] Trying to stop a task %s that doesn't exist.\n", name.c_str());
    return;
  }
  CTaskManager::GetSingletonPtr()->StopTask(task);
}

bool CTaskFactory::SendTaskCommand(const std::string& name, const std::string& line) {
  CTask* task = FindTask(name);
  if (task == nullptr) {
    GetLogger()->Printf("[ERROR] Sorry the namespace or task %s doesn't exist.\n", name.c_str());
    return false;
  }
  // The task's own answer is returned, so false here may also mean the task refused the line.
  return task->ExecuteCommand(line);
}

CTask* CTaskFactory::FindTask(const std::string& name) const {
  auto it = myTasks.find(name);
  return it == myTasks.end() ? nullptr : it->second.get();
}

void CTaskFactory::RemoveTask(CTask* task) {
  std::string key;
  for (auto& entry : myTasks) {
    if (entry.second.get() == task) key = entry.first;
  }
  // Tasks in myUnnamedTasks are not searched, so removing one of them also logs this error.
  if (key.empty()) {
    GetLogger()->Printf("[ERROR] You tried to remove a task that doesn't exist.\n");
    return;
  }
  // The task is not touched: whoever removed it owns it now.
  auto it = myTasks.find(key);
  (void)it->second.release();
  myTasks.erase(it);
}

void CTaskFactory::DeleteDeadTasks() {
  for (auto it = myTasks.begin(); it != myTasks.end();) {
    // Dead tasks are those the manager has killed; they stay allocated until this sweep.
    if (it->second->IsDead()) {
      it->second.reset();  // leaves the manager's lists on the way
      it = myTasks.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<std::unique_ptr<CTask> > alive;
  for (auto& task : myUnnamedTasks) {
    if (task->IsDead()) {
      task.reset();
    } else {
      alive.push_back(std::move(task));
    }
  }
  // The survivors keep their order; the dead ones were freed in place before the swap.
  myUnnamedTasks.swap(alive);
}

void CTaskFactory::DeleteCreators() {
  myCreators.clear();
}

}  // namespace vorn
