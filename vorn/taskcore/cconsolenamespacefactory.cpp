/*
 * Makes consoles through a replaceable creator and builds the single basic console lazily. On the
 * first request it registers the basic commands and attaches them. Teardown drops the creator,
 * detaches and deletes the basic console, and deletes the logger last, so GetOutput finds a logger
 * during the earlier steps.
 */
#include "vorn/taskcore/cconsolenamespacefactory.h"

#include "vorn/console/cconsolecommandregistry.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cbasiccommands.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

CAppConsole* CAppConsoleCreator::Create() { return new CAppConsole; }

CConsoleNamespaceFactory::CConsoleNamespaceFactory()
    : myCreator(new CAppConsoleCreator) {}

CConsoleNamespaceFactory::~CConsoleNamespaceFactory() {
  myCreator.reset();
  if (myBasicConsole != nullptr) {
    // The namespace must not keep a pointer to the console that goes now.
    CConsoleCommandRegistry::GetSingletonPtr()->DetachConsole(myBasicConsole.get());
    myBasicConsole.reset();
  }
  CLogger::Delete();
}

CAppConsole* CConsoleNamespaceFactory::GetBasicNamespace() {
  // Later calls return the same console, so the registration and attachment below run only on the
  // first call.
  if (myBasicConsole != nullptr) return myBasicConsole.get();
  myBasicConsole.reset(myCreator->Create());
  RegisterBasicCommands();
  CConsoleCommandRegistry::GetSingletonPtr()->AttachNamespace("basic", myBasicConsole.get());
  return myBasicConsole.get();
}

CConsole* CConsoleNamespaceFactory::CreateNamespace() { return myCreator->Create(); }

CLogger* CConsoleNamespaceFactory::GetOutput() { return CLogger::GetSingletonPtr(); }

}  // namespace vorn
