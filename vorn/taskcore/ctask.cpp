/*
 * Gives a task a default name and priority and a zero interval. Timed tasks are ordered by
 * interval and untimed ones by priority. A destroyed task is removed from the task manager.
 */
#include "vorn/taskcore/ctask.h"

#include "vorn/taskcore/ctaskmanager.h"

namespace vorn {

CTask::CTask() : myName("AnonymousTask"), myPriority(10), myDead(false), myInterval(0) {}

CTask::CTask(int priority, const std::string& name)
    : myName(name), myPriority(priority), myDead(false), myInterval(0) {}

CTask::~CTask() {
  CTaskManager* manager = CTaskManager::GetExisting();
  // If there is no existing manager, the singleton is fetched instead, so the task always has a
  // manager to leave.
  if (manager == nullptr) manager = CTaskManager::GetSingletonPtr();
  manager->KillTask(this);
  // No list may keep a pointer to a destroyed task.
  manager->ForgetTask(this);
}

bool CTask::operator<(const CTask& other) const {
  // A timed task compares by interval even against an untimed one, whose interval of 0 sorts
  // first.
  if (myInterval != 0) return myInterval < other.myInterval;
  return myPriority < other.myPriority;
}

bool CTask::Init(CConsoleParams* params) {
  (void)params;
  return Init();
}

bool CTask::Init() { return true; }

bool CTask::ExecuteCommand(const std::string& line) {
  (void)line;
  return false;
}

}  // namespace vorn
