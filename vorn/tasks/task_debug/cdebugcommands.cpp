/*
 * Builds the debug task's command table. Each handler checks its first parameter, passes the call
 * to the task or to the assertion settings, and returns the empty text. AS_ERROR_LINE makes the
 * table report a rejected call's usage text at error level instead of returning it as the result.
 */
#include "vorn/tasks/task_debug/cdebugcommands.h"

#include "vorn/tasks/task_debug/ctaskdebug.h"
#include "vorn/utils/assert/cassert.h"

namespace vorn {

namespace {

std::string ToggleConsole(CTaskDebug& task, const CConsoleParams&, const CCommandUsage&) {
  task.ToggleConsole();
  return "";
}

// Any number but 0 bans, also one below 1 such as 0.5.
std::string BanAsserts(CTaskDebug&, const CConsoleParams& params, const CCommandUsage& usage) {
  if (!params.IsNumber(0)) return usage.Misused();
  CAssert::SetBanAll(params.GetNumber(0) != 0);
  return "";
}

std::string RecordInput(CTaskDebug& task, const CConsoleParams& params, const CCommandUsage& usage) {
  if (!params.IsString(0)) return usage.Misused();
  // The file name is passed on as given; what happens to the file is up to the task.
  task.StartRecording(params.GetString(0));
  return "";
}

std::string PlaybackInput(CTaskDebug& task, const CConsoleParams& params, const CCommandUsage& usage) {
  if (!params.IsString(0)) return usage.Misused();
  task.StartPlayback(params.GetString(0));
  return "";
}

// ToggleConsole has no usage text because its handler never rejects parameters; the other rows
// carry the text reported on misuse.
const CTaskCommandRow<CTaskDebug> theRows[] = {
    {"ToggleConsole", nullptr, &ToggleConsole},
    {"BanAsserts",
     "BanAsserts - command, need atleast on parameter. 1 = ban assert dialog box, 0 = allow assert dialog box.",
     &BanAsserts},
    {"RecordInput", "RecordInput -command, requires atleast one parameter, the file recording is saved to.",
     &RecordInput},
    {"PlaybackInput", "PlaybackInput -command, requires atleast one parameter, the file recording is saved to.",
     &PlaybackInput},
};

const CTaskCommandTable<CTaskDebug> theTable(theRows, CCommandUsage::AS_ERROR_LINE);

}  // namespace

const CTaskCommandTable<CTaskDebug>& DebugCommands() { return theTable; }

}  // namespace vorn
