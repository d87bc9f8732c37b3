#include "vorn/console/cconsolecommandregistry.h"

#include "vorn/console/cconsolenamespace.h"

namespace vorn {

CConsoleCommandRegistry::~CConsoleCommandRegistry() {
  for (auto& entry : myNamespaces) delete entry.second;
  myNamespaces.clear();
}

void CConsoleCommandRegistry::AddCommand(const std::string& nameSpace, const std::string& name,
                                         CConsoleCommandBinding* command) {
  CConsoleNamespace*& space = myNamespaces[nameSpace];
  if (space == nullptr) space = new CConsoleNamespace(nameSpace);
  space->AddCommand(name, command);
}

void CConsoleCommandRegistry::AttachNamespace(const std::string& nameSpace, CConsole* console) {
  std::map<std::string, CConsoleNamespace*>::iterator i = myNamespaces.find(nameSpace);
  if (i != myNamespaces.end()) i->second->Attach(console);
}

void CConsoleCommandRegistry::DetachConsole(CConsole* console) {
  for (auto& entry : myNamespaces) entry.second->Detach(console);
}

}  // namespace vorn
