/*
 * Echoes a console line to the logger, runs it, then echoes any non-empty result. Lines sent to a
 * named namespace are handed to the task factory, which passes them to the task of that name.
 */
#include "vorn/taskcore/cappconsole.h"

#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

std::string CAppConsole::Execute(const std::string& line, bool echo) {
  if (!echo) return CConsole::Execute(line, false);

  *CConsoleNamespaceFactory::GetSingletonPtr()->GetOutput() << line << "\n";
  // Echo is already handled here, so the base console runs the line without it.
  const std::string result = CConsole::Execute(line, false);
  // The logger may have been replaced by the line (teardown): fetch it again.
  if (!result.empty()) *CConsoleNamespaceFactory::GetSingletonPtr()->GetOutput() << result << "\n";
  return result;
}

std::string CAppConsole::ExecuteInNamespace(const std::string& nameSpace, const std::string& line) {
  // An empty result means a task took the line; any refusal gives the same fixed message.
  if (CTaskFactory::GetSingletonPtr()->SendTaskCommand(nameSpace, line)) return "";
  return "No namespace named space\n";
}

}  // namespace vorn
