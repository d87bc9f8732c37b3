// The program with the debug task in a real window under Xvfb: a key bound
// to "ToggleConsole" opens the console window, "quit" typed into it and
// Enter end the program, and the log shows the line and its answer.

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/xvfb.h"

namespace {

using namespace vorn::testing;

const char* const CAPTION = "vorn-debug-console";

TEST(DebugConsoleXvfb, ABoundKeyOpensTheConsoleAndATypedQuitEndsTheProgram) {
  CXvfb x(640, 480);
  if (!x.Start()) GTEST_SKIP() << x.Why();
  if (!HaveProgram("xdotool") || !HaveProgram("import"))
    GTEST_SKIP() << "xdotool or ImageMagick missing (tools/install-deps.sh --tests installs them)";
  CTempDir dir;
  ASSERT_EQ(0, symlink(VORN_SOURCE_DIR "/data", "data"));
  WriteFile("autoexec.txt", std::string("taskload( \"sdl\" )\n"
                                        "starttask( \"window\", \"window\", 1000, 480, 320, 32, 0, 0, \"") +
                                CAPTION +
                                "\" )\n"
                                "starttask( \"gfx\", \"gfx\", 100 )\n"
                                "starttask( \"event\", \"event\", 5 )\n"
                                "starttask( \"keyboard\", \"keyboard\", 10 )\n"
                                "starttask( \"ui\", \"ui\", 30 )\n"
                                "starttask( \"debug\", \"debug\", 40 )\n"
                                "keyboard::bind( \"f1\", \"debug::ToggleConsole\" )\n");
  // Under the leak checker: libX11 keeps two small strings of its locale
  // set-up for the life of the process; nothing else is let through.
  WriteFile("lsan.supp", "leak:libX11.so\n");
  WriteFile("run.sh", "#!/bin/sh\nLSAN_OPTIONS=suppressions=lsan.supp:print_suppressions=0 exec " VORN_PROGRAM "\n");
  ASSERT_EQ(0, chmod("run.sh", 0755));
  pid_t pid = x.Launch(dir.File("run.sh"), dir.Path());
  ASSERT_GT(pid, 0);
  // Ends the program when a check below gives up early.
  struct CProgramGuard {
    pid_t& pid;
    ~CProgramGuard() {
      if (pid > 0) CXvfb::Stop(pid, 0);
    }
  } guard{pid};
  ASSERT_TRUE(x.WaitForWindow(CAPTION)) << ReadFile("log.txt");
  const CXvfb::Geometry window = x.WindowGeometry(CAPTION);
  const int wx = window.x, wy = window.y;
  ASSERT_GE(wx, 0) << window.text;
  ASSERT_GE(wy, 0) << window.text;
  auto at = [&](int px, int py) { return std::to_string(wx + px) + " " + std::to_string(wy + py); };

  // Keys go to the window under the pointer (no window manager).
  SleepMs(300);
  EXPECT_EQ(0, x.Run("xdotool mousemove " + at(300, 280)));
  SleepMs(200);
  ASSERT_TRUE(x.Capture(dir.File("before.png")));
  EXPECT_EQ(0, x.Run("xdotool key F1"));
  // Inside the console window, below its title bar.
  const Uint32 closed = CScreenshot("before.png", wx, wy).At(300, 150);
  bool drawn = false;
  for (int i = 0; i < 50 && !drawn; ++i) {
    SleepMs(100);
    drawn = x.Capture(dir.File("open.png")) && CScreenshot("open.png", wx, wy).At(300, 150) != closed;
  }
  ASSERT_TRUE(drawn) << "the console window is drawn";

  // Focus the input line at the bottom of the window, then type.
  EXPECT_EQ(0, x.Run("xdotool mousemove " + at(200, 198) + " click 1"));
  SleepMs(300);
  EXPECT_EQ(0, x.Run("xdotool type --delay 60 quit"));
  SleepMs(200);
  EXPECT_EQ(0, x.Run("xdotool key Return"));
  const int status = CXvfb::Stop(pid, 10000);
  pid = 0;
  EXPECT_EQ(0, status) << "the program ended by itself";

  const std::vector<std::string> lines = ReadLines("log.txt");
  bool quitThenBye = false;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& a = lines[i];
    const std::string& b = lines[i + 1];
    if (a.size() >= 5 && a.compare(a.size() - 5, 5, " quit") == 0 && b.size() >= 8 &&
        b.compare(b.size() - 8, 8, " bye bye") == 0)
      quitThenBye = true;
  }
  EXPECT_TRUE(quitThenBye) << ReadFile("log.txt");
}

}  // namespace
