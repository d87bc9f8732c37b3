#include "vorn/tasks/task_debug/cdebugcommands.h"

#include "vorn/console/cconsoleparams.h"
#include "vorn/tasks/task_debug/ctaskdebug.h"
#include "vorn/utils/assert/cassert.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

std::string Usage(const char* text) {
  GetLogger()->Error() << text << std::endl;
  return "";
}

// The file name of a recording command, or false.
bool FileParameter(CConsoleParams& params, std::string& fileName) {
  if (params.GetParamCount() < 1 || !params.IsType(0, CConsoleParam::TYPE_STRING)) return false;
  fileName = params.GetString(0);
  return true;
}

}  // namespace

const char* const CBanAssertsCommand::USAGE =
    "BanAsserts - command, need atleast on parameter. 1 = ban assert dialog box, 0 = allow assert "
    "dialog box.";
const char* const CRecordInputCommand::USAGE =
    "RecordInput -command, requires atleast one parameter, the file recording is saved to.";
const char* const CPlaybackInputCommand::USAGE =
    "PlaybackInput -command, requires atleast one parameter, the file recording is saved to.";

std::string CToggleConsoleCommand::Execute(CConsoleParams& params) {
  (void)params;
  return Execute();
}

std::string CToggleConsoleCommand::Execute() {
  if (myTask != nullptr) myTask->ToggleConsole();
  return "";
}

// Any number but 0 bans, also one below 1 such as 0.5.
std::string CBanAssertsCommand::Execute(CConsoleParams& params) {
  if (params.GetParamCount() < 1 || !params.IsType(0, CConsoleParam::TYPE_NUMBER)) return Execute();
  CAssert::SetBanAll(params.GetNumber(0) != 0);
  return "";
}

std::string CBanAssertsCommand::Execute() { return Usage(USAGE); }

std::string CRecordInputCommand::Execute(CConsoleParams& params) {
  std::string fileName;
  if (myTask == nullptr || !FileParameter(params, fileName)) return Execute();
  myTask->StartRecording(fileName);
  return "";
}

std::string CRecordInputCommand::Execute() { return Usage(USAGE); }

std::string CPlaybackInputCommand::Execute(CConsoleParams& params) {
  std::string fileName;
  if (myTask == nullptr || !FileParameter(params, fileName)) return Execute();
  myTask->StartPlayback(fileName);
  return "";
}

std::string CPlaybackInputCommand::Execute() { return Usage(USAGE); }

}  // namespace vorn
