// The SDL tasks on a display that cannot be reached: the failed start is
// logged as usual, reported once on standard error, and no SDL video call
// (caption, icon, mode, cursor, grab, flip) follows it.

#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/deaddisplay.h"
#include "support/manualtimesource.h"
#include "support/tempdir.h"
#include "tasks/task_sdl/sdlvideospy.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/taskcore/cstartupfailure.h"
#include "vorn/tasks/task_sdl/ctaskeventsdl.h"
#include "vorn/tasks/task_sdl/ctaskgfxsdl.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"
#include "vorn/utils/logger/clogger.h"

namespace {

using namespace vorn;
using vorn::testing::ClearVideoCalls;
using vorn::testing::VideoCalls;

// A logger listener that exists only for its own lifetime: it registers in the constructor and
// unregisters in the destructor. It stores each line as "level:line" with nothing between lines,
// so a single Has can span two consecutive lines, as the "Error creating" check does.
class CLines : public ILogListener {
 public:
  CLines() { GetLogger()->AddListener(this); }
  ~CLines() override { GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int level) override { myText += std::to_string(level) + ":" + line; }
  bool Has(const std::string& part) const { return myText.find(part) != std::string::npos; }
  std::string myText;
};

// An empty list, compared against VideoCalls() to assert that the spy recorded no SDL video call
// at all.
const std::vector<std::string> NONE;

// The window's start-up parameters as the game gives them, with a 16 x 16
// icon that SDL could set if there were a window.
class NoDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty display name means the helper found no free display number, so the test cannot run.
    ASSERT_FALSE(myDisplay.Display().empty()) << "no free display number";
    // Video must be off at the start. The spy passes calls on to SDL only while video is up, so a
    // video left running by another test would send these calls to a real SDL.
    ASSERT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
    // A 16 x 16, 24-bit surface with separate red, green and blue masks and no alpha mask, saved
    // under the name passed to the window below.
    SDL_Surface* icon = SDL_CreateRGBSurface(0, 16, 16, 24, 0xff0000, 0xff00, 0xff, 0);
    ASSERT_EQ(0, SDL_SaveBMP(icon, "icon.bmp"));
    SDL_FreeSurface(icon);
    // Five numbers, then the caption and the icon file, added in the order the window's Init reads
    // its parameters.
    for (double v : {800.0, 600.0, 32.0, 0.0, 0.0}) myParams.AddNumber(v);
    myParams.AddString("Gorblin");
    myParams.AddString("icon.bmp");
    // The start-up failure is global, so it is cleared both here and in TearDown to keep one
    // test's failure out of the next.
    CStartupFailure::Clear();
  }
  void TearDown() override {
    CStartupFailure::Clear();
    CScreenLayer::Delete();
  }
  vorn::testing::CTempDir myDir;
  vorn::testing::CDeadDisplayEnvironment myDisplay;
  vorn::testing::CManualTime myTime{5000};
  CConsoleParams myParams;
};

TEST_F(NoDisplay, TheWindowTaskLogsItsStepsReportsOnceAndMakesNoVideoCall) {
  CLines log;
  ClearVideoCalls();
  ::testing::internal::CaptureStderr();
  CTaskWindowSDL window;
  EXPECT_FALSE(window.Init(&myParams));
  // Each of these commands would reach a spied SDL call if a window existed; here none may.
  window.ExecuteCommand("SetName( \"other\" )");
  window.ExecuteCommand("SetIcon( \"icon.bmp\" )");
  window.ExecuteCommand("Resize( 1024, 768 )");
  window.ExecuteCommand("Fullscreen");
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(NONE, VideoCalls());
  EXPECT_EQ(nullptr, window.GetScreenSurface());
  ASSERT_TRUE(CStartupFailure::HasFailed());
  const std::string message = CStartupFailure::GetMessage();
  EXPECT_EQ(0u, message.find("cannot open the window: video did not start: ")) << message;
  const std::string settings = " (DISPLAY=" + myDisplay.Display() + ", SDL_VIDEODRIVER=x11)";
  // rfind returning the size minus the suffix length means the message ends with the display and
  // driver settings.
  EXPECT_EQ(message.size() - settings.size(), message.rfind(settings)) << message;
  EXPECT_EQ("vorn: " + message + "\n", err);  // once, though every command failed too
  // The caption is still stored even though it never reached SDL.
  EXPECT_EQ("other", window.GetCaption());
  // The steps are still logged as at every start.
  EXPECT_TRUE(log.Has("3:Initializing video Error on initialing video or timer.\n")) << log.myText;
  EXPECT_TRUE(log.Has("3:Exiting on error \n"));
  EXPECT_TRUE(log.Has("1:Creating new window\n"));
  EXPECT_TRUE(log.Has("1:New window created succesfully\n"));
  EXPECT_TRUE(log.Has("3:Error creating the new window\n3:  video did not start\n"));
  window.Exit();
}

TEST_F(NoDisplay, CursorGrabAndFlipRequestsAreDropped) {
  CTaskWindowSDL window;
  window.Init(&myParams);
  CTaskEventSDL events;
  ASSERT_TRUE(events.Init());
  CTaskGfxSDL gfx;
  // Without a window the graphics task fails to start. Update and Exit are still called to show
  // that they make no video call either.
  EXPECT_FALSE(gfx.Init());
  // The list is cleared after all the Init calls, so only the cursor, grab and flip requests below
  // are counted.
  ClearVideoCalls();
  CEventManager* hub = CEventManager::GetSingletonPtr();
  hub->ShowCursor();
  hub->HideCursor();
  hub->SetCursor(CURSOR_HAND);
  hub->GrabInput(true);
  hub->GrabInput(false);
  myTime->Advance(20);
  gfx.Update();
  EXPECT_EQ(NONE, VideoCalls());
  gfx.Exit();
  events.Exit();
  window.Exit();
}

}  // namespace
