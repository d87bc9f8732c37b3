#ifndef VORN_TESTS_SUPPORT_DEADDISPLAY_H
#define VORN_TESTS_SUPPORT_DEADDISPLAY_H

// A display without an X server behind it, for runs that must find no
// display: SDL's x11 driver on a display number that has neither a socket
// nor a lock file. Xvfb takes low numbers and xvfb-run 99 upwards: these
// start far above.

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace vorn {
namespace testing {

// ":497" or the next free number above it; empty when none is free.
inline std::string DeadDisplay() {
  for (int n = 497; n < 800; ++n) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    if (access(socket.c_str(), F_OK) != 0 && access(lock.c_str(), F_OK) != 0) return ":" + std::to_string(n);
  }
  return "";
}

// While it exists, this process asks SDL for the x11 driver on a dead
// display; the environment is put back afterwards.
class CDeadDisplayEnvironment {
 public:
  CDeadDisplayEnvironment() : myDisplay(DeadDisplay()) {
    Save("DISPLAY", myOldDisplay, myHadDisplay);
    Save("SDL_VIDEODRIVER", myOldDriver, myHadDriver);
    setenv("DISPLAY", myDisplay.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  ~CDeadDisplayEnvironment() {
    Restore("DISPLAY", myOldDisplay, myHadDisplay);
    Restore("SDL_VIDEODRIVER", myOldDriver, myHadDriver);
  }
  CDeadDisplayEnvironment(const CDeadDisplayEnvironment&) = delete;
  CDeadDisplayEnvironment& operator=(const CDeadDisplayEnvironment&) = delete;

  const std::string& Display() const { return myDisplay; }

 private:
  static void Save(const char* name, std::string& value, bool& had) {
    const char* old = std::getenv(name);
    had = old != nullptr;
    value = had ? old : "";
  }
  static void Restore(const char* name, const std::string& value, bool had) {
    if (had) {
      setenv(name, value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::string myDisplay;
  std::string myOldDisplay;
  std::string myOldDriver;
  bool myHadDisplay = false;
  bool myHadDriver = false;
};

}  // namespace testing
}  // namespace vorn

#endif
