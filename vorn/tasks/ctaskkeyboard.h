#ifndef VORN_TASKS_CTASKKEYBOARD_H
#define VORN_TASKS_CTASKKEYBOARD_H

#include <memory>
#include <string>

#include "vorn/taskcore/ctask.h"

namespace vorn {

class CKeyboard;
class CTaskCommands;

// Task type "keyboard": updates its keyboard once per pass and offers the
// command "bind" (see ckeyboardcommands.h), which binds into it.
class CTaskKeyboard : public CTask {
 public:
  // The task's keyboard is the given one, or the keyboard device when NULL.
  explicit CTaskKeyboard(CKeyboard* keyboard = nullptr);
  ~CTaskKeyboard() override;

  bool Init() override;
  using CTask::Init;
  void Update() override;
  void Exit() override;
  bool ExecuteCommand(const std::string& line) override;

  CKeyboard* GetKeyboard() const;

 private:
  CKeyboard* myKeyboard;
  std::unique_ptr<CTaskCommands> myCommands;
};

}  // namespace vorn

#endif
