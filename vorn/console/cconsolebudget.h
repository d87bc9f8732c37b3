#ifndef VORN_CONSOLE_CCONSOLEBUDGET_H
#define VORN_CONSOLE_CCONSOLEBUDGET_H

#include <string>

namespace vorn {

// How much work the line being run may still cause, shared by every
// console: how deep lines and "load"ed files nest, and how many executions
// one outermost line (or one line of a file) causes. A runaway line is cut
// with one warning instead of using up the stack or taking exponential
// time. The limits are CConsole's MAX_EXECUTE_DEPTH, MAX_EXECUTE_CALLS and
// MAX_FILE_DEPTH.
//
// The budget is only ever changed through the two scope guards below.
class CConsoleBudget {
 public:
  // One execution of a line. Refused (nothing entered) when lines already
  // nest MAX_EXECUTE_DEPTH deep or the current line has caused
  // MAX_EXECUTE_CALLS executions; each cut is reported once per outermost
  // line. Everything run while an outermost CLine lives counts as one line:
  // when it ends, the next line starts with a full budget.
  class CLine {
   public:
    CLine();
    ~CLine();
    bool IsAllowed() const { return myEntered; }

   private:
    CLine(const CLine&) = delete;
    CLine& operator=(const CLine&) = delete;
    bool myEntered;
  };

  // One file being executed line by line. Refused, with a warning naming
  // the file, when files already nest MAX_FILE_DEPTH deep; the whole chain
  // of nested files is then cut, and the outermost file goes on with its
  // next line. The calling line keeps what its own budget had left.
  class CFile {
   public:
    explicit CFile(const std::string& fileName);
    ~CFile();
    bool IsAllowed() const { return myEntered; }
    // Before each line: each line of a file has a budget of its own.
    void StartLine();
    // After each line: true when this file must stop, because a file
    // nested in it was refused.
    bool IsCut();

   private:
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    bool myEntered;
    int myLevel;
    long myOuterCalls;
    bool myOuterReported;
  };
};

}  // namespace vorn

#endif
