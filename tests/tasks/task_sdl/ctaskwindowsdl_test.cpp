/*
 * Tests CTaskWindowSDL. It reads window size, depth, caption and flags from its parameters, logs
 * its choices, and publishes the depth to CSDLSurfaceCreator. It checks size limits before asking
 * SDL for a mode, keeps track of a screen shared with a second task, runs the window commands,
 * loads icons, follows resize events, reports a startup failure and shuts down on Exit. CLines
 * collects log lines, the WindowTask fixture opens one task and tears it down, and the video spy
 * shows whether SDL was asked for a mode.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/tempdir.h"
#include "tasks/task_sdl/sdlvideospy.h"
#include "vorn/console/cconsoleparams.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/sdl/csdlsurfacecreator.h"
#include "vorn/taskcore/cstartupfailure.h"
#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"
#include "vorn/tasks/task_sdl/cwindowcommands.h"
#include "vorn/utils/logger/clogger.h"

namespace {

using namespace vorn;

// Keeps every log line as level, colon, text and newline, so tests can match on a level prefix
// such as "3:" and on exact line endings.
class CLines : public ILogListener {
 public:
  CLines() { GetLogger()->AddListener(this); }
  ~CLines() override { GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int level) override { myText += std::to_string(level) + ":" + line + "\n"; }
  bool Has(const std::string& part) const { return myText.find(part) != std::string::npos; }
  std::string myText;
};

// A window task opened with the parameters and shut again at the end.
class WindowTask : public ::testing::Test {
 protected:
  // Exit runs before the reset so SDL video is shut down. The screen layer is deleted so the next
  // test does not inherit one.
  void TearDown() override {
    if (myTask) myTask->Exit();
    myTask.reset();
    CScreenLayer::Delete();
  }
  // Every test here expects Init to return false, both for a window that opens and for one that
  // cannot be made.
  CTaskWindowSDL* Open(CConsoleParams* params) {
    myTask.reset(new CTaskWindowSDL);
    EXPECT_FALSE(myTask->Init(params));
    return myTask.get();
  }
  // The values are added as numbers in the order given.
  static CConsoleParams Numbers(std::initializer_list<double> values) {
    CConsoleParams p;
    for (double v : values) p.AddNumber(v);
    return p;
  }
  std::unique_ptr<CTaskWindowSDL> myTask;
};

TEST_F(WindowTask, WithoutParametersOpensTheDefaultWindow) {
  CLines log;
  CTaskWindowSDL* w = Open(nullptr);
  EXPECT_EQ(640, w->GetWidth());
  EXPECT_EQ(480, w->GetHeight());
  // The default flags are compared as a raw value.
  EXPECT_EQ(0x10000010u, w->GetWindowFlags());
  EXPECT_EQ("SDL Window", w->GetCaption());
  ASSERT_NE(nullptr, SDL_GetVideoSurface());
  EXPECT_EQ(640, SDL_GetVideoSurface()->w);
  char* title = nullptr;
  SDL_WM_GetCaption(&title, nullptr);
  EXPECT_STREQ("SDL Window", title);
  EXPECT_TRUE(log.Has("Initializing video [OK]"));
  EXPECT_TRUE(log.Has("Using driver: dummy"));
  EXPECT_TRUE(log.Has("Using resizable ( SDL_RESIZABLE )"));
  EXPECT_TRUE(log.Has("Using anyformat ( SDL_ANYFORMAT )"));
  EXPECT_TRUE(log.Has("New window created succesfully"));
  EXPECT_EQ(640, CEventManager::GetSingletonPtr()->GetWindowWidth());
}

// Five numbers, then two strings, then another number. The results show a zero depth, a window
// that is neither resizable nor framed, and the first string as the caption.
TEST_F(WindowTask, ParametersSetSizeDepthCaptionAndFlags) {
  CConsoleParams p = Numbers({800, 600, 0, 0, 0});
  p.AddString("my caption");
  p.AddString("");
  p.AddNumber(0);
  CTaskWindowSDL* w = Open(&p);
  EXPECT_EQ(800, w->GetWidth());
  EXPECT_EQ(600, w->GetHeight());
  EXPECT_EQ(0x10000020u, w->GetWindowFlags());
  EXPECT_FALSE(w->IsResizable());
  EXPECT_FALSE(w->IsFramed());
  EXPECT_EQ("my caption", w->GetCaption());

  // Entries of the wrong type are skipped.
  CConsoleParams odd;
  odd.AddString("wide");
  odd.AddNumber(300);
  odd.AddNumber(32);
  myTask->Exit();
  CTaskWindowSDL* v = Open(&odd);
  EXPECT_EQ(640, v->GetWidth());
  EXPECT_EQ(300, v->GetHeight());
  EXPECT_EQ(32, v->GetBpp());
}

// Every mode change publishes its depth, so the creator reports 32 and then 16. PublishBpp(32) at
// the end puts back the value that later tests expect.
TEST_F(WindowTask, PublishesTheDisplayDepthAfterEveryModeChange) {
  CConsoleParams p = Numbers({64, 48, 32});
  CLines log;
  Open(&p);
  EXPECT_FALSE(log.Has("not available")) << log.myText;
  EXPECT_EQ(32, CSDLSurfaceCreator().GetBpp());
  EXPECT_EQ(0u, CSDLSurfaceCreator().GetFlags());
  myTask->Exit();
  CConsoleParams q = Numbers({64, 48, 16});
  Open(&q);
  EXPECT_EQ(16, CSDLSurfaceCreator().GetBpp());
  CSDLSurfaceCreator::PublishBpp(32);
}

// A depth of 4 is not available. Four level-3 lines report it, ending with the depth that was
// used, 0.
TEST_F(WindowTask, DepthsThatDoNotExistAreReportedAsNotAvailable) {
  CLines log;
  CConsoleParams p = Numbers({64, 48, 4});
  Open(&p);
  EXPECT_TRUE(log.Has("3:Error the screen mode is not available\n"));
  EXPECT_TRUE(log.Has("3:Resolution: 64, 48 @ 4"));
  EXPECT_TRUE(log.Has("3:Error the screen mode is not available with the bpp 4"));
  EXPECT_TRUE(log.Has("3:Using bpp 0"));
}

// SDL's dummy driver sizes the screen's rows by depth / 8 bytes a pixel.
TEST_F(WindowTask, DepthsBetweenWholeBytesGetAScreenThatHoldsItsRows) {
  // Depths that are not a multiple of 8 are reported as not available, yet the screen SDL gives
  // has whole-byte pixels and a pitch that covers each row.
  for (int bpp : {15, 22, 31}) {
    CLines log;
    CConsoleParams p = Numbers({64, 48, static_cast<double>(bpp)});
    Open(&p);
    SDL_Surface* screen = SDL_GetVideoSurface();
    ASSERT_NE(nullptr, screen) << bpp;
    EXPECT_GE(screen->pitch, screen->w * screen->format->BytesPerPixel) << bpp;
    EXPECT_EQ(0, screen->format->BitsPerPixel % 8) << bpp;
    EXPECT_TRUE(log.Has("3:Error the screen mode is not available with the bpp " + std::to_string(bpp) + "\n"))
        << log.myText;
    myTask->Exit();
    myTask.reset();
  }
  CSDLSurfaceCreator::PublishBpp(32);
}

// Two window tasks share SDL's one screen; the first to end shuts video
// down, and the other must not keep the freed screen.
TEST_F(WindowTask, AWindowTaskForgetsTheScreenAnotherOneShutDown) {
  // The second task opens on the same SDL screen. After the first one's Exit shuts video down,
  // Resize(0, 0) is refused without asking SDL, but it still makes the other task drop its freed
  // surface and log an error. Once a window is opened again, the other task's next Resize picks up
  // the new surface.
  CConsoleParams p = Numbers({64, 48, 32});
  Open(&p);
  CTaskWindowSDL other;
  CConsoleParams q = Numbers({32, 24, 32});
  EXPECT_FALSE(other.Init(&q));
  ASSERT_NE(nullptr, other.GetScreenSurface());
  myTask->Exit();
  ASSERT_EQ(nullptr, SDL_GetVideoSurface());
  CLines log;
  other.Resize(0, 0);  // not asked of SDL
  EXPECT_EQ(nullptr, other.GetScreenSurface());
  EXPECT_TRUE(log.Has("3:Error creating the new window")) << log.myText;
  // A window opened again is the other's once it asks.
  myTask.reset(new CTaskWindowSDL);
  EXPECT_FALSE(myTask->Init(&p));
  other.Resize(40, 30);
  EXPECT_EQ(SDL_GetVideoSurface(), other.GetScreenSurface());
  EXPECT_EQ(40, SDL_GetVideoSurface()->w);
  other.Exit();
}

TEST_F(WindowTask, CommandsResizeRenameAndToggleFullScreen) {
  CConsoleParams p = Numbers({320, 200, 32});
  CTaskWindowSDL* w = Open(&p);
  // Resize with one argument changes only the width, and 150.7 is cut to 150. Each Fullscreen
  // toggles the mode and logs a level-1 line. Toggling back keeps the 300 x 150 size.
  EXPECT_TRUE(w->ExecuteCommand("Resize( 1024 )"));
  EXPECT_EQ(1024, w->GetWidth());
  EXPECT_EQ(200, w->GetHeight());
  EXPECT_EQ(1024, SDL_GetVideoSurface()->w);
  w->ExecuteCommand("Resize( 300, 150.7 )");
  EXPECT_EQ(300, w->GetWidth());
  EXPECT_EQ(150, w->GetHeight());
  w->ExecuteCommand("SetName( \"other\" )");
  EXPECT_EQ("other", w->GetCaption());

  CLines log;
  w->ExecuteCommand("Fullscreen");
  EXPECT_TRUE(w->IsFullscreen());
  EXPECT_TRUE(log.Has("1:crappy shiet"));
  w->ExecuteCommand("Fullscreen()");
  EXPECT_FALSE(w->IsFullscreen());
  EXPECT_EQ(300, w->GetWidth());
  EXPECT_EQ(150, w->GetHeight());
}

// Notes the sizes the hub announces.
struct CResizeProbe {
  // Registered and removed around each command, only to record the sizes the hub announces.
  void OnResize(int w, int h) { sizes.push_back(std::to_string(w) + "x" + std::to_string(h)); }
  std::vector<std::string> sizes;
};

TEST_F(WindowTask, EveryCommandWithGoodWrongAndMissingParameters) {
  vorn::testing::CTempDir dir;
  SDL_Surface* icon = SDL_CreateRGBSurface(0, 16, 16, 24, 0xff0000, 0xff00, 0xff, 0);
  SDL_SaveBMP(icon, "icon.bmp");
  SDL_FreeSurface(icon);
  // Text that Execute returns when a command is written without parentheses.
  const char* const needsTwo = "[ERROR] You should give atleast two parameters";
  const char* const needsOne = "[ERROR] You have to give atleast one parameter";
  const char* const noIcon = "2: CApplicationSDL::WindowSetIcon() Could not load file: ";
  struct Case {
    const char* line;
    const char* result;
    std::vector<std::string> announced;  // sizes the hub was given
    const char* caption;
    bool fullscreen;
    std::string logged;  // a part of the log, or "" for a silent command
  };
  // In these cases a wrong-typed or missing Resize argument keeps that side from the start size of
  // 320 x 200, so "wide", 100 gives 320x100 and "Resize()" announces 320x200 again. SetName and
  // SetIcon use a number's text, and an empty caption when no argument is given. Fullscreen
  // ignores its arguments and announces the current size.
  const Case cases[] = {
      {"SetName( \"other\" )", "", {}, "other", false, ""},
      {"SetName( 5 )", "", {}, "5", false, ""},
      {"SetName()", "", {}, "", false, ""},
      {"SetName", "", {}, "", false, ""},
      {"Resize( 1024 )", "", {"1024x200"}, "start", false, ""},
      {"Resize( 300, 150.7 )", "", {"300x150"}, "start", false, ""},
      {"Resize( \"wide\", 100 )", "", {"320x100"}, "start", false, ""},
      {"Resize( 400, \"tall\" )", "", {"400x200"}, "start", false, ""},
      {"Resize()", "", {"320x200"}, "start", false, ""},
      {"Resize", needsTwo, {}, "start", false, ""},
      {"SetIcon( \"icon.bmp\" )", "", {}, "start", false, ""},
      {"SetIcon( \"missing.bmp\" )", "", {}, "start", false, std::string(noIcon) + "missing.bmp"},
      {"SetIcon( 7 )", "", {}, "start", false, std::string(noIcon) + "7"},
      {"SetIcon()", "", {}, "start", false, std::string(noIcon) + "\n"},
      {"SetIcon", needsOne, {}, "start", false, ""},
      {"Fullscreen", "", {"320x200"}, "start", true, "1:crappy shiet"},
      {"Fullscreen( 1, \"x\" )", "", {"320x200"}, "start", true, "1:crappy shiet"},
      {"Fullscreen()", "", {"320x200"}, "start", true, "1:crappy shiet"},
  };
  // Each case opens a fresh window captioned "start", so no case sees what an earlier one changed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    CConsoleParams p = Numbers({320, 200, 32, 0, 1});
    p.AddString("start");
    CTaskWindowSDL* w = Open(&p);
    CResizeProbe probe;
    CEventManager::GetSingletonPtr()->AddResizeListener(&probe);
    CLines log;
    // Execute returns an empty string on success and the error text otherwise.
    EXPECT_EQ(c.result, CTaskCommands(*w, WindowCommands()).Execute(c.line));
    CEventManager::GetSingletonPtr()->RemoveResizeListener(&probe);
    EXPECT_EQ(c.announced, probe.sizes);
    EXPECT_EQ(c.caption, w->GetCaption());
    EXPECT_EQ(c.fullscreen, w->IsFullscreen());
    // An empty logged value means the command must log nothing at all.
    if (c.logged.empty()) {
      EXPECT_EQ("", log.myText);
    } else {
      EXPECT_TRUE(log.Has(c.logged)) << log.myText;
    }
    w->Exit();
    myTask.reset();
  }
}

TEST_F(WindowTask, IconsLargerThan32PixelsAreRefused) {
  vorn::testing::CTempDir dir;
  struct Case {
    int w, h;
    const char* message;
  };
  // 32 pixels is allowed; 33 on either side is refused with a level-2 line that names the file.
  const Case cases[] = {{33, 10, "width is larger than 32 pixels"},
                        {10, 33, "height is larger than 32 pixels"},
                        {32, 32, nullptr}};
  Open(nullptr);
  for (const Case& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurface(0, c.w, c.h, 24, 0xff0000, 0xff00, 0xff, 0);
    SDL_SaveBMP(s, "icon.bmp");
    SDL_FreeSurface(s);
    CLines log;
    myTask->WindowSetIcon("icon.bmp");
    if (c.message != nullptr) {
      EXPECT_TRUE(log.Has(std::string("2: CApplicationSDL::WindowSetIcon() Image's (icon.bmp) ") + c.message))
          << log.myText;
    } else {
      EXPECT_EQ("", log.myText);
    }
  }
  CLines log;
  myTask->ExecuteCommand("SetIcon( \"missing.bmp\" )");
  EXPECT_TRUE(log.Has("2: CApplicationSDL::WindowSetIcon() Could not load file: missing.bmp"));

  // Measured before SDL decodes it: a header of 60000 x 60000 costs nothing,
  // and a FIFO is not waited on.
  std::string huge = "BM" + std::string(12, '\0') + std::string("\x28\0\0\0\x60\xea\0\0\x60\xea\0\0\x01\0\x18\0", 16);
  // The header is followed by only 24 zero bytes, so any refusal must come from the size in the
  // header alone.
  vorn::testing::WriteFile("huge.bmp", huge + std::string(24, '\0'));
  // The FIFO must be refused with the could-not-load line rather than leave WindowSetIcon waiting
  // to read it.
  ASSERT_EQ(0, mkfifo("fifo.bmp", 0644));
  CLines refused;
  myTask->WindowSetIcon("huge.bmp");
  myTask->WindowSetIcon("fifo.bmp");
  EXPECT_TRUE(refused.Has("2: CApplicationSDL::WindowSetIcon() Image's (huge.bmp) width is larger than 32 pixels"))
      << refused.myText;
  EXPECT_TRUE(refused.Has("2: CApplicationSDL::WindowSetIcon() Could not load file: fifo.bmp")) << refused.myText;
}

// A resize sent through the hub changes the task's size, the hub's window size and the SDL
// surface.
TEST_F(WindowTask, AResizeEventReachesTheWindowAndTheHub) {
  CConsoleParams p = Numbers({64, 48, 32});
  CTaskWindowSDL* w = Open(&p);
  CEventManager::GetSingletonPtr()->OnResize(300, 200);
  EXPECT_EQ(300, w->GetWidth());
  EXPECT_EQ(200, w->GetHeight());
  EXPECT_EQ(300, CEventManager::GetSingletonPtr()->GetWindowWidth());
  EXPECT_EQ(200, SDL_GetVideoSurface()->h);
}

// True when SDL was asked to check or to set a mode since the last ClearVideoCalls.
bool AskedSdlForAMode() {
  const std::vector<std::string>& calls = vorn::testing::VideoCalls();
  return std::count(calls.begin(), calls.end(), "SDL_VideoModeOK") + std::count(calls.begin(), calls.end(), "SDL_SetVideoMode") > 0;
}

// SDL crashes on huge sizes and allocates the whole surface at once: a size
// beyond the picture limit (16384 a side, 64000000 pixels) is not asked of
// SDL, and the window stays as it was.
TEST_F(WindowTask, SizesBeyondTheLimitAreNotAvailableWithoutAskingSdl) {
  struct Case {
    const char* name;
    int w, h;
    bool opens;
  };
  // Sizes of 0 or below fail with the one-pixel message. 16384 x 1 fails because 16384 * 4 = 65536
  // bytes overflows the 16-bit pitch, while 2 x 16384 opens. 8001 x 8000 = 64008000 pixels is over
  // the 64000000 limit, and more than 16384 on any side is refused.
  const Case cases[] = {{"smallest", 1, 1, true},
                        {"widest", 16383, 1, true},
                        {"rows past SDL's pitch", 16384, 1, false},
                        {"tallest", 2, 16384, true},
                        {"one too wide", 16385, 1, false},
                        {"one too tall", 1, 16385, false},
                        {"too many pixels", 8001, 8000, false},
                        {"square limit", 16384, 16384, false},
                        {"100000", 100000, 100000, false},
                        {"int max", 2147483647, 2147483647, false},
                        {"zero width", 0, 480, false},
                        {"negative height", 640, -1, false},
                        {"both negative", -2147483647 - 1, -5, false}};
  CConsoleParams p = Numbers({64, 48, 32});
  CTaskWindowSDL* w = Open(&p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 64 x 48 before each case, so a refused size can be checked against an unchanged
    // surface.
    w->Resize(64, 48);
    CLines log;
    vorn::testing::ClearVideoCalls();
    w->ExecuteCommand("Resize( " + std::to_string(c.w) + ", " + std::to_string(c.h) + " )");
    // The task's width takes the requested value even when SDL is never asked for the mode.
    EXPECT_EQ(c.w, w->GetWidth());
    ASSERT_NE(nullptr, SDL_GetVideoSurface());
    if (c.opens) {
      EXPECT_TRUE(AskedSdlForAMode());
      EXPECT_EQ(c.w, SDL_GetVideoSurface()->w);
      EXPECT_EQ(c.h, SDL_GetVideoSurface()->h);
      EXPECT_FALSE(log.Has("not available")) << log.myText;
      continue;
    }
    EXPECT_FALSE(AskedSdlForAMode());
    EXPECT_EQ(64, SDL_GetVideoSurface()->w);
    EXPECT_EQ(48, SDL_GetVideoSurface()->h);
    EXPECT_TRUE(log.Has("3:Error the screen mode is not available\n"));
    EXPECT_TRUE(log.Has("3:Resolution: " + std::to_string(c.w) + ", " + std::to_string(c.h) + " @ 32\n"));
    EXPECT_TRUE(log.Has("3:Error creating the new window\n"));
    const bool empty = c.w <= 0 || c.h <= 0;
    // SDL keeps a row's bytes in 16 bits: 16384 pixels of 4 bytes wrap to 0.
    const bool pitch = c.w == 16384 && c.h == 1;
    EXPECT_TRUE(log.Has(empty   ? "3:  a window needs a width and a height of at least 1 pixel\n"
                        : pitch ? "3:  16384 pixels wide is more than SDL's surfaces hold (16383 pixels of 4 bytes, "
                                  "rows of at most 65535 bytes)\n"
                                : "3:  a window may have at most 16384 pixels a side and 64000000 in all\n"))
        << log.myText;
  }
}

// A window that cannot be made records a startup failure and prints "vorn: " and the message to
// stderr. SDL is never asked, and the task keeps no surface.
TEST_F(WindowTask, AWindowThatCannotBeMadeIsAStartUpFailure) {
  CStartupFailure::Clear();
  CConsoleParams p = Numbers({2147483647, 2147483647, 32});
  ::testing::internal::CaptureStderr();
  vorn::testing::ClearVideoCalls();
  Open(&p);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(AskedSdlForAMode());
  EXPECT_EQ(nullptr, myTask->GetScreenSurface());
  EXPECT_EQ("cannot open the window: a window may have at most 16384 pixels a side and 64000000 in all",
            CStartupFailure::GetMessage());
  EXPECT_EQ("vorn: " + CStartupFailure::GetMessage() + "\n", err);
  CStartupFailure::Clear();

  // A window that opens reports nothing.
  myTask->Exit();
  Open(nullptr);
  EXPECT_FALSE(CStartupFailure::HasFailed());
}

// Exit shuts SDL video down, and a second Exit does nothing more. After Exit the task no longer
// follows hub resizes, so its width stays at the default 640.
TEST_F(WindowTask, ExitShutsSdlDownAndUnregisters) {
  Open(nullptr);
  myTask->Exit();
  EXPECT_EQ(0u, SDL_WasInit(SDL_INIT_VIDEO));
  myTask->Exit();  // a second Exit does nothing more
  CEventManager::GetSingletonPtr()->OnResize(100, 100);
  EXPECT_EQ(640, myTask->GetWidth());
  myTask.reset();
}

}  // namespace
