/*
 * Groups commands into named namespaces, each created on its first AddCommand and owned by the
 * registry; attaching a namespace or detaching a console is forwarded to the namespace objects.
 */
#include "vorn/console/cconsolecommandregistry.h"

#include "vorn/console/cconsolenamespace.h"

namespace vorn {

CConsoleCommandRegistry::CConsoleCommandRegistry() {}

CConsoleCommandRegistry::~CConsoleCommandRegistry() {}

void CConsoleCommandRegistry::AddCommand(const std::string& nameSpace, const std::string& name,
                                         CConsoleCommandBinding* command) {
  std::unique_ptr<CConsoleNamespace>& space = myNamespaces[nameSpace];
  // The map entry is created empty by operator[], so it is filled here on first use.
  if (space == nullptr) space.reset(new CConsoleNamespace(nameSpace));
  space->AddCommand(name, command);
}

void CConsoleCommandRegistry::AttachNamespace(const std::string& nameSpace, CConsole* console) {
  auto i = myNamespaces.find(nameSpace);
  if (i != myNamespaces.end()) i->second->Attach(console);
}

void CConsoleCommandRegistry::DetachConsole(CConsole* console) {
  // Every namespace is told to detach the console, whether or not it was attached.
  for (auto& entry : myNamespaces) entry.second->Detach(console);
}

}  // namespace vorn
