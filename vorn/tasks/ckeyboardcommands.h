#ifndef VORN_TASKS_CKEYBOARDCOMMANDS_H
#define VORN_TASKS_CKEYBOARDCOMMANDS_H

#include "vorn/taskcore/ctaskcommands.h"

namespace vorn {

class CTaskKeyboard;

// The keyboard task's command, binding into the task's keyboard:
//   "bind( keys, line [, priority] )"
// binds a key name, a key code or a combination of key names separated by
// blanks to a console line that runs in the basic console when the key goes
// down; lower priorities run first (10 by default). Misuse is the result
// "[ERROR] You cannot bind unless you give us something to bind to
// something" and a line end.
const CTaskCommandTable<CTaskKeyboard>& KeyboardCommands();

}  // namespace vorn

#endif
