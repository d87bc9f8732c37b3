/*
 * Builds a task's console, either plain or from the namespace factory. It keeps the command
 * bindings it adds, and those outlive the console because the console is reset first. Lines run in
 * that console without echo.
 */
#include "vorn/taskcore/ctaskcommands.h"

#include "vorn/console/cconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"

namespace vorn {

CTaskCommands::CTaskCommands(TaskCommandConsole console)
    : myConsole(console == PLAIN_CONSOLE ? new CConsole
                                         : CConsoleNamespaceFactory::GetSingletonPtr()->CreateNamespace()) {}

// The console never deletes its commands, and it goes first.
CTaskCommands::~CTaskCommands() { myConsole.reset(); }

void CTaskCommands::Add(const char* name, CConsoleCommandBinding* command) {
  myCommands.emplace_back(command);
  myConsole->AddCommand(name, command);
}

std::string CTaskCommands::Execute(const std::string& line) { return myConsole->Execute(line, false); }

bool ForwardTaskCommand(CTaskCommands* commands, const std::string& line) {
  // The result is dropped and true is returned even when there are no commands, so the caller
  // always sees the line as taken.
  if (commands != nullptr) commands->Execute(line);
  return true;
}

}  // namespace vorn
