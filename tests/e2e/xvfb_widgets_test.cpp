// Widgets in a real window under Xvfb: the test program starts itself as
// the child below, which shows a window widget holding a button and a text
// input; xdotool drags the window by its title bar, clicks the button and
// types into the input; the X screen capture and the log show the result.

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/bmpfile.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/xvfb.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/capplication.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/ui/cbuttonwidget.h"
#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/ctextinputwidget.h"
#include "vorn/ui/cwindowwidget.h"
#include "vorn/utils/logger/clogger.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

const char* const CAPTION = "vorn-xvfb-widgets";

// Logs what the widgets report.
class CDemoListener {
 public:
  explicit CDemoListener(ui::CTextInputWidget* input) : myInput(input) {}
  CSlotList& GetSlotList() { return mySlots; }
  void Clicked() { GetLogger()->Printf("demo: button clicked\n"); }
  void Entered() { GetLogger()->Printf("demo: entered \"%s\"\n", myInput->GetText().c_str()); }

 private:
  ui::CTextInputWidget* myInput;
  CSlotList mySlots;
};

// The child; disabled, so that it runs only when the test below starts it.
TEST(XvfbWidgetsChild, DISABLED_ShowsAWindowWithAButtonAndAnInput) {
  if (getenv("VORN_XVFB_CHILD") == nullptr) return;
  CApplication app(0, nullptr);
  ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
  ui::CWindowWidget* window =
      new ui::CWindowWidget(desktop, CRect(20, 20, 200, 120), false, "demo", "window.bmp");
  ui::CWidget* client = window->GetClientArea();
  ui::CButtonWidget* button =
      new ui::CButtonWidget(client, CRect(10, 10, 60, 20), true, "ok", "button.bmp");
  ui::CTextInputWidget* input =
      new ui::CTextInputWidget(client, CRect(10, 50, 150, 20), true, "input", "data/gui/text_input.xml");
  CDemoListener listener(input);
  button->myClickedSignal.Connect(new CSlot(&listener, &CDemoListener::Clicked));
  input->myEnterSignal.Connect(new CSlot(&listener, &CDemoListener::Entered));
  for (int frame = 0; frame < 6000 && app.RunOnce(); ++frame) {
    if (frame == 30) WriteFile("ready", "1");
    if (FileExists("stop") && window) {
      const CRect r = window->GetRect();
      GetLogger()->Printf("demo: window at %d, %d, %d x %d\n", r.x, r.y, r.w, r.h);
      delete window;
      window = nullptr;
      CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->Execute("quit");
    }
    SleepMs(5);
  }
  delete window;
}

TEST(XvfbWidgets, DragClickAndTypeInARealWindow) {
  CXvfb x(400, 300);
  if (!x.Start()) GTEST_SKIP() << x.Why();
  if (!HaveProgram("xdotool") || !HaveProgram("import"))
    GTEST_SKIP() << "xdotool or ImageMagick missing (tools/install-deps.sh --tests installs them)";
  CTempDir dir;
  ASSERT_EQ(0, symlink((std::string(VORN_SOURCE_DIR) + "/data").c_str(), "data"));
  ASSERT_TRUE(WriteBmp("window.bmp", 200, 120, 0, 0, 200));
  ASSERT_TRUE(WriteBmp("button.bmp", 60, 20, 0, 200, 0));
  WriteFile("autoexec.txt", std::string("taskload( \"sdl\" )\n"
                                        "starttask( \"window\", \"window\", 0, 320, 240, 32, 0, 0, \"") +
                                CAPTION +
                                "\" )\n"
                                "starttask( \"event\", \"event\", 1 )\n"
                                "starttask( \"ui\", \"ui\", 3 )\n"
                                "starttask( \"gfx\", \"gfx\", 4 )\n");
  char self[4096] = {0};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
  const std::string child = std::string(self) +
                            " --gtest_also_run_disabled_tests"
                            " --gtest_filter=XvfbWidgetsChild.DISABLED_ShowsAWindowWithAButtonAndAnInput";
  // Typed keys make the X client library keep a few bytes it never frees;
  // the widgets themselves are leak-checked by the ui suites.
  WriteFile("run.sh", "#!/bin/sh\nASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" VORN_XVFB_CHILD=1 exec " +
                          child + " 2>child.err\n");
  ASSERT_EQ(0, chmod("run.sh", 0755));
  pid_t pid = x.Launch(dir.File("run.sh"), dir.Path());
  ASSERT_GT(pid, 0);
  bool ready = false;
  for (int i = 0; i < 200 && !ready; ++i) {
    ready = FileExists("ready");
    SleepMs(50);
  }
  ASSERT_TRUE(ready) << "the child never drew its frames\n" << ReadFile("log.txt");
  ASSERT_TRUE(x.WaitForWindow(CAPTION)) << ReadFile("log.txt");
  const std::string id = "$(xdotool search --onlyvisible --name " + std::string(CAPTION) + " | head -n 1)";
  auto input = [&](const std::string& what) {
    EXPECT_EQ(0, x.Run("sh -c 'xdotool " + what + "'")) << what;
    SleepMs(80);
  };
  auto at = [&](int px, int py) {
    return "mousemove --window " + id + " " + std::to_string(px) + " " + std::to_string(py);
  };
  // Title bar at (22, 22, 196, 20): drag it by (60, 30), in steps.
  input(at(100, 30));
  input("mousedown 1");
  for (int step = 1; step <= 6; ++step) input(at(100 + 10 * step, 30 + 5 * step));
  input("mouseup 1");
  // The window is now at (80, 50): its button at (92, 82), its input at (92, 122).
  input(at(110, 90));
  input("click 1");
  input(at(150, 130));
  input("click 1");
  input("type --delay 60 hi");
  input("key Return");
  SleepMs(300);

  const CXvfb::Geometry window = x.WindowGeometry(CAPTION);
  const int wx = window.x, wy = window.y;
  ASSERT_GE(wx, 0) << window.text;
  ASSERT_GE(wy, 0) << window.text;
  ASSERT_TRUE(x.Capture(dir.File("shot.png")));
  WriteFile("stop", "1");
  EXPECT_EQ(0, CXvfb::Stop(pid, 10000)) << ReadFile("child.err");

  const CScreenshot shot("shot.png", wx, wy);
  ASSERT_TRUE(shot.Loaded()) << shot.Error();
  EXPECT_EQ(0x000000u, shot.At(30, 100)) << "where the window was: the bare desktop";
  EXPECT_EQ(0x0000c8u, shot.At(84, 160)) << "the window's own picture at its new place";
  EXPECT_EQ(0x00c800u, shot.At(100, 90)) << "the button moved with it";
  EXPECT_NE(0x0000c8u, shot.At(150, 60)) << "the title bar over the window's top";

  const std::string log = ReadFile("log.txt");
  EXPECT_NE(std::string::npos, log.find("demo: window at 80, 50, 200 x 120")) << log;
  EXPECT_NE(std::string::npos, log.find("demo: button clicked")) << log;
  EXPECT_NE(std::string::npos, log.find("demo: entered \"hi\"")) << log;
}

}  // namespace
