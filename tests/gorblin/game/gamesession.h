#ifndef TESTS_GORBLIN_GAME_GAMESESSION_H
#define TESTS_GORBLIN_GAME_GAMESESSION_H

// Runs the program in-process: a start-up script through the basic console,
// main-loop passes on a manual clock, mouse input through the event hub.
// The session works in a scratch folder that links to the game's data.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "gorblin/game/cgametask.h"
#include "gorblin/game/cgorblintask.h"
#include "support/manualtimesource.h"
#include "support/tempdir.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/utils/logger/clogger.h"

namespace game_test {

// The shipped start-up script.
inline std::string ShippedScript() {
  return vorn::testing::ReadFile(std::string(VORN_SOURCE_DIR) + "/autoexec.txt");
}

// Collects the log lines written while it exists.
class CLogLines : public vorn::ILogListener {
 public:
  CLogLines() { vorn::GetLogger()->AddListener(this); }
  ~CLogLines() override { vorn::GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int) override { lines.push_back(line); }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }
  void Clear() { lines.clear(); }
  std::vector<std::string> lines;
};

// Lines sent to the task it was started as (the sound lines, started as
// "Audio"), so that tests can hear what the game plays.
class CLineRecorderTask : public vorn::CTask {
 public:
  void Update() override {}
  bool ExecuteCommand(const std::string& line) override {
    Lines().push_back(line);
    return true;
  }
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> theLines;
    return theLines;
  }
};

// The game's script with the sounds going to the recorder.
inline std::string RecordingScript() {
  return "taskload( \"sdl\" )\n"
         "starttask( \"window\", \"window\", 1000, 800, 600, 32, 0, 0, \"Gorblin\" )\n"
         "starttask( \"event\", \"event\", 5 )\n"
         "starttask( \"linerecorder\", \"Audio\", 50 )\n"
         "starttask( \"gfx\", \"gfx\", 100 )\n"
         "starttask( \"game\", \"game\", 20 )\n";
}

class CGameSession {
 public:
  explicit CGameSession(const std::string& script, unsigned int (*seed)() = nullptr)
      : myClock(new vorn::testing::CManualTime(ClockStart())) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    vorn::CPhysicsWorld::SetSeedSource(seed);
    std::string data = std::string(VORN_SOURCE_DIR) + "/data";
    EXPECT_EQ(0, symlink(data.c_str(), "data"));
    vorn::testing::WriteFile("autoexec.txt", script);
    CLineRecorderTask::Lines().clear();
    Basic()->ExecuteFile("autoexec.txt");
  }
  ~CGameSession() {
    Quit();
    // Timers based on others never see the clock go back.
    ClockStart() = Clock()->Now() + 1000;
    vorn::CPhysicsWorld::SetSeedSource(nullptr);
  }
  CGameSession(const CGameSession&) = delete;
  CGameSession& operator=(const CGameSession&) = delete;

  static vorn::CAppConsole* Basic() {
    return vorn::CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
  }
  vorn::testing::CManualTimeSource* Clock() { return myClock->operator->(); }

  vorn::CGameTask* Task() const {
    return dynamic_cast<vorn::CGameTask*>(vorn::CTaskFactory::GetSingletonPtr()->FindTask("game"));
  }
  vorn::CGorblinTask* Game() const { return Task() ? Task()->GetGame() : nullptr; }

  // One main-loop pass, after the clock moved on by ms.
  bool Pass(vorn::types::ticks ms = 8) {
    Clock()->Advance(ms);
    return vorn::CTaskManager::GetSingletonPtr()->RunOnce();
  }
  // Passes until ms have gone by or the condition holds.
  template <class Condition>
  bool RunUntil(vorn::types::ticks ms, Condition done, vorn::types::ticks step = 8) {
    for (vorn::types::ticks t = 0; t < ms; t += step) {
      if (done()) return true;
      Pass(step);
    }
    return done();
  }
  void Run(vorn::types::ticks ms, vorn::types::ticks step = 8) {
    RunUntil(ms, [] { return false; }, step);
  }

  void MoveMouse(int x, int y) { vorn::CEventManager::GetSingletonPtr()->OnMouseMove(x, y); }
  void Press(int button) {
    vorn::CEventManager::GetSingletonPtr()->OnMouseButtonDown(button);
    vorn::CEventManager::GetSingletonPtr()->OnMouseButtonUp(button);
  }
  void Click(int x, int y, int button = 1) {
    MoveMouse(x, y);
    Press(button);
    Pass();
  }
  void Focus(bool gain) { vorn::CEventManager::GetSingletonPtr()->OnActive(gain); }

  // Ends the program as "quit" does and forgets every task, so that the next
  // session starts afresh.
  void Quit() {
    if (myQuit) return;
    myQuit = true;
    Basic()->Execute("quit");
    vorn::CTaskManager::GetSingletonPtr()->RunOnce();
    vorn::CTaskManager::GetSingletonPtr()->KillAllTasks();
    for (const char* name : {"window", "event", "Audio", "gfx", "game"}) {
      vorn::CTask* task = vorn::CTaskFactory::GetSingletonPtr()->FindTask(name);
      if (task) task->SetDead(true);
    }
    vorn::CTaskFactory::GetSingletonPtr()->DeleteDeadTasks();
    vorn::CTaskManager::Delete();
  }

 private:
  static vorn::types::ticks& ClockStart() {
    static vorn::types::ticks theStart = 100000;
    return theStart;
  }

  std::unique_ptr<vorn::testing::CManualTime> myClock;
  bool myQuit = false;
};

// A session in play: title and help clicked away, no kitten yet.
// A fixed world seed, for games that must play the same every run.
inline unsigned int Seed7() { return 7; }

struct Playing {
  vorn::testing::CTempDir dir;
  CGameSession session;
  vorn::CGorblinTask* game = nullptr;
  // The world's seed from `seed`, or from the time.
  explicit Playing(unsigned int (*seed)() = nullptr) : session(RecordingScript(), seed) {
    game = session.Game();
    session.Click(400, 300);
    session.Click(400, 300);
  }
};

}  // namespace game_test

#endif
