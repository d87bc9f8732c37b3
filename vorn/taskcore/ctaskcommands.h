#ifndef VORN_TASKCORE_CTASKCOMMANDS_H
#define VORN_TASKCORE_CTASKCOMMANDS_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "vorn/taskcore/ctaskcommand.h"

namespace vorn {

class CConsole;

// The console a task's commands live in: one from the namespace factory,
// which sends "::" lines on to tasks, or a plain one, which keeps them.
enum TaskCommandConsole { TASK_CONSOLE, PLAIN_CONSOLE };

// A task's table of commands: its rows, how its commands report misuse and
// the console they live in.
template <class Target>
struct CTaskCommandTable {
  template <std::size_t N>
  constexpr CTaskCommandTable(const CTaskCommandRow<Target> (&tableRows)[N], CCommandUsage::Report how,
                              TaskCommandConsole kind = TASK_CONSOLE)
      : rows(tableRows), count(N), report(how), console(kind) {}

  const CTaskCommandRow<Target>* rows;
  std::size_t count;
  CCommandUsage::Report report;
  TaskCommandConsole console;
};

// A task's own console with the commands of its table, which it owns: the
// console set-up and line forwarding every task with commands shares.
//   myCommands.reset(new CTaskCommands(*this, MouseCommands()));
//   bool CTaskMouse::ExecuteCommand(line) { return ForwardTaskCommand(myCommands.get(), line); }
class CTaskCommands {
 public:
  template <class Target>
  CTaskCommands(Target& target, const CTaskCommandTable<Target>& table)
      : CTaskCommands(table.console) {
    for (std::size_t i = 0; i < table.count; ++i)
      Add(table.rows[i].name, new CTaskCommand<Target>(target, table.rows[i], table.report));
  }
  virtual ~CTaskCommands();

  // Runs the line in the console without echo.
  std::string Execute(const std::string& line);
  CConsole* GetConsole() const { return myConsole.get(); }

 private:
  explicit CTaskCommands(TaskCommandConsole console);
  CTaskCommands(const CTaskCommands&) = delete;
  CTaskCommands& operator=(const CTaskCommands&) = delete;

  void Add(const char* name, CConsoleCommandBinding* command);

  std::unique_ptr<CConsole> myConsole;
  std::vector<std::unique_ptr<CConsoleCommandBinding>> myCommands;
};

// A task's ExecuteCommand: runs the line in the task's commands when it has
// them and drops the result; true either way.
bool ForwardTaskCommand(CTaskCommands* commands, const std::string& line);

}  // namespace vorn

#endif
