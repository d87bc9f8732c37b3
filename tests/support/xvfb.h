#ifndef VORN_TESTS_SUPPORT_XVFB_H
#define VORN_TESTS_SUPPORT_XVFB_H

// A private X server for tests that need a real window: Xvfb on a display
// number it picks itself, ended again by its process id.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace vorn {
namespace testing {

class CXvfb {
 public:
  explicit CXvfb(int width = 1024, int height = 768) {
    if (!Installed()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                     std::to_string(width) + "x" + std::to_string(height) + "x24",
                                     "-nolisten", "tcp", "-br"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawn(&myPid, argv[0], &actions, nullptr, argv.data(), environ) != 0) myPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (myPid > 0 && poll(&p, 1, 15000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) myDisplay = ":" + number;
  }

  ~CXvfb() {
    if (myPid <= 0) return;
    kill(myPid, SIGTERM);
    int status = 0;
    waitpid(myPid, &status, 0);
  }

  CXvfb(const CXvfb&) = delete;
  CXvfb& operator=(const CXvfb&) = delete;

  static bool Installed() { return access("/usr/bin/Xvfb", X_OK) == 0; }
  // ":N" once the server listens; empty when it did not start.
  const std::string& Display() const { return myDisplay; }

  // Runs a shell command against this display; its exit code, -1 when it
  // did not exit normally.
  int Run(const std::string& command) const {
    const int status = std::system(("DISPLAY=" + myDisplay + " " + command).c_str());
    return (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t myPid = -1;
  std::string myDisplay;
};

}  // namespace testing
}  // namespace vorn

#endif
