#ifndef VORN_TASKS_CTASKKEYBOARD_H
#define VORN_TASKS_CTASKKEYBOARD_H

#include <string>

#include "vorn/console/cconsolecommandbinding.h"
#include "vorn/tasks/ctask.h"

namespace vorn {

class CConsole;
class CKeyboard;

// "bind( keys, line [, priority] )": binds a key name, a key code or a
// combination of key names separated by blanks to a console line that runs
// in the basic console when the key goes down. Lower priorities run first.
class CBindCommand : public CConsoleCommandBinding {
 public:
  // The usage text returned for every misuse.
  static const char* const USAGE;

  // Binds into the given keyboard, or into the keyboard device when NULL.
  explicit CBindCommand(CKeyboard* keyboard = nullptr) : myKeyboard(keyboard) {}

  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;

 private:
  CKeyboard* Keyboard() const;

  CKeyboard* myKeyboard;
};

// Task type "keyboard": updates the keyboard device once per pass and
// offers the command "bind".
class CTaskKeyboard : public CTask {
 public:
  CTaskKeyboard();
  ~CTaskKeyboard() override;

  bool Init() override;
  using CTask::Init;
  void Update() override;
  void Exit() override;
  bool ExecuteCommand(const std::string& line) override;

 private:
  CConsole* myConsole;
  CBindCommand* myBind;
};

}  // namespace vorn

#endif
