/*
 * Wires the application to the task manager: construction runs the start-up script through the
 * basic console namespace, Run and RunOnce drive the manager's loop, and destruction deletes the
 * manager before the console namespace factory.
 */
#include "vorn/tasks/capplication.h"

#include "vorn/console/cappconsole.h"
#include "vorn/console/cconsolenamespacefactory.h"
#include "vorn/tasks/ctaskmanager.h"

namespace vorn {

CApplication::CApplication(int argc, char** argv)
    : myTaskManager(CTaskManager::GetSingletonPtr()), myScriptName("autoexec.txt") {
  (void)argc;
  (void)argv;
  CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->ExecuteFile(myScriptName);
}

CApplication::~CApplication() {
  CTaskManager::Delete();
  CConsoleNamespaceFactory::Delete();
}

int CApplication::Run() { return CTaskManager::GetSingletonPtr()->MainLoop(); }

bool CApplication::RunOnce() { return CTaskManager::GetSingletonPtr()->RunOnce(); }

}  // namespace vorn
