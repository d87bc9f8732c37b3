#ifndef VORN_TASKCORE_CCONSOLENAMESPACEFACTORY_H
#define VORN_TASKCORE_CCONSOLENAMESPACEFACTORY_H

#include <memory>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"

namespace vorn {

class CAppConsole;
class CConsole;
class CLogger;

// Makes new consoles for the namespace factory.
class CConsoleNamespaceCreator {
 public:
  virtual ~CConsoleNamespaceCreator() {}
  virtual CAppConsole* Create() = 0;
};

class CAppConsoleCreator : public CConsoleNamespaceCreator {
 public:
  CAppConsole* Create() override;
};

// Owns the basic console (the one with the "basic" commands, which runs the
// start-up script, "load", key bindings and sound lines) and hands out new
// consoles to tasks.
class CConsoleNamespaceFactory : public CStaticSingleton<CConsoleNamespaceFactory> {
 public:
  CConsoleNamespaceFactory();
  // Deletes the creator, the basic console and the logger, in this order.
  ~CConsoleNamespaceFactory() override;

  // The basic console, created with the basic commands on the first call.
  CAppConsole* GetBasicNamespace();
  // A new console owned by the caller.
  CConsole* CreateNamespace();
  // The logger, fetched afresh on every call.
  CLogger* GetOutput();

 private:
  std::unique_ptr<CAppConsole> myBasicConsole;
  std::unique_ptr<CConsoleNamespaceCreator> myCreator;
};

}  // namespace vorn

#endif
