// The line play.sh prints when there is no display, typed into an
// interactive bash on a pseudo-terminal, then Ctrl+C or Ctrl+Z, as a user at
// a terminal does. play.sh runs from a scratch copy whose install and build
// steps are stand-ins, on the built program.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/tempdir.h"
#include "support/xvfb.h"

using vorn::testing::CTempDir;
using vorn::testing::CXvfb;
using vorn::testing::HaveProgram;
using vorn::testing::ReadFile;
using vorn::testing::SleepMs;
using vorn::testing::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void Script(const std::string& name, const std::string& body) {
  WriteFile(name, "#!/bin/sh\n" + body);
  chmod(name.c_str(), 0755);
}

// A process of a session, from /proc/PID/stat: after the command name come
// state, parent, process group and session.
struct Member {
  pid_t pid;
  pid_t group;
  std::string name;
  char state;
};

std::vector<Member> SessionMembers(pid_t session) {
  std::vector<Member> members;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return members;
  while (struct dirent* entry = readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t open = stat.find(" (");
    const size_t end = stat.rfind(") ");
    if (open == std::string::npos || end == std::string::npos || end < open) continue;
    char state = 0;
    int parent = 0, group = 0, sid = 0;
    if (std::sscanf(stat.c_str() + end + 2, "%c %d %d %d", &state, &parent, &group, &sid) == 4 && sid == session &&
        state != 'Z') {
      members.push_back({pid, group, stat.substr(open + 2, end - open - 2), state});
    }
  }
  closedir(proc);
  return members;
}

// Waits, not timings: a whole case takes under a second here (0.3 to 0.5 s
// measured), so these only bound a run on a loaded machine that went wrong.
const int WINDOW_MS = 60000;  // the game's start on a fresh Xvfb
const int END_MS = 30000;     // a quit, a shell's answer, Xvfb's end after the game

class PlayAtATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"xvfb-run", "Xvfb", "xauth", "bash"}) {
      if (!HaveProgram(tool)) GTEST_SKIP() << tool << " is not installed (tools/install-deps.sh --tests)";
    }
    ASSERT_EQ(0, mkdir("tools", 0755));
    ASSERT_EQ(0, mkdir("bin", 0755));
    ASSERT_EQ(0, mkdir("build", 0755));
    WriteFile("play.sh", ReadFile(VORN_SOURCE_DIR "/play.sh"));
    ASSERT_EQ(0, chmod("play.sh", 0755));
    Script("tools/install-deps.sh", "exit 0\n");  // nothing missing
    Script("bin/cmake", "exit 0\n");              // the build is made
    ASSERT_EQ(0, symlink(VORN_PROGRAM, "build/gorblin"));
    ASSERT_EQ(0, symlink(VORN_SOURCE_DIR "/data", "data"));
    WriteFile("autoexec.txt", ReadFile(VORN_SOURCE_DIR "/autoexec.txt"));
    // Under the leak checker: libX11 keeps two small strings of its locale
    // set-up for the life of the process; nothing else is let through.
    WriteFile("lsan.supp", "leak:libX11.so\n");
  }

  void TearDown() override {
    // What is left: TERM first (and CONT, for a stopped job), so that an
    // Xvfb removes its lock file.
    if (myShell > 0) {
      for (const Member& m : SessionMembers(myShell)) {
        kill(m.pid, SIGTERM);
        kill(m.pid, SIGCONT);
      }
      for (int t = 0; t < 3000 && !SessionMembers(myShell).empty(); t += 100) SleepMs(100);
      for (const Member& m : SessionMembers(myShell)) kill(m.pid, SIGKILL);
      int status = 0;
      waitpid(myShell, &status, 0);
    }
    if (myTerminal >= 0) close(myTerminal);
  }

  // What play.sh says to run, without a display.
  std::string Hint() {
    const int status = std::system(
        "env -u DISPLAY -u SDL_VIDEODRIVER PATH=\"$PWD/bin:$PATH\" ./play.sh >hint.out 2>hint.err");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string err = ReadFile("hint.err");
    const std::string lead = "play.sh: no display (DISPLAY is not set); to play without one, run: ";
    EXPECT_EQ(0u, err.find(lead)) << err;
    if (err.find(lead) != 0 || err.empty() || err.back() != '\n') return "";
    return err.substr(lead.size(), err.size() - lead.size() - 1);
  }

  // An interactive bash on a terminal of its own, in this folder.
  void StartShell() {
    myTerminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(myTerminal, 0);
    ASSERT_EQ(0, grantpt(myTerminal));
    ASSERT_EQ(0, unlockpt(myTerminal));
    const std::string side = ptsname(myTerminal);
    const char* inherited = getenv("PATH");
    const std::string path = myDir.Path() + "/bin:" + (inherited ? inherited : "/usr/bin:/bin");
    const std::string leaks = "suppressions=" + myDir.File("lsan.supp") + ":print_suppressions=0";
    myShell = fork();
    ASSERT_GE(myShell, 0);
    if (myShell == 0) {
      setsid();
      const int tty = open(side.c_str(), O_RDWR);  // becomes the session's terminal
      if (tty < 0) _exit(127);
      dup2(tty, 0);
      dup2(tty, 1);
      dup2(tty, 2);
      if (tty > 2) close(tty);
      close(myTerminal);
      unsetenv("DISPLAY");
      unsetenv("SDL_VIDEODRIVER");
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("PATH", path.c_str(), 1);
      setenv("LSAN_OPTIONS", leaks.c_str(), 1);
      setenv("TERM", "dumb", 1);
      setenv("HISTFILE", "/dev/null", 1);
      execlp("bash", "bash", "--norc", "--noprofile", "-i", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(static_cast<ssize_t>(keys.size()), write(myTerminal, keys.data(), keys.size()));
  }

  // Reads what the terminal shows, for up to `ms`.
  void Drain(int ms) {
    struct pollfd p = {myTerminal, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(myTerminal, buffer, sizeof(buffer));
    if (n > 0) myScreen.append(buffer, static_cast<size_t>(n));
    if (n <= 0) SleepMs(ms);
  }

  bool WaitForLog(const std::string& part) {
    for (int t = 0; t < WINDOW_MS; t += 100) {
      if (Has(ReadFile("log.txt"), part)) return true;
      Drain(100);
    }
    return false;
  }

  bool WaitForScreen(const std::string& part) {
    for (int t = 0; t < END_MS; t += 100) {
      if (Has(myScreen, part)) return true;
      Drain(100);
    }
    return false;
  }

  // The status of the shell's last job, as `echo $?` prints it, once the
  // game has ended; -1 when the shell does not answer.
  int LastStatus() {
    const std::string answer = Answer("$?");
    return answer.empty() ? -1 : std::atoi(answer.c_str());
  }

  // What the shell prints for `expression` (numbers and spaces, as
  // "${PIPESTATUS[*]}" gives them), once the game has ended; "" when the
  // shell does not answer.
  std::string Answer(const std::string& expression) {
    for (int t = 0; t < END_MS && GameGroup(0) > 0; t += 100) Drain(100);
    const size_t from = myScreen.size();
    Type("echo \"status:" + expression + ".\"\r");  // its echo shows the expression itself
    for (int t = 0; t < END_MS; t += 100) {
      for (size_t at = myScreen.find("status:", from); at != std::string::npos;
           at = myScreen.find("status:", at + 1)) {
        const size_t digits = at + 7;
        const size_t end = myScreen.find_first_not_of("0123456789 ", digits);
        if (end != std::string::npos && end > digits && myScreen[end] == '.') {
          return myScreen.substr(digits, end - digits);
        }
      }
      Drain(100);
    }
    return "";
  }

  // The game's process group, waiting up to `ms` for the game to run; -1
  // when it does not.
  pid_t GameGroup(int ms = END_MS) {
    for (int t = 0;; t += 100) {
      for (const Member& m : SessionMembers(myShell)) {
        if (m.name == "gorblin") return m.group;
      }
      if (t >= ms) return -1;
      Drain(100);
    }
  }

  // Everything the shell started that still runs: the line's job.
  std::vector<Member> Job() {
    std::vector<Member> job;
    for (const Member& m : SessionMembers(myShell)) {
      if (m.pid != myShell) job.push_back(m);
    }
    return job;
  }

  // Whether the job holds the game and Xvfb and all of it is stopped (or,
  // for `stopped` false, none of it is).
  bool JobIs(bool stopped) {
    bool game = false, server = false;
    for (const Member& m : Job()) {
      if ((m.state == 'T') != stopped) return false;
      game = game || m.name == "gorblin";
      server = server || m.name == "Xvfb";
    }
    return game && server;
  }

  // What the job is, for a failure's message.
  std::string Show() {
    std::string text = "terminal's group " + std::to_string(tcgetpgrp(myTerminal)) + ";";
    for (const Member& m : Job()) {
      text += " " + m.name + " " + std::to_string(m.pid) + "/" + std::to_string(m.group) + " " + m.state + ";";
    }
    return text + "\n" + myScreen;
  }

  bool WaitUntil(const std::function<bool()>& done) {
    for (int t = 0; t < END_MS; t += 100) {
      if (done()) return true;
      Drain(100);
    }
    return done();
  }

  // Ends the shell; then whether everything it started (Xvfb, the game)
  // ended too.
  bool SessionEnds() {
    Type("exit\r");
    int status = 0;
    for (int t = 0; t < END_MS && waitpid(myShell, &status, WNOHANG) == 0; t += 100) Drain(100);
    for (int t = 0; t < END_MS; t += 100) {
      if (SessionMembers(myShell).empty()) return true;
      Drain(100);
    }
    return false;
  }

  CTempDir myDir;
  int myTerminal = -1;
  pid_t myShell = 0;
  std::string myScreen;
};

// Ctrl+C reaches the game alone: it quits as `quit` does, with status 0, and
// xvfb-run then ends its Xvfb, which the game's connection outlived.
TEST_F(PlayAtATerminal, CtrlCEndsTheGameWithStatus0BeforeItsServer) {
  const std::string line = Hint();
  ASSERT_EQ(0u, line.find("xvfb-run ")) << line;
  StartShell();
  Type(line + "\r");
  ASSERT_TRUE(WaitForLog("New window created succesfully")) << myScreen;
  Type("\x03");
  EXPECT_EQ(0, LastStatus()) << myScreen;
  const std::string log = ReadFile("log.txt");
  EXPECT_TRUE(Has(log, "Quit requested by SIGINT")) << log;
  EXPECT_FALSE(Has(myScreen, "XIO")) << myScreen;
  EXPECT_TRUE(SessionEnds()) << myScreen;
}

// Ctrl+Z stops the whole job, as the shell reports; fg goes on with it, the
// game has the terminal again, and Ctrl+C then ends it.
TEST_F(PlayAtATerminal, CtrlZStopsTheJobAndFgGoesOn) {
  const std::string line = Hint();
  ASSERT_FALSE(line.empty());
  StartShell();
  Type(line + "\r");
  ASSERT_TRUE(WaitForLog("New window created succesfully")) << myScreen;
  const pid_t game = GameGroup();
  ASSERT_GT(game, 0);
  Type("\x1a");
  ASSERT_TRUE(WaitForScreen("Stopped")) << myScreen;
  Type("fg\r");
  for (int t = 0; t < END_MS && tcgetpgrp(myTerminal) != game; t += 100) Drain(100);
  ASSERT_EQ(game, tcgetpgrp(myTerminal)) << myScreen;
  Type("\x03");
  EXPECT_EQ(0, LastStatus()) << myScreen;
  EXPECT_TRUE(Has(ReadFile("log.txt"), "Quit requested by SIGINT"));
  EXPECT_FALSE(Has(myScreen, "XIO")) << myScreen;
  EXPECT_TRUE(SessionEnds()) << myScreen;
}

// Every Ctrl+Z stops the whole job (Xvfb, xvfb-run, play.sh and the game)
// and gives the shell its terminal back; every fg goes on with all of it,
// the game holding the terminal again. After the third, Ctrl+C ends the game
// as `quit` does and Xvfb after it.
TEST_F(PlayAtATerminal, EveryCtrlZStopsTheWholeJobAndEveryFgGoesOn) {
  const std::string line = Hint();
  ASSERT_FALSE(line.empty());
  StartShell();
  Type(line + "\r");
  ASSERT_TRUE(WaitForLog("New window created succesfully")) << myScreen;
  const pid_t game = GameGroup();
  ASSERT_GT(game, 0);
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("Ctrl+Z number " + std::to_string(round));
    Type("\x1a");
    // The shell has its terminal back and says so once more.
    ASSERT_TRUE(WaitUntil([&] {
      return tcgetpgrp(myTerminal) == myShell && JobIs(true) && Count(myScreen, "Stopped") == round;
    })) << Show();
    Type("fg\r");
    ASSERT_TRUE(WaitUntil([&] { return tcgetpgrp(myTerminal) == game && JobIs(false); })) << Show();
  }
  Type("\x03");
  EXPECT_EQ(0, LastStatus()) << myScreen;
  EXPECT_TRUE(Has(ReadFile("log.txt"), "Quit requested by SIGINT")) << ReadFile("log.txt");
  EXPECT_FALSE(Has(myScreen, "no such job")) << myScreen;
  EXPECT_TRUE(WaitUntil([&] { return Job().empty(); })) << Show();
  EXPECT_TRUE(SessionEnds()) << myScreen;
}

// A line piped into tee: Ctrl+C reaches the game alone, which quits with
// status 0 into a pipe that is still open; tee ends when the game's output
// does, with status 0 too, and so does Xvfb. The same for play.sh on a
// display of its own.
TEST_F(PlayAtATerminal, CtrlCOnALinePipedIntoTeeEndsTheGameWithStatus0) {
  const std::string hint = Hint();
  ASSERT_FALSE(hint.empty());
  CXvfb server(800, 600);
  ASSERT_TRUE(server.Start()) << server.Why();
  struct Case {
    const char* name;
    std::string line;
  };
  const Case cases[] = {{"the printed line", hint + " 2>&1 | tee tee.txt"},
                        {"a display of its own", "DISPLAY=" + server.Display() + " ./play.sh 2>&1 | tee tee.txt"}};
  StartShell();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink("log.txt");
    Type(c.line + "\r");
    ASSERT_TRUE(WaitForLog("New window created succesfully")) << myScreen;
    const pid_t game = GameGroup();
    ASSERT_GT(game, 0);
    ASSERT_TRUE(WaitUntil([&] { return tcgetpgrp(myTerminal) == game; })) << Show();
    Type("\x03");
    EXPECT_EQ("0 0", Answer("${PIPESTATUS[*]}")) << myScreen;
    EXPECT_TRUE(Has(ReadFile("log.txt"), "Quit requested by SIGINT")) << ReadFile("log.txt");
    EXPECT_FALSE(Has(myScreen, "XIO")) << myScreen;
    EXPECT_TRUE(WaitUntil([&] { return Job().empty(); })) << Show();
  }
  EXPECT_TRUE(SessionEnds()) << myScreen;
}

}  // namespace
