// The debug task's own parts: the frame counter, its dragging, and the
// commands with their messages.

#include "debugfixture.h"
#include "support/manualtimesource.h"
#include "support/tempdir.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/gfx/gfx.h"
#include "vorn/inputdevice/cinputplayer.h"
#include "vorn/inputdevice/cinputrecorder.h"
#include "vorn/inputdevice/cmouse.h"
#include "vorn/tasks/task_debug/cdraggablesprite.h"
#include "vorn/utils/assert/cassert.h"

namespace vorn {
namespace testing {
namespace {

// The tests expect exactly one error-level log line with this text for each rejected BanAsserts
// call, so it has to match the task's message word for word.
const char* const theBanAssertsUsage =
    "BanAsserts - command, need atleast on parameter. 1 = ban assert dialog box, 0 = allow assert dialog box.";
// Apart from the command name, this text is the same as the playback usage below.
const char* const theRecordInputUsage =
    "RecordInput -command, requires atleast one parameter, the file recording is saved to.";
const char* const thePlaybackInputUsage =
    "PlaybackInput -command, requires atleast one parameter, the file recording is saved to.";

// The manual clock starts at 10000 ticks, and the counter shows a number only once 1000 have
// passed since its last FPS time. One update at 10000 and nine more of 111 reach 10999, so the
// text is still empty. One more of 1 makes eleven updates in that second, so Fps: 11 is shown. The
// three updates of 500, 499 and 1 then give Fps: 3, and a single frame of 2500 gives Fps: 1.
TEST(DebugFps, TheCounterShowsTheFramesOfEachFullSecond) {
  CManualTime time(10000);
  CTaskDebug task;
  ASSERT_TRUE(task.Init());
  CTextSprite* text = task.GetFpsText();
  ASSERT_NE(nullptr, text);
  // A lower Z is drawn in front: the text at -6 sits over its half-transparent backdrop at -5,
  // which has alpha 128.
  EXPECT_EQ(-6, text->GetZ()) << "in front of its backdrop";
  ASSERT_NE(nullptr, text->GetBackdrop());
  EXPECT_EQ(-5, text->GetBackdrop()->GetZ());
  EXPECT_EQ(128, text->GetBackdrop()->GetAlpha());
  const struct {
    types::ticks advance;
    int updates;
    const char* shown;
  } steps[] = {
      {0, 1, ""},            // first frame
      {111, 9, ""},          // 999 ms after the last FPS time: not yet
      {1, 1, "Fps: 11"},     // 1000 ms: the frames of that second
      {500, 1, "Fps: 11"},   //
      {499, 1, "Fps: 11"},   // 999 ms again
      {1, 1, "Fps: 3"},      //
      {2500, 1, "Fps: 1"},   // a slow frame
  };
  for (const auto& s : steps) {
    for (int i = 0; i < s.updates; ++i) {
      // Each of the row's updates first moves the clock by the row's advance, so 9 updates of 111
      // move it 999 in all before the text is checked.
      time->Advance(s.advance);
      task.Update();
    }
    EXPECT_EQ(s.shown, text->GetText()) << "after " << time->Now();
  }
  task.Exit();
  EXPECT_EQ(nullptr, task.GetFpsText());
  EXPECT_EQ(nullptr, task.GetFpsDisplay());
}

// Gives each drag test a 20 by 10 sprite at (100, 100) with Z -6 for a CDraggableSprite to wrap.
class CDragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMouse::GetSingletonPtr();  // hears the hub from now on
    myWrapped = new CSprite(Gfx::NewBuffer(20, 10));
    myWrapped->MoveTo(100, 100);
    myWrapped->SetZ(-6);
  }
  static CEventManager* Hub() { return CEventManager::GetSingletonPtr(); }
  // The fixture never frees this sprite: each test hands it to a CDraggableSprite, which deletes
  // it along with itself.
  CSprite* myWrapped = nullptr;
};

// The drag keeps the pointer's offset from the moment of the press. Pressed at (105, 103) on a
// sprite at (100, 100), the pointer at (305, 203) puts the sprite at (300, 200), and the pointer
// at (15, 13) puts it at (10, 10). Only the left button starts or ends a drag, and moves after the
// release leave the sprite where it is.
TEST_F(CDragTest, TheLeftButtonDragsTheWrappedSprite) {
  CDraggableSprite drag(myWrapped);
  // The draggable reports the wrapped sprite's rect and Z as its own.
  EXPECT_EQ(CRect(100, 100, 20, 10), drag.GetRect());
  EXPECT_EQ(-6, drag.GetZ());
  const struct {
    const char* what;
    char action;  // m move, d press, u release
    int a, b;     // position, or button
    int x, y;     // where the wrapped sprite is afterwards
    bool dragging;
  } steps[] = {
      {"onto the sprite", 'm', 105, 103, 100, 100, false},
      {"a right press does nothing", 'd', MOUSE_BUTTON_RIGHT, 0, 100, 100, false},
      {"nor does moving with it", 'm', 130, 140, 100, 100, false},
      {"back on the sprite", 'm', 105, 103, 100, 100, false},
      {"a left press takes it", 'd', MOUSE_BUTTON_LEFT, 0, 100, 100, true},
      {"it follows at the grab offset", 'm', 305, 203, 300, 200, true},
      {"also far outside its old place", 'm', 15, 13, 10, 10, true},
      {"the right release does not end it", 'u', MOUSE_BUTTON_RIGHT, 0, 10, 10, true},
      {"the left release does", 'u', MOUSE_BUTTON_LEFT, 0, 10, 10, false},
      {"it stays put", 'm', 400, 400, 10, 10, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Each row sends exactly one event straight into the event manager, which passes it on to its
    // mouse listeners.
    if (s.action == 'm') Hub()->OnMouseMove(s.a, s.b);
    if (s.action == 'd') Hub()->OnMouseButtonDown(s.a);
    if (s.action == 'u') Hub()->OnMouseButtonUp(s.a);
    EXPECT_EQ(s.x, myWrapped->GetX());
    EXPECT_EQ(s.y, myWrapped->GetY());
    EXPECT_EQ(s.dragging, drag.IsDragging());
  }
}

// No check follows the delete: the test passes when the later move and release do not reach the
// freed draggable or its sprite.
TEST_F(CDragTest, ADraggableGoneInTheMiddleOfADragIsForgotten) {
  CDraggableSprite* drag = new CDraggableSprite(myWrapped);
  Hub()->OnMouseMove(105, 105);
  Hub()->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
  ASSERT_TRUE(drag->IsDragging());
  delete drag;  // with the wrapped sprite
  Hub()->OnMouseMove(200, 200);
  Hub()->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
  SUCCEED() << "no call reached the deleted sprite";
}

// A draggable built without a sprite is disabled and reports a zero rect and Z. A left press given
// to it directly does not start a drag.
TEST(DebugDrag, AnEmptyDraggableAnswersForNothing) {
  CDraggableSprite empty;
  EXPECT_FALSE(empty.IsEnabled());
  EXPECT_EQ(CRect(0, 0, 0, 0), empty.GetRect());
  EXPECT_EQ(0, empty.GetZ());
  empty.OnMouseButtonDown(MOUSE_BUTTON_LEFT);
  EXPECT_FALSE(empty.IsDragging());
}

// Any number but zero bans, fractions and negatives included. Only the first parameter counts, so
// ( 0, 1 ) clears the switch. A quoted value, an empty list or no list at all logs the usage and
// leaves the switch at its before value.
TEST_F(CDebugTaskTest, BanAssertsSetsTheSwitchForAnyNumberButZero) {
  const struct {
    const char* line;
    bool before;
    bool after;
    bool usage;
  } cases[] = {
      {"BanAsserts( 1 )", false, true, false},
      {"BanAsserts( 0 )", true, false, false},
      {"BanAsserts( 0.5 )", false, true, false},
      {"BanAsserts( -2 )", false, true, false},
      {"BanAsserts( 0, 1 )", true, false, false},
      {"BanAsserts( \"1\" )", false, false, true},
      {"BanAsserts( \"yes\" )", true, true, true},
      {"BanAsserts()", false, false, true},
      {"BanAsserts", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CAssert::SetBanAll(c.before);
    CLogLines log;
    // ExecuteCommand returns true even for rejected parameters: only the log and the unchanged
    // switch show the error.
    EXPECT_TRUE(myTask->ExecuteCommand(c.line));
    EXPECT_EQ(c.after, CAssert::IsBanAll());
    EXPECT_EQ(c.usage ? 1 : 0, log.CountOf(theBanAssertsUsage, CLogger::LEVEL_ERROR));
  }
  // The ban switch is global, so it is cleared for the tests that follow.
  CAssert::SetBanAll(false);
}

// Bare, empty and number-only parameters are each refused with the command's usage line, and they
// start neither a recorder nor a player.
TEST_F(CDebugTaskTest, RecordingCommandsNeedAFileName) {
  CTempDir dir;
  const struct {
    const char* line;
    const char* usage;
  } cases[] = {
      {"RecordInput", theRecordInputUsage},
      {"RecordInput()", theRecordInputUsage},
      {"RecordInput( 3 )", theRecordInputUsage},
      {"PlaybackInput", thePlaybackInputUsage},
      {"PlaybackInput( 3 )", thePlaybackInputUsage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CLogLines log;
    EXPECT_TRUE(myTask->ExecuteCommand(c.line));
    EXPECT_EQ(1, log.CountOf(c.usage, CLogger::LEVEL_ERROR));
    EXPECT_EQ(nullptr, myTask->GetRecording()) << "nothing recorded or played";
  }
  // After Exit the commands are gone with the task's console: its lines
  // reach nothing.
  myTask->Exit();
  CLogLines log;
  EXPECT_TRUE(myTask->ExecuteCommand("RecordInput( \"rec.txt\" )"));
  EXPECT_EQ(nullptr, myTask->GetRecording());
  // No log line of any level is written, not even an error.
  EXPECT_TRUE(log.lines.empty());
}

// Each row runs one line on a freshly initialised task and checks every effect: the console
// window, the ban switch, the kind of recording and the error lines. ToggleConsole ignores its
// parameters. The recording commands accept extra parameters after the file name but refuse a file
// name in any other place.
TEST_F(CDebugTaskTest, EveryCommandWithGoodWrongAndMissingParameters) {
  CTempDir dir;
  // A small playback file in the recorder's line format, so that PlaybackInput has something to
  // open.
  WriteFile("play.txt", "5\n999999 mm 1 1\n");
  enum Recording { NONE, RECORDER, PLAYER };
  const struct {
    const char* line;
    bool consoleOpen;
    bool banned;
    Recording recording;
    const char* usage;  // the error line, or null
  } cases[] = {
      {"ToggleConsole", true, false, NONE, nullptr},
      {"ToggleConsole()", true, false, NONE, nullptr},
      {"ToggleConsole( \"x\", 2 )", true, false, NONE, nullptr},
      {"BanAsserts( 1 )", false, true, NONE, nullptr},
      {"BanAsserts( \"1\" )", false, false, NONE, theBanAssertsUsage},
      {"BanAsserts()", false, false, NONE, theBanAssertsUsage},
      {"BanAsserts", false, false, NONE, theBanAssertsUsage},
      {"RecordInput( \"rec.txt\" )", false, false, RECORDER, nullptr},
      {"RecordInput( \"rec.txt\", 3 )", false, false, RECORDER, nullptr},
      {"RecordInput( 3, \"rec.txt\" )", false, false, NONE, theRecordInputUsage},
      {"RecordInput()", false, false, NONE, theRecordInputUsage},
      {"RecordInput", false, false, NONE, theRecordInputUsage},
      {"PlaybackInput( \"play.txt\" )", false, false, PLAYER, nullptr},
      {"PlaybackInput( 3 )", false, false, NONE, thePlaybackInputUsage},
      {"PlaybackInput()", false, false, NONE, thePlaybackInputUsage},
      {"PlaybackInput", false, false, NONE, thePlaybackInputUsage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CAssert::SetBanAll(false);
    CLogLines log;
    EXPECT_TRUE(myTask->ExecuteCommand(c.line));
    // The console counts as open only when its window object exists and holds a window of its own.
    EXPECT_EQ(c.consoleOpen, Window() != nullptr && Window()->GetWindow() != nullptr);
    EXPECT_EQ(c.banned, CAssert::IsBanAll());
    IInputRecording* recording = myTask->GetRecording();
    // The casts tell a recorder from a player; a null recording fails both, as in the rejected
    // rows.
    EXPECT_EQ(c.recording == RECORDER, dynamic_cast<CInputRecorder*>(recording) != nullptr);
    EXPECT_EQ(c.recording == PLAYER, dynamic_cast<CInputPlayer*>(recording) != nullptr);
    EXPECT_EQ(c.usage != nullptr ? 1 : 0, log.CountAt(CLogger::LEVEL_ERROR));
    EXPECT_EQ(c.usage != nullptr ? 1 : 0, log.CountOf(c.usage != nullptr ? c.usage : "", CLogger::LEVEL_ERROR));
    // A fresh task for the next line.
    myTask->Exit();
    ASSERT_TRUE(myTask->Init());
  }
  CAssert::SetBanAll(false);
}

// A playback installs the recorded clock, so GetTicks reads 0 while the manual clock is at 4000.
// Starting a recording drops the player and puts the engine clock back. The move at 4100 is
// already the second line of rec.txt while recording goes on, and after Exit further moves add
// nothing.
TEST_F(CDebugTaskTest, ARecordingReplacesAPlaybackAndGivesTheClockBack) {
  CTempDir dir;
  WriteFile("play.txt", "5\n999999 mm 1 1\n");
  CManualTime time(4000);
  EXPECT_TRUE(myTask->ExecuteCommand("PlaybackInput( \"play.txt\" )"));
  ASSERT_NE(nullptr, dynamic_cast<CInputPlayer*>(myTask->GetRecording()));
  EXPECT_EQ(0u, GetTicks()) << "the recorded clock is installed";
  myTask->Update();

  EXPECT_TRUE(myTask->ExecuteCommand("RecordInput( \"rec.txt\" )"));
  ASSERT_NE(nullptr, dynamic_cast<CInputRecorder*>(myTask->GetRecording()));
  EXPECT_EQ(4000u, GetTicks()) << "the engine clock is back";
  time->Set(4100);
  Hub()->OnMouseMove(7, 8);
  const std::vector<std::string> lines = ReadLines("rec.txt");
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ("4100 mm 7 8", lines[1]);

  myTask->Exit();
  Hub()->OnMouseMove(9, 9);
  EXPECT_EQ(2u, ReadLines("rec.txt").size()) << "the recorder went with the task";
}

// Each row names a file the commands refuse or cut short: the engine's own log under either
// spelling of its path, an endless device, or a device whose output passes the size limit. Every
// row ends with one error line and still leaves a recording in place. A move and an update follow,
// and the log must still begin with the line written before the loop.
TEST_F(CDebugTaskTest, HostileRecordingFilesEndWithALineAndLoseNothing) {
  CTempDir dir;
  GetLogger()->Write("the log of this folder\n");
  const struct {
    const char* line;
    int warnings;
    const char* error;
  } cases[] = {
      {"debug::RecordInput( \"log.txt\" )", 0,
       "CInputRecorder - \"log.txt\" is the engine's log file, nothing is recorded"},
      {"debug::RecordInput( \"./log.txt\" )", 0,
       "CInputRecorder - \"./log.txt\" is the engine's log file, nothing is recorded"},
      {"debug::PlaybackInput( \"/dev/zero\" )", 1,
       "CInputPlayer - \"/dev/zero\" line 1 is longer than 4096 bytes, the 0 events before it are "
       "played"},
      {"debug::PlaybackInput( \"/dev/urandom\" )", 7,
       "CInputPlayer - \"/dev/urandom\" is larger than 33554432 bytes, the 0 events before it are "
       "played"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CLogLines log;
    // Runs through the basic console namespace, so the line carries the debug:: prefix.
    Basic()->Execute(c.line);
    EXPECT_EQ(1, log.CountOf(c.error, CLogger::LEVEL_ERROR));
    EXPECT_EQ(1, log.CountAt(CLogger::LEVEL_ERROR));
    EXPECT_EQ(c.warnings, log.CountAt(CLogger::LEVEL_WARNING));
    EXPECT_NE(nullptr, myTask->GetRecording());
    Hub()->OnMouseMove(5, 6);
    myTask->Update();
    const std::vector<std::string> kept = ReadLines("log.txt");
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(std::string::npos, kept[0].find("the log of this folder")) << "the log was kept";
  }
}

// A press replayed from first.txt runs a console line in the middle of the player's update.
// Starting another playback there leaves the second.txt player in charge after that update.
// Stopping the debug task from there kills the task and drops its recording.
TEST_F(CDebugTaskTest, AReplayedEventMayStartAnotherPlaybackOrEndTheTask) {
  CTempDir dir;
  // A probe on the mouse that runs a console line at its first press.
  class CLineOnPress : public IRawMouseListener {
   public:
    explicit CLineOnPress(const std::string& line) : myLine(line) {
      CEventManager::GetSingletonPtr()->AddMouseListener(this);
    }
    ~CLineOnPress() override { CEventManager::GetSingletonPtr()->RemoveMouseListener(this); }
    void OnMouseMove(int, int) override {}
    void OnMouseButtonUp(int) override {}
    void OnMouseButtonDown(int) override {
      std::string line;
      // The line is emptied before it runs, so it runs once: any later press, including one that
      // the executed line itself replays, does nothing.
      line.swap(myLine);
      if (!line.empty()) CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->Execute(line);
    }

   private:
    std::string myLine;
  };
  // first.txt holds a press followed by a move, so the probe fires during its replay.
  WriteFile("first.txt", "5\n0 md 1\n0 mm 3 3\n");
  WriteFile("second.txt", "6\n0 mm 4 4\n");
  CManualTime time(100);
  {
    CLineOnPress press("debug::PlaybackInput( \"second.txt\" )");
    myTask->StartPlayback("first.txt");
    myTask->Update();
    CInputPlayer* player = dynamic_cast<CInputPlayer*>(myTask->GetRecording());
    ASSERT_NE(nullptr, player);
    EXPECT_EQ("second.txt", player->GetFileName()) << "replaced once the first one's update ended";
  }
  {
    CLineOnPress press("stoptask( \"debug\" )");
    myTask->StartPlayback("first.txt");
    myTask->Update();
    EXPECT_TRUE(myTask->IsDead());
    EXPECT_EQ(nullptr, myTask->GetRecording());
  }
  // Neither the replaced playback nor the stopped one leaves its clock installed, so the manual
  // clock reads 100.
  EXPECT_EQ(100u, GetTicks()) << "no recorded clock is left behind";
}

}  // namespace
}  // namespace testing
}  // namespace vorn
