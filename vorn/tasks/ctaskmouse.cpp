#include "vorn/tasks/ctaskmouse.h"

#include "vorn/console/cconsole.h"
#include "vorn/console/cconsolenamespacefactory.h"
#include "vorn/tasks/cmousecommands.h"
#include "vorn/tasks/ctaskfactory.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CTaskMouse> theMouseTaskRegistrar("mouse");
}  // namespace

CTaskMouse::CTaskMouse()
    : myConsole(nullptr), myHide(nullptr), myShow(nullptr), myChangeTo(nullptr), myCapture(nullptr) {}

CTaskMouse::~CTaskMouse() { DeleteAll(); }

bool CTaskMouse::Init() {
  DeleteAll();
  myConsole = CConsoleNamespaceFactory::GetSingletonPtr()->CreateNamespace();
  myHide = new CCursorHideCommand;
  myShow = new CCursorShowCommand;
  myChangeTo = new CCursorChangeToCommand;
  myCapture = new CCaptureInputCommand;
  myConsole->AddCommand("CursorHide", myHide);
  myConsole->AddCommand("CursorShow", myShow);
  myConsole->AddCommand("CursorChangeTo", myChangeTo);
  myConsole->AddCommand("CaptureInput", myCapture);
  // Nothing to update: the task waits paused, its commands still reachable.
  return false;
}

void CTaskMouse::Update() {}

void CTaskMouse::Exit() { DeleteAll(); }

bool CTaskMouse::ExecuteCommand(const std::string& line) {
  if (myConsole != nullptr) myConsole->Execute(line, false);
  return true;
}

void CTaskMouse::DeleteAll() {
  delete myConsole;
  myConsole = nullptr;
  delete myHide;
  myHide = nullptr;
  delete myShow;
  myShow = nullptr;
  delete myChangeTo;
  myChangeTo = nullptr;
  delete myCapture;
  myCapture = nullptr;
}

}  // namespace vorn
