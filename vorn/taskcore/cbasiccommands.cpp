/*
 * Implements the seven commands of the "basic" console namespace and registers them. Each
 * command's parameter form checks that the first parameter is a string; if it is not, it falls
 * back to its parameterless form, which returns the usage error. Valid calls pass the name to the
 * task manager, task factory, task library registry or basic console. The namespace factory calls
 * RegisterBasicCommands before attaching the basic console.
 */
#include "vorn/taskcore/cbasiccommands.h"

#include "vorn/console/cconsolecommandregistry.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/taskcore/ctasklibraryregistry.h"
#include "vorn/taskcore/ctaskmanager.h"

namespace vorn {

namespace {

// A missing first parameter and a number both fail this test, so either one gets the usage reply.
bool HasStringFirst(const CConsoleParams& params) { return params.IsString(0); }

}  // namespace

// --- quit ----------------------------------------------------------------------

std::string CQuitCommand::Execute(CConsoleParams& params) {
  (void)params;
  return Execute();
}

std::string CQuitCommand::Execute() {
  // This is the same Quit that CApplication::Run uses to end the tasks after a start-up failure.
  CTaskManager::GetSingletonPtr()->Quit();
  return "bye bye";
}

// --- load ----------------------------------------------------------------------

std::string CLoadCommand::Execute(CConsoleParams& params) {
  if (!HasStringFirst(params)) return Execute();
  // The file runs in the basic console whichever console sent the command, so its lines always see
  // the basic commands.
  CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->ExecuteFile(params.GetString(0));
  return "";
}

std::string CLoadCommand::Execute() {
  return "Error: Load() You need to give a filename as a parameter.";
}

// --- taskload ------------------------------------------------------------------

std::string CTaskLoadCommand::Execute(CConsoleParams& params) {
  if (!HasStringFirst(params)) return Execute();
  LoadTaskLibrary(params.GetString(0));
  return "";
}

std::string CTaskLoadCommand::Execute() {
  return "Error: TaskLoad() You need to give a task library name as a parameter.";
}

// --- starttask -----------------------------------------------------------------

std::string CStartTaskCommand::Execute(CConsoleParams& params) {
  if (!HasStringFirst(params)) return Execute();

  // This default is used when no number follows the type and the optional name.
  int priority = 100;
  const std::string type = params.GetString(0);
  // Each recognised parameter is popped, so the task's Init receives only what is left. For
  // "starttask mouse m1 5 x", type is "mouse", name is "m1", priority is 5 and Init gets ("x").
  params.PopFront();

  // The name defaults to the type, so "starttask mouse" starts a task named "mouse".
  std::string name = type;
  if (params.IsString(0)) {
    name = params.GetString(0);
    params.PopFront();
  }
  // A number in second place is read as the priority because the name test failed. "starttask
  // mouse 5" gives name "mouse" and priority 5.
  if (params.IsNumber(0)) {
    priority = params.GetInt(0);
    params.PopFront();
  }

  if (CTaskFactory::GetSingletonPtr()->StartTask(type, name, priority, &params)) {
    return type + " started";
  }
  return "failed to start " + type;
}

std::string CStartTaskCommand::Execute() {
  return "Error: StartTask( tasktype, taskname, priority ) requires atleast one parameter.";
}

// --- pausetask, resumetask, stoptask ------------------------------------------------

std::string CPauseTaskCommand::Execute(CConsoleParams& params) {
  if (!HasStringFirst(params)) return Execute();
  CTaskFactory::GetSingletonPtr()->PauseTask(params.GetString(0));
  return "";
}

std::string CPauseTaskCommand::Execute() {
  return "Error: PauseTask( taskname ) requires atleast one parameter.";
}

std::string CResumeTaskCommand::Execute(CConsoleParams& params) {
  if (!HasStringFirst(params)) return Execute();
  CTaskFactory::GetSingletonPtr()->ResumeTask(params.GetString(0));
  return "";
}

std::string CResumeTaskCommand::Execute() {
  return "Error: ResumeTask( taskname ) requires atleast one parameter.";
}

std::string CStopTaskCommand::Execute(CConsoleParams& params) {
  if (!HasStringFirst(params)) return Execute();
  CTaskFactory::GetSingletonPtr()->StopTask(params.GetString(0));
  return "";
}

std::string CStopTaskCommand::Execute() {
  return "Error: StopTask( taskname ) requires atleast one parameter.";
}

// --- registration ----------------------------------------------------------------

void RegisterBasicCommands() {
  // The static flag limits registration to the first call in the process; later calls add nothing.
  static bool registered = false;
  if (registered) return;

  CConsoleCommandRegistry* registry = CConsoleCommandRegistry::GetSingletonPtr();
  registry->AddCommand("basic", "quit", new CQuitCommand);
  registry->AddCommand("basic", "load", new CLoadCommand);
  registry->AddCommand("basic", "taskload", new CTaskLoadCommand);
  registry->AddCommand("basic", "starttask", new CStartTaskCommand);
  registry->AddCommand("basic", "pausetask", new CPauseTaskCommand);
  registry->AddCommand("basic", "resumetask", new CResumeTaskCommand);
  registry->AddCommand("basic", "stoptask", new CStopTaskCommand);

  registered = true;
}

void LoadTaskLibrary(const std::string& name) { CTaskLibraryRegistry::Get().Load(name); }

}  // namespace vorn
