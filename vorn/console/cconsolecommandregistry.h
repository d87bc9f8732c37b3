#ifndef VORN_CONSOLE_CCONSOLECOMMANDREGISTRY_H
#define VORN_CONSOLE_CCONSOLECOMMANDREGISTRY_H

#include <map>
#include <memory>
#include <string>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"

namespace vorn {

class CConsole;
class CConsoleCommandBinding;
class CConsoleNamespace;

// Named command sets (namespaces), created on first use.
class CConsoleCommandRegistry : public CStaticSingleton<CConsoleCommandRegistry> {
 public:
  CConsoleCommandRegistry();
  ~CConsoleCommandRegistry() override;

  void AddCommand(const std::string& nameSpace, const std::string& name,
                  CConsoleCommandBinding* command);
  // A name without a namespace does nothing.
  void AttachNamespace(const std::string& nameSpace, CConsole* console);
  void DetachConsole(CConsole* console);

 private:
  std::map<std::string, std::unique_ptr<CConsoleNamespace> > myNamespaces;
};

}  // namespace vorn

#endif
