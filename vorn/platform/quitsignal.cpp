/*
 * Turns SIGINT and SIGTERM into a stored signal number that the main loop reads and clears.
 */
#include "vorn/platform/quitsignal.h"

#include <csignal>

#include <signal.h>

namespace vorn {
namespace platform {

namespace {

// Constant-initialised; written only by the handler and TakeQuitSignal.
volatile std::sig_atomic_t theSignal = 0;

extern "C" void RecordQuitSignal(int signal) { theSignal = signal; }

void Catch(int signal) {
  struct sigaction current;
  // A failed query or an ignored signal leaves the disposition untouched.
  if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  struct sigaction action;
  action.sa_handler = RecordQuitSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchQuitSignals() {
  Catch(SIGINT);
  Catch(SIGTERM);
}

int TakeQuitSignal() {
  const int signal = theSignal;
  if (signal != 0) theSignal = 0;
  return signal;
}

std::string QuitSignalName(int signal) {
  if (signal == SIGINT) return "SIGINT";
  if (signal == SIGTERM) return "SIGTERM";
  return "signal " + std::to_string(signal);
}

}  // namespace platform
}  // namespace vorn
