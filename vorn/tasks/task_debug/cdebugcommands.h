#ifndef VORN_TASKS_TASK_DEBUG_CDEBUGCOMMANDS_H
#define VORN_TASKS_TASK_DEBUG_CDEBUGCOMMANDS_H

#include <string>

#include "vorn/console/cconsolecommandbinding.h"

namespace vorn {

class CTaskDebug;

// A command of the debug task; acts on the task it is bound to (none: the
// commands that need one only give their usage message). Every command
// answers the empty text and reports misuse at error level.
class CDebugCommand : public CConsoleCommandBinding {
 public:
  CDebugCommand() : myTask(nullptr) {}
  void Bind(CTaskDebug* task) { myTask = task; }
  CTaskDebug* GetTask() const { return myTask; }

 protected:
  CTaskDebug* myTask;
};

// "ToggleConsole": opens or closes the console window; parameters ignored.
class CToggleConsoleCommand : public CDebugCommand {
 public:
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

// "BanAsserts( number )": any number but 0 bans the assertion dialog, 0
// allows it again.
class CBanAssertsCommand : public CDebugCommand {
 public:
  static const char* const USAGE;
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

// "RecordInput( "file" )": records the mouse into the file.
class CRecordInputCommand : public CDebugCommand {
 public:
  static const char* const USAGE;
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

// "PlaybackInput( "file" )": replays a recording.
class CPlaybackInputCommand : public CDebugCommand {
 public:
  static const char* const USAGE;
  std::string Execute(CConsoleParams& params) override;
  std::string Execute() override;
};

}  // namespace vorn

#endif
