#ifndef VORN_TASKCORE_CTASKCOMMAND_H
#define VORN_TASKCORE_CTASKCOMMAND_H

// A task's console command as one row of the task's table (name, usage
// text, handler), bound to the object it acts on. A line without a
// parameter part gives the usage, unless the row has none: then the handler
// runs with an empty list. Handlers check their parameters with
// CConsoleParams::IsString / IsNumber and report misuse with
// CCommandUsage::Misused.

#include <string>

#include "vorn/console/cconsolecommandbinding.h"
#include "vorn/console/cconsoleparams.h"

namespace vorn {

// The usage text of one task command and the way its table reports misuse:
// as the command's result, or as a log line with an empty result. The
// texts are not copied: they come from static tables.
class CCommandUsage {
 public:
  enum Report { AS_RESULT, AS_ERROR_LINE, AS_WARNING_LINE };

  CCommandUsage(const char* name, const char* text, Report report)
      : myName(name), myText(text), myReport(report) {}

  const char* GetName() const { return myName; }
  // Null for a command that needs no parameters.
  const char* GetText() const { return myText; }
  // Reports the usage text; the result is the command's result.
  std::string Misused() const;

 private:
  const char* myName;
  const char* myText;
  Report myReport;
};

// One row of a task's table of commands. The handler acts on the object the
// command is bound to (its task, or the device the task drives) and returns
// the command's result.
template <class Target>
struct CTaskCommandRow {
  typedef std::string (*Handler)(Target& target, const CConsoleParams& params, const CCommandUsage& usage);

  const char* name;
  // Reported when the line has no parameter part; null when the command
  // takes none, and then its handler runs with an empty list.
  const char* usage;
  Handler handler;
};

// A console command bound to its task, made from one row of the task's
// table.
template <class Target>
class CTaskCommand : public CConsoleCommandBinding {
 public:
  CTaskCommand(Target& target, const CTaskCommandRow<Target>& row, CCommandUsage::Report report)
      : myTarget(target), myUsage(row.name, row.usage, report), myHandler(row.handler) {}

  std::string Execute(CConsoleParams& params) override { return myHandler(myTarget, params, myUsage); }

  std::string Execute() override {
    if (myUsage.GetText() != nullptr) return myUsage.Misused();
    const CConsoleParams none;
    return myHandler(myTarget, none, myUsage);
  }

 private:
  Target& myTarget;
  CCommandUsage myUsage;
  typename CTaskCommandRow<Target>::Handler myHandler;
};

}  // namespace vorn

#endif
