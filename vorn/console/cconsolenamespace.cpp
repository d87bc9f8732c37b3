/*
 * Keeps a map from names to command bindings and a list of the consoles it feeds. Attach copies
 * every entry into a console and Detach removes those names from it again. Consoles and bindings
 * are held as raw pointers, so callers must keep them alive while they are attached.
 */
#include "vorn/console/cconsolenamespace.h"

#include <algorithm>

#include "vorn/console/cconsole.h"

namespace vorn {

CConsoleNamespace::CConsoleNamespace() : myName("unknown") {}

CConsoleNamespace::CConsoleNamespace(const std::string& name) : myName(name) {}

void CConsoleNamespace::AddCommand(const std::string& name, CConsoleCommandBinding* command) {
  myCommands.insert(std::make_pair(name, command));
}

void CConsoleNamespace::Attach(CConsole* console) {
  if (console == nullptr) return;
  if (std::find(myConsoles.begin(), myConsoles.end(), console) != myConsoles.end()) Detach(console);
  myConsoles.push_back(console);
  for (const auto& entry : myCommands) console->AddCommand(entry.first, entry.second);
}

void CConsoleNamespace::Detach(CConsole* console) {
  std::list<CConsole*>::iterator i = std::find(myConsoles.begin(), myConsoles.end(), console);
  if (i == myConsoles.end()) return;
  // Removal goes by name only, using the keys of this namespace's map.
  for (const auto& entry : myCommands) console->RemoveCommand(entry.first);
  myConsoles.erase(i);
}

}  // namespace vorn
