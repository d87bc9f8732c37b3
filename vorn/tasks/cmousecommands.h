#ifndef VORN_TASKS_CMOUSECOMMANDS_H
#define VORN_TASKS_CMOUSECOMMANDS_H

#include <string>

#include "vorn/taskcore/ctaskcommands.h"

namespace vorn {

class CTaskMouse;

// The cursor type of a cursor name ("cursor_arrow" ...), compared exactly;
// 0 for any other text.
int CursorNameToType(const std::string& name);

// The mouse task's commands, relayed to the event hub's cursor controller;
// misuse is the command's result:
//   "CursorHide", "CursorShow"     with or without parameters
//   "CursorChangeTo( name )"       changes the cursor picture
//   "CaptureInput( number )"       grabs input when the number truncates to
//                                  anything but 0, releases it otherwise
const CTaskCommandTable<CTaskMouse>& MouseCommands();

}  // namespace vorn

#endif
