// The developer console over the game: the game hears every left click, also
// those that give the console's input line the keys or press its close
// button; a click outside the console gives the keys back to their bindings.

#include <gtest/gtest.h>

#include <string>

#include "gamesession.h"
#include "gorblin/game/cgamescreen.h"
#include "vorn/inputdevice/keynames.h"
#include "vorn/tasks/task_debug/cconsolewindow.h"
#include "vorn/tasks/task_debug/ctaskdebug.h"
#include "vorn/ui/cbuttonwidget.h"
#include "vorn/ui/ctextinputwidget.h"
#include "vorn/ui/cwindowwidget.h"
#include "vorn/ui/uistate.h"

namespace {

using game_test::CGameSession;
using game_test::CLineRecorderTask;
using vorn::CGameScreen;
using vorn::CGorblinTask;

vorn::CTaskTypeRegistrar<CLineRecorderTask> theRecorderType("linerecorder");

// The game with the console's lines of the README.
std::string ConsoleScript() {
  return game_test::RecordingScript() +
         "starttask( \"keyboard\", \"keyboard\", 10 )\n"
         "starttask( \"ui\", \"ui\", 30 )\n"
         "starttask( \"debug\", \"debug\", 40 )\n"
         "keyboard::bind( \"f1\", \"debug::ToggleConsole\" )\n";
}

class ConsoleOverTheGame {
 public:
  ConsoleOverTheGame() : session(ConsoleScript()) {}

  vorn::CTaskDebug* Debug() const {
    return dynamic_cast<vorn::CTaskDebug*>(vorn::CTaskFactory::GetSingletonPtr()->FindTask("debug"));
  }
  vorn::ui::CWindowWidget* Window() const {
    vorn::CConsoleWindow* console = Debug() ? Debug()->GetConsoleWindow() : nullptr;
    return console ? console->GetWindow() : nullptr;
  }
  vorn::ui::CWidget* Input() const { return Window() ? Window()->FindWidget("Dev-tool: input") : nullptr; }
  void F1() {
    const int key = vorn::NameToKey("f1");
    vorn::CEventManager::GetSingletonPtr()->OnKeyDown(key, 0);
    vorn::CEventManager::GetSingletonPtr()->OnKeyUp(key, 0);
    session.Pass();
  }
  void ClickAt(const vorn::CRect& r) { session.Click(r.x + r.w / 2, r.y + r.h / 2); }
  int State() const { return session.Game()->IsShowingScreen() ? session.Game()->GetScreen()->GetState() : -1; }

  vorn::testing::CTempDir dir;
  CGameSession session;
};

TEST(ConsoleClickTest, TheClicksOnTheConsoleReachTheGame) {
  ConsoleOverTheGame c;
  CGorblinTask* game = c.session.Game();
  ASSERT_NE(nullptr, game);
  c.session.Pass();
  c.F1();
  ASSERT_NE(nullptr, c.Input()) << "F1 opened the console";
  EXPECT_EQ(CGameScreen::STATE_TITLE, c.State());

  // The click on the input line gives it the keys, and shows the help.
  c.ClickAt(c.Input()->GetRect());
  EXPECT_TRUE(vorn::ui::HasKeyboardFocus(c.Input()));
  EXPECT_EQ(CGameScreen::STATE_WAITING, c.State()) << "the title did not hear the click";
  c.F1();
  EXPECT_NE(nullptr, c.Input()) << "F1 went to its binding while the input line had the keys";

  // A click outside the console gives the keys back, and starts a game.
  c.session.Click(600, 450);
  EXPECT_TRUE(vorn::ui::HasKeyboardFocus(nullptr));
  EXPECT_EQ(-1, c.State()) << "the help did not hear the click";
  c.F1();
  EXPECT_EQ(nullptr, c.Window()) << "F1 is bound again";

  // On the game-over screen the input line's click starts a game, and so
  // does the close button's.
  for (const char* what : {"input line", "close button"}) {
    SCOPED_TRACE(what);
    game->GameOver();
    if (c.Window() == nullptr) c.F1();
    ASSERT_NE(nullptr, c.Window());
    ASSERT_EQ(CGameScreen::STATE_WAITING, c.State());
    c.ClickAt(std::string(what) == "input line" ? c.Input()->GetRect() : c.Window()->GetCloseButton()->GetRect());
    EXPECT_EQ(-1, c.State()) << "the game-over screen did not hear the click";
  }
  EXPECT_EQ(nullptr, c.Window()) << "the close button closed the console";
}

}  // namespace
