#ifndef VORN_TASKS_CTASKMOUSE_H
#define VORN_TASKS_CTASKMOUSE_H

#include <memory>
#include <string>

#include "vorn/taskcore/ctask.h"

namespace vorn {

class CTaskCommands;

// Task type "mouse": the console commands "CursorHide", "CursorShow",
// "CursorChangeTo" and "CaptureInput" (see cmousecommands.h), relayed to the
// event hub's cursor controller. Its Init returns false, so it never
// updates; its commands stay reachable until Exit.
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
  std::unique_ptr<CTaskCommands> myCommands;
};

}  // namespace vorn

#endif
