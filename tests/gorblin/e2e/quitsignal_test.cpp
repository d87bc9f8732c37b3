// Ctrl+C and SIGTERM end the shipped game as "quit" does, whenever they
// come: thirty games side by side, each signalled at its own moment of
// start-up or play, all end with status 0 and the quit in their log.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "support/tempdir.h"

namespace {

using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::WriteFile;

long long NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

struct CGame {
  std::string folder;
  int signal = 0;
  long long delayMs = 0;  // after the script has begun
  pid_t pid = -1;
  long long signalAt = -1;
  bool signalled = false;
  int status = -1;
  bool ended = false;
};

// Starts the program in its folder with the dummy drivers and the default
// dispositions (the test runner may have left signals ignored or blocked).
pid_t StartGame(const std::string& folder) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(folder.c_str()) != 0) _exit(126);
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    dup2(out, 1);
    dup2(out, 2);
  }
  execl(VORN_PROGRAM, VORN_PROGRAM, static_cast<char*>(nullptr));
  _exit(127);
}

// The script has begun once the window task logs: the program's own
// handler is in place by then.
bool ScriptBegun(const CGame& game) {
  return ReadFile(game.folder + "/log.txt").find("Initializing video") != std::string::npos;
}

TEST(QuitSignal, EveryGameEndsWithItsQuitWhateverTheMoment) {
  CTempDir dir;
  const std::string script = ReadFile(std::string(VORN_SOURCE_DIR) + "/autoexec.txt");
  ASSERT_FALSE(script.empty());
  std::vector<CGame> games(30);
  for (size_t i = 0; i < games.size(); ++i) {
    CGame& game = games[i];
    game.folder = dir.File("game" + std::to_string(i));
    ASSERT_EQ(0, mkdir(game.folder.c_str(), 0755));
    ASSERT_EQ(0, symlink((std::string(VORN_SOURCE_DIR) + "/data").c_str(), (game.folder + "/data").c_str()));
    WriteFile(game.folder + "/autoexec.txt", script);
    game.signal = i % 2 == 0 ? SIGINT : SIGTERM;
    // Spread over the start-up (the script's tasks starting) and play.
    game.delayMs = static_cast<long long>((i * 53) % 1500);
  }
  for (CGame& game : games) {
    game.pid = StartGame(game.folder);
    ASSERT_GT(game.pid, 0);
  }

  // Generous: thirty games share the machine.
  const long long deadline = NowMs() + 240000;
  size_t ended = 0;
  while (ended < games.size() && NowMs() < deadline) {
    for (CGame& game : games) {
      if (game.ended) continue;
      int status = 0;
      if (waitpid(game.pid, &status, WNOHANG) == game.pid) {
        game.status = status;
        game.ended = true;
        ++ended;
        continue;
      }
      if (game.signalled) continue;
      if (game.signalAt < 0 && ScriptBegun(game)) game.signalAt = NowMs() + game.delayMs;
      if (game.signalAt >= 0 && NowMs() >= game.signalAt) {
        kill(game.pid, game.signal);
        game.signalled = true;
      }
    }
    usleep(5000);
  }

  for (CGame& game : games) {
    SCOPED_TRACE(game.folder + (game.signal == SIGINT ? " SIGINT" : " SIGTERM") + " after " +
                 std::to_string(game.delayMs) + " ms");
    if (!game.ended) {
      kill(game.pid, SIGKILL);
      waitpid(game.pid, nullptr, 0);
      ADD_FAILURE() << "the game did not end";
      continue;
    }
    EXPECT_TRUE(game.signalled);
    ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
    EXPECT_EQ(0, WEXITSTATUS(game.status));
    const std::string log = ReadFile(game.folder + "/log.txt");
    const std::string line =
        std::string("( ) Quit requested by ") + (game.signal == SIGINT ? "SIGINT" : "SIGTERM") + "\n";
    EXPECT_NE(std::string::npos, log.find(line));
    EXPECT_EQ(std::string::npos, log.find("<!> ")) << log;
  }
}

}  // namespace
