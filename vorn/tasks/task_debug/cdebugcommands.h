#ifndef VORN_TASKS_TASK_DEBUG_CDEBUGCOMMANDS_H
#define VORN_TASKS_TASK_DEBUG_CDEBUGCOMMANDS_H

#include "vorn/taskcore/ctaskcommands.h"

namespace vorn {

class CTaskDebug;

// The debug task's commands. Each answers the empty text and reports misuse
// (its usage text) at error level:
//   "ToggleConsole"              opens or closes the console window;
//                                parameters ignored
//   "BanAsserts( number )"       any number but 0 bans the assertion
//                                dialog, 0 allows it again
//   "RecordInput( "file" )"      records the mouse into the file
//   "PlaybackInput( "file" )"    replays a recording
const CTaskCommandTable<CTaskDebug>& DebugCommands();

}  // namespace vorn

#endif
