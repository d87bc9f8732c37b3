#ifndef VORN_CONSOLE_CCONSOLENAMESPACE_H
#define VORN_CONSOLE_CCONSOLENAMESPACE_H

#include <list>
#include <map>
#include <string>

namespace vorn {

class CConsole;
class CConsoleCommandBinding;

// A named set of commands that can be attached to consoles. Neither the
// consoles nor the commands are owned.
class CConsoleNamespace {
 public:
  CConsoleNamespace();
  explicit CConsoleNamespace(const std::string& name);
  virtual ~CConsoleNamespace() {}

  // Keeps the first command entered under a name; consoles already attached
  // do not receive a command added later.
  void AddCommand(const std::string& name, CConsoleCommandBinding* command);
  // Adds every command of the namespace to the console (once, even when the
  // console was attached before).
  void Attach(CConsole* console);
  // Removes the namespace's commands from an attached console.
  void Detach(CConsole* console);

  const std::string& GetName() const { return myName; }
  void SetName(const std::string& name) { myName = name; }

 private:
  std::list<CConsole*> myConsoles;
  std::map<std::string, CConsoleCommandBinding*> myCommands;
  std::string myName;
};

}  // namespace vorn

#endif
