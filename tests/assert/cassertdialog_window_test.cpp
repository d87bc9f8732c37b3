// The assertion dialog as a real window under Xvfb: it shows, a click on
// "Continue" closes it and the program goes on.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "support/tempdir.h"
#include "support/xvfb.h"
#include "vorn/platform/fltkwindowsystem.h"
#include "vorn/utils/assert/casserthelper.h"

namespace {

// The colour of one screen pixel as "r,g,b" from a screenshot.
std::string PixelAt(const vorn::testing::CXvfb& x, const std::string& shot, int px, int py) {
  // ImageMagick's convert crops a single pixel and prints it as text. The colour is read between
  // the first '(' after the header line and the next ')'; if no '(' is found, an empty string is
  // returned.
  const std::string text = x.Output("convert " + shot + " -crop 1x1+" + std::to_string(px) + "+" +
                                    std::to_string(py) + " -depth 8 txt:-");
  const std::string::size_type open = text.find('(', text.find('\n'));
  const std::string::size_type close = text.find(')', open);
  return open == std::string::npos ? std::string() : text.substr(open + 1, close - open - 1);
}

// The child opens the real dialog through FLTK on the Xvfb display. The parent finds the window,
// checks the screenshot and clicks Continue. Continue is laid out at (10, 180), 75 × 20, so its
// centre is about (47, 190) in the window, and (12, 182) lies just inside it.
TEST(AssertDialogWindow, ContinueClosesTheRealWindowAndTheProgramGoesOn) {
  vorn::testing::CXvfb x(1024, 768);
  if (!vorn::testing::HaveProgram("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh --tests)";
  ASSERT_TRUE(x.Start()) << x.Why();
  vorn::testing::CTempDir dir;

  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The assertion runs in a child because the dialog blocks until it is clicked. The file written
  // afterwards proves the child went on.
  if (child == 0) {
    setenv("DISPLAY", x.Display().c_str(), 1);
    vorn::platform::CFltkWindowSystem windows;
    vorn::platform::SetWindowSystem(&windows);
    int kittens = 3;
    VORN_ASSERT_CHECKED(kittens == 4)(kittens);
    vorn::testing::WriteFile("went-on.txt", "yes");
    _exit(0);
  }

  std::string window;
  if (x.WaitForWindow("^CAssert error$", 15000)) {
    std::istringstream(x.Output("xdotool search --onlyvisible --name '^CAssert error$'")) >> window;
  }
  bool exited = false;
  int status = 0;
  if (!window.empty()) {
    vorn::testing::SleepMs(300);
    std::istringstream geometry(x.Output("xdotool getwindowgeometry --shell " + window));
    int wx = -1, wy = -1;
    for (std::string line; std::getline(geometry, line);) {
      if (line.rfind("X=", 0) == 0) wx = std::atoi(line.c_str() + 2);
      if (line.rfind("Y=", 0) == 0) wy = std::atoi(line.c_str() + 2);
    }
    EXPECT_TRUE(x.Capture("shot.png"));
    // The Continue button is drawn where the layout puts it; the empty
    // screen around the window stays black.
    EXPECT_NE("0,0,0", PixelAt(x, "shot.png", wx + 12, wy + 182));
    EXPECT_EQ("0,0,0", PixelAt(x, "shot.png", 1020, 764));
    EXPECT_EQ(0, x.Run("xdotool mousemove --window " + window + " 47 190 click 1"));
  }
  // The parent polls up to 150 times at 100 ms each, about 15 s. A child still running after that
  // is killed and reaped before the asserts.
  for (int i = 0; i < 150 && !exited; ++i) {
    exited = waitpid(child, &status, WNOHANG) == child;
    if (!exited) vorn::testing::SleepMs(100);
  }
  if (!exited) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_FALSE(window.empty()) << "the dialog window never appeared";
  ASSERT_TRUE(exited) << "the click did not end the dialog";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ("yes", vorn::testing::ReadFile("went-on.txt"));
}

}  // namespace
