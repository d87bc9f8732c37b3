// The program when its window cannot be made: on a display without a server
// (SDL's x11 driver) or at a size no window may have. It says why once on
// standard error and ends by itself with status 1, without a crash.

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/deaddisplay.h"
#include "support/tempdir.h"

using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs the program in the current folder with the given video settings;
// its exit status, or -1 when it did not exit by itself. It reads nothing
// from standard input (a terminal driver SDL picks would take it).
int RunWith(const std::string& video, int seconds = 30) {
  const std::string cmd = video + " SDL_AUDIODRIVER=dummy timeout " + std::to_string(seconds) +
                          " " VORN_PROGRAM " </dev/null >stdout.txt 2>stderr.txt";
  const int status = std::system(cmd.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string DeadX11() { return "SDL_VIDEODRIVER=x11 DISPLAY=" + vorn::testing::DeadDisplay(); }

const char* const NO_VIDEO = "vorn: cannot open the window: video did not start: ";

// One line on standard error, beginning with `start`.
void ExpectOneMessage(const std::string& start) {
  const std::string err = ReadFile("stderr.txt");
  EXPECT_EQ(0u, err.find(start)) << err;
  EXPECT_EQ(1u, std::count(err.begin(), err.end(), '\n')) << err;
}

TEST(NoDisplayProgram, EveryWindowCursorAndGrabCommandIsSafeAndTheProgramEnds) {
  CTempDir dir;
  ASSERT_FALSE(vorn::testing::DeadDisplay().empty());
  WriteFile("icon.bmp", ReadFile(VORN_SOURCE_DIR "/data/gfx/icon.bmp"));
  // The event and keyboard tasks would keep the program running.
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"window\", \"window\", 0, 800, 600, 32, 0, 0, \"Gorblin\", \"icon.bmp\" )\n"
            "starttask( \"event\", \"event\", 1 )\n"
            "starttask( \"gfx\", \"gfx\", 2 )\n"
            "starttask( \"keyboard\", \"Keyboard\" )\n"
            "starttask( \"mouse\", \"Mouse\" )\n"
            "window::SetName( \"other\" )\n"
            "window::SetIcon( \"icon.bmp\" )\n"
            "window::Resize( 1024, 768 )\n"
            "window::Fullscreen\n"
            "Mouse::CursorHide\n"
            "Mouse::CursorShow\n"
            "Mouse::CursorChangeTo( \"cursor_hand\" )\n"
            "Mouse::CaptureInput( 1 )\n"
            "resumetask( \"gfx\" )\n");
  EXPECT_EQ(1, RunWith(DeadX11()));
  ExpectOneMessage(NO_VIDEO);
  const std::string log = ReadFile("log.txt");
  EXPECT_TRUE(Has(log, "Exiting on error")) << log;
  EXPECT_TRUE(Has(log, "New window created succesfully"));
  EXPECT_TRUE(Has(log, "<!> The program ends: cannot open the window: video did not start: "));
}

TEST(NoDisplayProgram, TheShippedScriptEndsTheSameWay) {
  CTempDir dir;
  ASSERT_EQ(0, symlink(VORN_SOURCE_DIR "/data", "data"));
  WriteFile("autoexec.txt", ReadFile(VORN_SOURCE_DIR "/autoexec.txt"));
  EXPECT_EQ(1, RunWith(DeadX11()));
  ExpectOneMessage(NO_VIDEO);
}

// Run directly, as play.sh runs it: with a display and no driver chosen the
// program asks SDL for x11, so a display without a server ends it with the
// message, where SDL would fall back to drawing into the terminal. A driver
// of the user's own is kept.
TEST(NoDisplayProgram, RunDirectlyWithADisplayItAsksForX11) {
  const std::string dead = vorn::testing::DeadDisplay();
  ASSERT_FALSE(dead.empty());
  struct Case {
    const char* name;
    std::string video;
  };
  const Case cases[] = {
      {"no driver chosen", "env -u SDL_VIDEODRIVER DISPLAY=" + dead},
      {"an empty driver", "SDL_VIDEODRIVER= DISPLAY=" + dead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTempDir dir;
    WriteFile("autoexec.txt",
              "taskload( \"sdl\" )\n"
              "starttask( \"window\", \"window\", 0, 320, 200, 32 )\n"
              "starttask( \"event\", \"event\", 1 )\n");
    EXPECT_EQ(1, RunWith(c.video));
    ExpectOneMessage(NO_VIDEO);
    EXPECT_TRUE(Has(ReadFile("stderr.txt"), "(DISPLAY=" + dead + ", SDL_VIDEODRIVER=x11)\n"))
        << ReadFile("stderr.txt");
    EXPECT_EQ("", ReadFile("stdout.txt"));
  }
  CTempDir dir;
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"window\", \"window\", 0, 320, 200, 32 )\n"
            "quit\n");
  EXPECT_EQ(0, RunWith("SDL_VIDEODRIVER=dummy DISPLAY=" + dead));
  EXPECT_EQ("", ReadFile("stderr.txt"));
  EXPECT_TRUE(Has(ReadFile("log.txt"), "Using driver: dummy"));
}

// An empty DISPLAY is no display and an empty SDL_VIDEODRIVER names no
// driver, as play.sh takes them: SDL picks its own (on Debian 12 one that
// draws into the terminal), not x11, and the script's quit ends the run.
TEST(NoDisplayProgram, RunDirectlyWithAnEmptyDisplaySdlPicksItsDriver) {
  struct Case {
    const char* name;
    const char* video;
  };
  const Case cases[] = {
      {"an empty display", "env -u SDL_VIDEODRIVER DISPLAY="},
      {"an empty display and an empty driver", "SDL_VIDEODRIVER= DISPLAY="},
      {"no display and an empty driver", "env -u DISPLAY SDL_VIDEODRIVER="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTempDir dir;
    WriteFile("autoexec.txt",
              "taskload( \"sdl\" )\n"
              "starttask( \"window\", \"window\", 0, 320, 200, 32 )\n"
              "quit\n");
    EXPECT_EQ(0, RunWith(c.video));
    EXPECT_EQ("", ReadFile("stderr.txt"));
    const std::string log = ReadFile("log.txt");
    const std::string driver = "Using driver: ";
    const size_t at = log.find(driver);
    ASSERT_NE(std::string::npos, at) << log;
    const std::string name = log.substr(at + driver.size(), log.find('\n', at) - at - driver.size());
    EXPECT_NE("", name);
    EXPECT_NE("x11", name);
  }
}

// Sizes beyond the window limit on the dummy driver: at start the window
// cannot be made; later the window stays as it was and the program goes on.
TEST(NoDisplayProgram, SizesNoWindowMayHave) {
  const std::string limit = "a window may have at most 16384 pixels a side and 64000000 in all";
  struct Case {
    const char* name;
    const char* lines;
    int status;
  };
  const Case cases[] = {
      {"at start", "starttask( \"window\", \"window\", 0, 2147483647, 2147483647, 32 )\n", 1},
      {"later",
       "starttask( \"window\", \"window\", 0, 320, 200, 32 )\n"
       "starttask( \"gfx\", \"gfx\", 2 )\n"
       "starttask( \"ui\", \"ui\", 3 )\n"
       "window::Resize( 2147483647, 2147483647 )\n"
       "window::Resize( 100000, 100000 )\n"
       "window::Resize( 16384, 16384 )\n"
       "quit\n",
       0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTempDir dir;
    WriteFile("autoexec.txt",
              std::string("taskload( \"sdl\" )\n") + c.lines + "starttask( \"event\", \"event\", 1 )\n");
    EXPECT_EQ(c.status, RunWith("SDL_VIDEODRIVER=dummy"));
    const std::string log = ReadFile("log.txt");
    EXPECT_TRUE(Has(log, "<!> Error creating the new window\n<!>   " + limit + "\n")) << log;
    if (c.status == 1) {
      ExpectOneMessage("vorn: cannot open the window: " + limit + "\n");
    } else {
      EXPECT_EQ("", ReadFile("stderr.txt"));
    }
  }
}

}  // namespace
