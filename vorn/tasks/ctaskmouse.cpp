#include "vorn/tasks/ctaskmouse.h"

#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/tasks/cmousecommands.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CTaskMouse> theMouseTaskRegistrar("mouse");
}  // namespace

CTaskMouse::CTaskMouse() {}

CTaskMouse::~CTaskMouse() {}

bool CTaskMouse::Init() {
  myCommands.reset(new CTaskCommands(*this, MouseCommands()));
  // Nothing to update: the task waits paused, its commands still reachable.
  return false;
}

void CTaskMouse::Update() {}

void CTaskMouse::Exit() { myCommands.reset(); }

bool CTaskMouse::ExecuteCommand(const std::string& line) { return ForwardTaskCommand(myCommands.get(), line); }

}  // namespace vorn
