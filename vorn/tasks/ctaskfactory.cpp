/*
 * Keeps the registered task creators by type and every task it has started. It starts tasks by
 * type and passes pause, resume, stop and commands by task name to the task manager singleton or
 * to the task itself. The factory owns its tasks: a task whose name is already taken goes to an
 * unnamed list. Only DeleteDeadTasks and the destructor delete tasks, and a deleted task removes
 * itself from the manager.
 */
#include "vorn/tasks/ctaskfactory.h"

#include "vorn/console/cconsolenamespacefactory.h"
#include "vorn/tasks/ctaskmanager.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

// Messages fetch the logger each time: teardown deletes it, and a later
// message must not reach the deleted one.
CTaskFactory::CTaskFactory() : myTaskManager(CTaskManager::GetSingletonPtr()) {
  CConsoleNamespaceFactory::GetSingletonPtr()->GetOutput();
}

CTaskFactory::~CTaskFactory() {
  for (std::map<std::string, CTask*>::iterator it = myTasks.begin(); it != myTasks.end(); ++it) {
    // The task's destructor takes it out of the manager's lists.
    delete it->second;
  }
  myTasks.clear();
  for (CTask* task : myUnnamedTasks) delete task;
  myUnnamedTasks.clear();
  DeleteCreators();
}

bool CTaskFactory::HasTaskType(const std::string& type) const {
  return myCreators.find(type) != myCreators.end();
}

CTask* CTaskFactory::CreateTask(const std::string& type) {
  std::map<std::string, CTaskCreator*>::iterator it = myCreators.find(type);
  if (it == myCreators.end()) return nullptr;
  // A fresh task from the type's creator; nullptr when no creator is registered for the type.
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
  // std::map::insert keeps an existing entry, so a second task named "a" leaves FindTask returning
  // the first. The second one is still owned and handed to the manager, but it cannot be paused,
  // resumed, stopped or sent commands by name.
  if (!myTasks.insert(std::make_pair(name, task)).second) myUnnamedTasks.push_back(task);
  // The manager may have been replaced since construction (teardown).
  myTaskManager = CTaskManager::GetSingletonPtr();
  // Priority and name are set before AddTask, so the manager already sees them.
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
  // The task stays in myTasks here; it is deleted later, by DeleteDeadTasks or the destructor.
  CTaskManager::GetSingletonPtr()->StopTask(task);
}

bool CTaskFactory::SendTaskCommand(const std::string& name, const std::string& line) {
  CTask* task = FindTask(name);
  if (task == nullptr) {
    GetLogger()->Printf("[ERROR] Sorry the namespace or task %s doesn't exist.\n", name.c_str());
    return false;
  }
  // A false result can come from the unknown name above or from the task itself.
  return task->ExecuteCommand(line);
}

CTask* CTaskFactory::FindTask(const std::string& name) const {
  std::map<std::string, CTask*>::const_iterator it = myTasks.find(name);
  return it == myTasks.end() ? nullptr : it->second;
}

void CTaskFactory::RemoveTask(CTask* task) {
  // The map is keyed by name, so finding a task by pointer takes a full scan. Only myTasks is
  // searched, and erasing leaves the task alive and no longer owned here.
  std::string key;
  for (std::map<std::string, CTask*>::iterator it = myTasks.begin(); it != myTasks.end(); ++it) {
    if (it->second == task) key = it->first;
  }
  if (key.empty()) {
    GetLogger()->Printf("[ERROR] You tried to remove a task that doesn't exist.\n");
    return;
  }
  myTasks.erase(key);
}

void CTaskFactory::DeleteDeadTasks() {
  for (std::map<std::string, CTask*>::iterator it = myTasks.begin(); it != myTasks.end();) {
    if (it->second->IsDead()) {
      delete it->second;  // leaves the manager's lists on the way
      // erase returns the following iterator, which keeps the loop valid after a removal.
      it = myTasks.erase(it);
    } else {
      ++it;
    }
  }
  std::vector<CTask*> alive;
  for (CTask* task : myUnnamedTasks) {
    if (task->IsDead()) {
      delete task;
    } else {
      alive.push_back(task);
    }
  }
  // The survivors replace the list and keep their old order.
  myUnnamedTasks.swap(alive);
}

void CTaskFactory::DeleteCreators() {
  for (std::map<std::string, CTaskCreator*>::iterator it = myCreators.begin(); it != myCreators.end();
       ++it) {
    delete it->second;
  }
  myCreators.clear();
}

}  // namespace vorn
