#include "vorn/taskcore/capplication.h"

#include "vorn/platform/quitsignal.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/cstartupfailure.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

const char* const STARTUP_SCRIPT = "autoexec.txt";

CApplication::CApplication(int argc, char** argv)
    : myTaskManager(CTaskManager::GetSingletonPtr()) {
  (void)argc;
  (void)argv;
  // Before the script starts SDL, so that SDL leaves the signals to us.
  platform::CatchQuitSignals();
  CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->ExecuteFile(STARTUP_SCRIPT);
}

CApplication::~CApplication() {
  CTaskManager::Delete();
  CConsoleNamespaceFactory::Delete();
}

int CApplication::Run() {
  CTaskManager* manager = CTaskManager::GetSingletonPtr();
  if (!CStartupFailure::HasFailed()) return manager->MainLoop();
  // Started without what it needs (no window): end as at "quit", so that
  // every running task exits, instead of running on unseen.
  GetLogger()->Error() << "The program ends: " << CStartupFailure::GetMessage() << std::endl;
  manager->Quit();
  manager->MainLoop();
  return 1;
}

bool CApplication::RunOnce() { return CTaskManager::GetSingletonPtr()->RunOnce(); }

}  // namespace vorn
