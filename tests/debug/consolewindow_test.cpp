// The console window driven by key and mouse events through the input
// event hub: typing, Enter, the history, closing and reopening, and typed
// lines that end the widgets or the task they were typed into.

#include "debugfixture.h"
#include "vorn/ui/cbuttonwidget.h"
#include "vorn/ui/cwindowwidget.h"

namespace vorn {
namespace testing {
namespace {

// The window spans x 10 to 410 and y 10 to 210. The console fills the client area from (12, 32),
// 156 high, and the input line takes the last 20 pixels, from y 188 to 208.
TEST_F(CDebugTaskTest, TheConsoleWindowIsBuiltAsLaidOut) {
  myTask->ToggleConsole();
  ASSERT_NE(nullptr, Window());
  ui::CWindowWidget* window = Window()->GetWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(ui::CDesktopWidget::GetSingletonPtr(), window->GetParent());
  EXPECT_EQ("Dev-tool", window->GetName());
  EXPECT_EQ(CRect(10, 10, 400, 200), window->GetRect());
  ui::CWidget* console = window->FindWidget("Dev-tool: console");
  ASSERT_NE(nullptr, console);
  EXPECT_EQ(CRect(12, 32, 396, 156), console->GetRect()) << "the client area less the input line";
  EXPECT_EQ("Dev-tool: input", Input()->GetName());
  EXPECT_EQ(CRect(12, 188, 396, 20), Input()->GetRect()) << "at the bottom of the client area";

  myTask->ToggleConsole();
  // The console window object stays, and only its widget goes, so Window() may still be
  // dereferenced.
  EXPECT_EQ(nullptr, Window()->GetWindow());
  EXPECT_EQ(nullptr, ui::CDesktopWidget::GetSingletonPtr()->FindWidget("Dev-tool"));
}

TEST_F(CDebugTaskTest, ATypedLineRunsInTheBasicConsoleAtTheNextUpdate) {
  OpenConsole();
  CLogLines log;
  Type("probe( 7 )");
  EXPECT_EQ("probe( 7 )", Input()->GetText());
  Key(KEY_RETURN, '\r');
  EXPECT_EQ("", Input()->GetText()) << "the input line is emptied";
  // Enter only queues the line.
  EXPECT_EQ(0, myProbe.calls) << "not inside the text input's signal";
  myTask->Update();
  EXPECT_EQ(1, myProbe.calls);
  EXPECT_EQ(1, log.CountOf("probe( 7 )")) << "echoed into the log";
  EXPECT_EQ(1, log.CountOf("probed")) << "with its result";
  myTask->Update();
  EXPECT_EQ(1, myProbe.calls) << "a line runs once";
  // The history keeps the line as typed, without the newline the log echo adds.
  EXPECT_EQ(std::vector<std::string>{"probe( 7 )"}, Window()->GetHistory());
}

TEST_F(CDebugTaskTest, LinesTypedBeforeAnUpdateRunInTheirOrder) {
  OpenConsole();
  CLogLines log;
  TypeLine("probe( 1 )");
  TypeLine("probe( 2 )");
  myTask->Update();
  EXPECT_EQ(2, myProbe.calls);
  std::vector<std::string> echoed;
  for (const auto& l : log.lines)
    if (l.first.rfind("probe(", 0) == 0) echoed.push_back(l.first);
  // The log echo ends each line with "\n". The rfind at 0 keeps only lines that begin with
  // "probe(".
  EXPECT_EQ((std::vector<std::string>{"probe( 1 )\n", "probe( 2 )\n"}), echoed);
}

// Lines typed first, then the arrow keys (U up, D down, a letter typed);
// what the input line shows afterwards.
TEST_F(CDebugTaskTest, TheArrowKeysWalkTheHistory) {
  // After Enter, the position sits past the newest entry. With a half-typed line, the first up
  // shows the newest entry instead, and down brings the typed text back.
  const struct {
    const char* what;
    std::vector<std::string> lines;
    const char* keys;
    const char* shown;
  } cases[] = {
      {"up with an empty history does nothing", {}, "U", ""},
      {"nor does down", {}, "D", ""},
      {"up and down again on nothing", {}, "UUDD", ""},
      {"one entry: up shows it", {"a"}, "U", "a"},
      {"and stays on it", {"a"}, "UUU", "a"},
      {"two entries: the first up shows the older one", {"a", "b"}, "U", "a"},
      {"down at position 0 shows the newest", {"a", "b"}, "D", "b"},
      {"down after up comes back to the newest", {"a", "b"}, "UD", "b"},
      {"up stops at the oldest", {"a", "b", "c"}, "UUUUU", "a"},
      {"down stops at the newest", {"a", "b", "c"}, "UUDDDD", "c"},
      {"a half-typed line is kept", {"a", "b"}, "xU", "b"},
      {"and reached again with down", {"a", "b"}, "xUD", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Closing, Exit and Init give each case a fresh task with an empty history.
    if (Window() != nullptr && Window()->GetWindow() != nullptr) myTask->ToggleConsole();
    myTask->Exit();
    ASSERT_TRUE(myTask->Init());
    OpenConsole();
    for (const std::string& line : c.lines) TypeLine(line);
    // Any character other than U or D is typed into the input line.
    for (const char* k = c.keys; *k; ++k) {
      if (*k == 'U')
        Key(KEY_UP);
      else if (*k == 'D')
        Key(KEY_DOWN);
      else
        Type(std::string(1, *k));
    }
    EXPECT_EQ(c.shown, Input()->GetText());
  }
}

TEST_F(CDebugTaskTest, TheCloseButtonClosesAndToggleConsoleRebuildsWithTheHistory) {
  OpenConsole();
  TypeLine("probe( 1 )");
  myTask->Update();
  ui::CWindowWidget* window = Window()->GetWindow();
  Click(window->GetCloseButton()->GetRect());
  // The click only requests the close.
  EXPECT_TRUE(window->IsCloseRequested());
  myTask->Update();
  EXPECT_EQ(nullptr, Window()->GetWindow()) << "closed by the next update";
  EXPECT_EQ(nullptr, Input());
  EXPECT_EQ(nullptr, ui::CDesktopWidget::GetSingletonPtr()->FindWidget("Dev-tool"));
  // An update with no window open must do nothing.
  myTask->Update();

  OpenConsole();
  EXPECT_FALSE(Window()->GetWindow()->IsCloseRequested());
  // The history lives in the console window object, not in the widget, so the rebuilt window
  // recalls it.
  Key(KEY_UP);
  EXPECT_EQ("probe( 1 )", Input()->GetText()) << "the history survived";
  Key(KEY_RETURN, '\r');
  myTask->Update();
  // The recalled line runs again, after the first run.
  EXPECT_EQ(2, myProbe.calls);
}

TEST_F(CDebugTaskTest, StoppingTheUiTaskFromTheConsoleLeavesNoDanglingWindow) {
  OpenConsole();
  TypeLine("stoptask( \"ui\" )");
  TypeLine("probe( 1 )");
  myTask->Update();
  EXPECT_TRUE(CTaskFactory::GetSingletonPtr()->FindTask("ui")->IsDead());
  EXPECT_EQ(nullptr, Window()->GetWindow()) << "the desktop took the window with it";
  EXPECT_EQ(nullptr, Input());
  EXPECT_EQ(1, myProbe.calls) << "the next line still ran";
  myTask->Update();
  // Must be harmless while there is no input line.
  Key(KEY_UP);  // no input line to show it in

  myTask->ToggleConsole();
  ASSERT_NE(nullptr, Window()->GetWindow()) << "toggling builds a new window";
  myTask->ToggleConsole();
  EXPECT_EQ(nullptr, Window()->GetWindow());
}

TEST_F(CDebugTaskTest, StoppingTheDebugTaskFromItsConsoleEndsTheRest) {
  OpenConsole();
  TypeLine("stoptask( \"debug\" )");
  TypeLine("probe( 1 )");
  myTask->Update();
  EXPECT_TRUE(myTask->IsDead());
  EXPECT_EQ(nullptr, myTask->GetConsoleWindow());
  EXPECT_EQ(nullptr, ui::CDesktopWidget::GetSingletonPtr()->FindWidget("Dev-tool"));
  // The debug task's own window is removed along with it.
  EXPECT_EQ(0, myProbe.calls) << "lines after the one that ended the task are dropped";
}

TEST_F(CDebugTaskTest, TheCommandOpensAndClosesTheWindowFromABoundKeyOrTheConsole) {
  Basic()->Execute("debug::ToggleConsole");
  ASSERT_NE(nullptr, Window());
  EXPECT_NE(nullptr, Window()->GetWindow());
  // Extra arguments do not make the command toggle twice or fail.
  Basic()->Execute("debug::ToggleConsole( 1, \"ignored\" )");
  EXPECT_EQ(nullptr, Window()->GetWindow());
  // Typed into the window itself: runs after the key event, then closes it.
  OpenConsole();
  TypeLine("debug::ToggleConsole");
  // Like any typed line, it waits for the next update instead of closing the window inside the key
  // event.
  EXPECT_NE(nullptr, Window()->GetWindow());
  myTask->Update();
  EXPECT_EQ(nullptr, Window()->GetWindow());
}

}  // namespace
}  // namespace testing
}  // namespace vorn
