#ifndef VORN_TESTS_SUPPORT_XVFB_H
#define VORN_TESTS_SUPPORT_XVFB_H

// Real-window tests: a private X server (Xvfb) on a free display number,
// the program started on it with SDL's x11 driver, xdotool to drive it and
// ImageMagick's import to capture the screen. Everything started here is
// ended by its process id.
//
//   CXvfb x(800, 600);
//   if (!x.Start()) GTEST_SKIP() << x.Why();
//   pid_t p = x.Launch(VORN_PROGRAM, folder);
//   x.WaitForWindow(); x.Capture("shot.png"); x.Stop(p);

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace vorn {
namespace testing {

inline bool HaveProgram(const std::string& name) {
  std::string cmd = "command -v " + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

inline void SleepMs(int ms) {
  struct timespec t;
  t.tv_sec = ms / 1000;
  t.tv_nsec = (ms % 1000) * 1000000L;
  nanosleep(&t, nullptr);
}

class CXvfb {
 public:
  CXvfb(int width, int height, int depth = 24) : myWidth(width), myHeight(height), myDepth(depth) {}
  ~CXvfb() { StopServer(); }
  CXvfb(const CXvfb&) = delete;
  CXvfb& operator=(const CXvfb&) = delete;

  // False (see Why) when Xvfb is missing or no server could be started.
  bool Start() {
    if (!HaveProgram("Xvfb")) {
      myWhy = "Xvfb is not installed (tools/install-deps.sh --tests installs it)";
      return false;
    }
    for (int n = 90 + static_cast<int>(getpid() % 200); n < 600; ++n) {
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
      if (access(lock.c_str(), F_OK) == 0 || access(sock.c_str(), F_OK) == 0) continue;
      myDisplay = ":" + std::to_string(n);
      std::string screen = std::to_string(myWidth) + "x" + std::to_string(myHeight) + "x" +
                           std::to_string(myDepth);
      myServer = Spawn({"Xvfb", myDisplay, "-screen", "0", screen, "-nolisten", "tcp"}, "", {});
      if (myServer <= 0) continue;
      for (int i = 0; i < 100; ++i) {
        if (access(sock.c_str(), F_OK) == 0) return true;
        int status = 0;
        if (waitpid(myServer, &status, WNOHANG) == myServer) break;  // taken meanwhile
        SleepMs(50);
      }
      StopServer();
    }
    myWhy = "no Xvfb server could be started";
    return false;
  }

  const std::string& Display() const { return myDisplay; }
  const std::string& Why() const { return myWhy; }

  // Starts the program in `folder` on this display with SDL's x11 driver.
  pid_t Launch(const std::string& program, const std::string& folder) {
    return Spawn({program}, folder, {"DISPLAY=" + myDisplay, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
  }

  // Runs a tool (xdotool, import, ...) on this display; its exit code.
  int Run(const std::string& commandLine) const {
    std::string cmd = "DISPLAY=" + myDisplay + " " + commandLine + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // What a tool run on this display prints.
  std::string Output(const std::string& commandLine) const {
    std::string cmd = "DISPLAY=" + myDisplay + " " + commandLine + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
  }

  // Waits until a window whose name matches `name` is mapped.
  bool WaitForWindow(const std::string& name, int timeoutMs = 10000) const {
    for (int t = 0; t < timeoutMs; t += 100) {
      if (Run("xdotool search --onlyvisible --name '" + name + "'") == 0) return true;
      SleepMs(100);
    }
    return false;
  }

  // Writes the whole X screen to a picture file (PNG by its name).
  bool Capture(const std::string& file) const { return Run("import -window root '" + file + "'") == 0; }

  // Ends a process started by Launch (or waits for it when it already quit);
  // its exit status, -1 when it had to be killed.
  static int Stop(pid_t pid, int graceMs = 3000) {
    if (pid <= 0) return -1;
    int status = 0;
    for (int t = 0; t < graceMs; t += 50) {
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      SleepMs(50);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }

 private:
  static pid_t Spawn(const std::vector<std::string>& args, const std::string& folder,
                     const std::vector<std::string>& env) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(127);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }

  void StopServer() {
    if (myServer <= 0) return;
    kill(myServer, SIGTERM);
    int status = 0;
    for (int t = 0; t < 2000; t += 50) {
      if (waitpid(myServer, &status, WNOHANG) == myServer) {
        myServer = 0;
        return;
      }
      SleepMs(50);
    }
    kill(myServer, SIGKILL);
    waitpid(myServer, &status, 0);
    myServer = 0;
  }

  int myWidth;
  int myHeight;
  int myDepth;
  pid_t myServer = 0;
  std::string myDisplay;
  std::string myWhy;
};

}  // namespace testing
}  // namespace vorn

#endif
