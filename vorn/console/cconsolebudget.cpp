#include "vorn/console/cconsolebudget.h"

#include "vorn/console/cconsole.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

struct CBudget {
  // Nesting depth of ExecuteFile across all consoles, and whether the nested
  // files are being cut off after the depth ran out.
  int fileDepth = 0;
  bool fileAborted = false;
  // Nesting depth of Execute across all consoles, and whether the cut-off
  // was already reported during the current outermost line.
  int executeDepth = 0;
  bool executeCutReported = false;
  // Executions caused by the current line, and whether running out of them
  // was already reported.
  long executeCalls = 0;
  bool callsCutReported = false;
};

CBudget& Budget() {
  static CBudget budget;
  return budget;
}

}  // namespace

CConsoleBudget::CLine::CLine() : myEntered(false) {
  CBudget& budget = Budget();
  // Every nested line is a nested call: a runaway line must not use up the stack.
  if (budget.executeDepth >= CConsole::MAX_EXECUTE_DEPTH) {
    if (!budget.executeCutReported) {
      GetLogger()->Warning() << "CConsole::Execute - lines nested more than "
                             << CConsole::MAX_EXECUTE_DEPTH
                             << " deep, the inner ones are not executed" << std::endl;
      budget.executeCutReported = true;
    }
    return;
  }
  if (++budget.executeCalls > CConsole::MAX_EXECUTE_CALLS) {
    if (!budget.callsCutReported) {
      GetLogger()->Warning() << "CConsole::Execute - a line ran more than "
                             << CConsole::MAX_EXECUTE_CALLS
                             << " commands, the rest are not executed" << std::endl;
      budget.callsCutReported = true;
    }
    return;
  }
  ++budget.executeDepth;
  myEntered = true;
}

CConsoleBudget::CLine::~CLine() {
  if (!myEntered) return;
  CBudget& budget = Budget();
  if (--budget.executeDepth == 0) {
    budget.executeCutReported = false;
    budget.executeCalls = 0;
    budget.callsCutReported = false;
  }
}

CConsoleBudget::CFile::CFile(const std::string& fileName)
    : myEntered(false), myLevel(0), myOuterCalls(0), myOuterReported(false) {
  CBudget& budget = Budget();
  if (budget.fileDepth >= CConsole::MAX_FILE_DEPTH) {
    GetLogger()->Warning() << "CConsole::ExecuteFile - files nested more than "
                           << CConsole::MAX_FILE_DEPTH << " deep, not executing \"" << fileName
                           << "\"" << std::endl;
    // Unwind the whole runaway chain, not just this level: a file that loads
    // itself twice would otherwise run an exponential number of times.
    budget.fileAborted = true;
    return;
  }
  myEntered = true;
  myLevel = ++budget.fileDepth;
  myOuterCalls = budget.executeCalls;
  myOuterReported = budget.callsCutReported;
}

CConsoleBudget::CFile::~CFile() {
  if (!myEntered) return;
  CBudget& budget = Budget();
  budget.executeCalls = myOuterCalls;
  budget.callsCutReported = myOuterReported;
  --budget.fileDepth;
}

void CConsoleBudget::CFile::StartLine() {
  CBudget& budget = Budget();
  budget.executeCalls = 0;
  budget.callsCutReported = false;
}

bool CConsoleBudget::CFile::IsCut() {
  CBudget& budget = Budget();
  if (!budget.fileAborted) return false;
  if (myLevel > 1) return true;
  budget.fileAborted = false;  // the outermost file goes on with its next line
  return false;
}

}  // namespace vorn
