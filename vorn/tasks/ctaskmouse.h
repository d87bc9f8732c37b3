#ifndef VORN_TASKS_CTASKMOUSE_H
#define VORN_TASKS_CTASKMOUSE_H

#include <string>

#include "vorn/tasks/ctask.h"

namespace vorn {

class CConsole;
class CConsoleCommandBinding;

// Task type "mouse": the console commands "CursorHide", "CursorShow",
// "CursorChangeTo" and "CaptureInput", relayed to the event hub's cursor
// controller. Its Init returns false, so it never updates; its commands
// stay reachable.
class CTaskMouse : public CTask {
 public:
  CTaskMouse();
  ~CTaskMouse() override;

  bool Init() override;
  using CTask::Init;
  void Update() override;
  void Exit() override;
  bool ExecuteCommand(const std::string& line) override;

 private:
  void DeleteAll();

  CConsole* myConsole;
  CConsoleCommandBinding* myHide;
  CConsoleCommandBinding* myShow;
  CConsoleCommandBinding* myChangeTo;
  CConsoleCommandBinding* myCapture;
};

}  // namespace vorn

#endif
