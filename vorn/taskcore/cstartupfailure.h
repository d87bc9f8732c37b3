#ifndef VORN_TASKCORE_CSTARTUPFAILURE_H
#define VORN_TASKCORE_CSTARTUPFAILURE_H

#include <string>

namespace vorn {

// What the program cannot run without and did not get (the window that
// could not be opened). A task reports it here; once the start-up script has
// run, the application reads it and ends the program with status 1. The
// first report of a run is also printed on standard error, where it is seen
// when no window is.
class CStartupFailure {
 public:
  // Records the failure; only the first one of a run is kept and printed.
  static void Report(const std::string& what);
  static bool HasFailed();
  // The first failure reported, empty when there is none.
  static std::string GetMessage();
  // Forgets the failure (a test that provokes one cleans up after itself).
  static void Clear();
};

}  // namespace vorn

#endif
