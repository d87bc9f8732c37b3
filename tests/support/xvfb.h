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
#include <poll.h>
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
  // Xvfb picks a free display number itself and reports it. It must not
  // reset when its last client goes: SDL opens and closes a connection to
  // probe the display before it opens the one it keeps, and a reset in
  // between takes the program's window with it.
  bool Start() {
    if (!HaveProgram("Xvfb")) {
      myWhy = "Xvfb is not installed (tools/install-deps.sh --tests installs it)";
      return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      myWhy = "no pipe for Xvfb";
      return false;
    }
    std::string screen =
        std::to_string(myWidth) + "x" + std::to_string(myHeight) + "x" + std::to_string(myDepth);
    myServer = fork();
    if (myServer == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    struct pollfd p = {fds[0], POLLIN, 0};
    for (int waited = 0; waited < 30000 && number.find('\n') == std::string::npos; waited += 100) {
      if (poll(&p, 1, 100) <= 0) continue;
      char c[16];
      ssize_t n = read(fds[0], c, sizeof(c));
      if (n <= 0) break;
      number.append(c, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (myServer <= 0 || number.empty() || number[0] < '0' || number[0] > '9') {
      StopServer();
      myWhy = "no Xvfb server could be started";
      return false;
    }
    myDisplay = ":" + std::to_string(std::atoi(number.c_str()));
    return true;
  }

  const std::string& Display() const { return myDisplay; }
  const std::string& Why() const { return myWhy; }

  // Starts the program in `folder` on this display with SDL's x11 driver;
  // its error output goes to "stderr.txt" there.
  pid_t Launch(const std::string& program, const std::string& folder) {
    return Spawn({program}, folder, {"DISPLAY=" + myDisplay, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                 "stderr.txt");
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

  // Where the visible window whose name matches `name` is, from xdotool's
  // geometry; every field is -1 when there is no such window.
  struct Geometry {
    int x, y, width, height;
    std::string text;  // what xdotool printed
  };
  Geometry WindowGeometry(const std::string& name) const {
    Geometry g{-1, -1, -1, -1,
               Output("xdotool search --onlyvisible --name '" + name + "' getwindowgeometry --shell")};
    auto field = [&g](const std::string& key) {
      size_t at = g.text.find(key + "=");
      return at == std::string::npos ? -1 : std::atoi(g.text.c_str() + at + key.size() + 1);
    };
    g.x = field("X");
    g.y = field("Y");
    g.width = field("WIDTH");
    g.height = field("HEIGHT");
    return g;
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
                     const std::vector<std::string>& env, const std::string& errors) {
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
    if (!errors.empty()) {
      int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) dup2(fd, 2);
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
