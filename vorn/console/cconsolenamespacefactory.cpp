/*
 * Builds application consoles through a creator object and lazily keeps one basic console, which
 * gets the basic commands and is attached to the command registry under "basic". The destructor
 * deletes the creator, then detaches the basic console from the registry before deleting it, and
 * finally deletes the logger singleton.
 */
#include "vorn/console/cconsolenamespacefactory.h"

#include "vorn/console/cappconsole.h"
#include "vorn/console/cbasiccommands.h"
#include "vorn/console/cconsolecommandregistry.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CAppConsole* CAppConsoleCreator::Create() { return new CAppConsole; }

CConsoleNamespaceFactory::CConsoleNamespaceFactory()
    : myBasicConsole(nullptr), myCreator(new CAppConsoleCreator) {}

CConsoleNamespaceFactory::~CConsoleNamespaceFactory() {
  delete myCreator;
  myCreator = nullptr;
  if (myBasicConsole != nullptr) {
    // The namespace must not keep a pointer to the console that goes now.
    CConsoleCommandRegistry::GetSingletonPtr()->DetachConsole(myBasicConsole);
    delete myBasicConsole;
    myBasicConsole = nullptr;
  }
  CLogger::Delete();
}

CAppConsole* CConsoleNamespaceFactory::GetBasicNamespace() {
  if (myBasicConsole != nullptr) return myBasicConsole;
  // Only the first call creates the console and registers the basic commands; later calls return
  // the same pointer.
  myBasicConsole = myCreator->Create();
  RegisterBasicCommands();
  CConsoleCommandRegistry::GetSingletonPtr()->AttachNamespace("basic", myBasicConsole);
  return myBasicConsole;
}

// The factory keeps no pointer to this console, so deleting it is up to the caller.
CConsole* CConsoleNamespaceFactory::CreateNamespace() { return myCreator->Create(); }

CLogger* CConsoleNamespaceFactory::GetOutput() { return CLogger::GetSingletonPtr(); }

}  // namespace vorn
