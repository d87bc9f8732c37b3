// The real window under Xvfb with SDL's x11 driver: the test program starts
// itself as the child below, which runs a start-up script, shows known
// sprites and a text, and quits when told; the screen is captured from X.

#include <cstdlib>
#include <sys/stat.h>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/bmpfile.h"
#include "support/screenshot.h"
#include "support/tempdir.h"
#include "support/xvfb.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/gfx/gfx.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/capplication.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"

namespace {

using namespace vorn;
using namespace vorn::testing;

const char* const CAPTION = "vorn-xvfb-window";

// The child; disabled, so that it runs only when the test below starts it.
TEST(XvfbChild, DISABLED_ShowsKnownSprites) {
  if (getenv("VORN_XVFB_CHILD") == nullptr) return;
  CApplication app(0, nullptr);
  CSpriteFactory* factory = CSpriteFactory::GetSingletonPtr();
  CSprite* red = factory->LoadSprite("red.bmp");
  red->MoveTo(10, 10);
  CSprite* green = factory->LoadSprite("green.xml");
  CFont* font = new CFont;
  CSystemFontLoader loader(font, "");
  IPixel* back = Gfx::NewBuffer(60, 20, COLOR_KEY);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) back->SetPixel(x, y, CColor(0, 0, 160, 255));
  CTextSprite* text = new CTextSprite(font, 60, 20, new CSprite(back));
  text->SetText("WWW");
  text->MoveTo(80, 80);
  text->SetParent(CScreenLayer::GetSingletonPtr());
  int frames = 0;
  for (int i = 0; i < 3000 && app.RunOnce(); ++i) {
    if (++frames == 30) WriteFile("ready", "1");
    if (FileExists("stop")) {
      delete red;
      delete green;
      delete text;
      red = green = text = nullptr;
      CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->Execute("quit");
    }
    SleepMs(5);
  }
  delete red;
  delete green;
  delete text;
}

TEST(XvfbWindow, ShowsSpritesAndTextInARealWindow) {
  CXvfb x(320, 240);
  if (!x.Start()) GTEST_SKIP() << x.Why();
  if (!HaveProgram("xdotool") || !HaveProgram("import"))
    GTEST_SKIP() << "xdotool or ImageMagick missing (tools/install-deps.sh --tests installs them)";
  CTempDir dir;
  ASSERT_TRUE(WriteBmp("red.bmp", 20, 10, 230, 0, 0));
  ASSERT_TRUE(WriteBmp("green.bmp", 10, 10, 0, 230, 0));
  WriteFile("green.xml",
            "<sprite type=\"sprite_base\">\r\n  <ImageFilename>green.bmp</ImageFilename>\r\n"
            "  <ImageRect x=\"40\" y=\"30\" w=\"10\" h=\"10\"></ImageRect>\r\n  <Z>50</Z>\r\n</sprite>\r\n");
  WriteFile("autoexec.txt", std::string("taskload( \"sdl\" )\n"
                                        "starttask( \"window\", \"window\", 0, 160, 120, 32, 0, 0, \"") +
                                CAPTION +
                                "\" )\n"
                                "starttask( \"event\", \"event\", 1 )\n"
                                "starttask( \"gfx\", \"gfx\", 2 )\n");
  char self[4096] = {0};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
  std::string child = std::string(self) + " --gtest_also_run_disabled_tests --gtest_filter=XvfbChild.DISABLED_ShowsKnownSprites";
  // Under the leak checker: libX11 keeps two small strings of its locale
  // set-up for the life of the process; nothing else is let through.
  WriteFile("lsan.supp", "leak:libX11.so\n");
  WriteFile("run.sh", "#!/bin/sh\nLSAN_OPTIONS=suppressions=lsan.supp:print_suppressions=0 VORN_XVFB_CHILD=1 exec " +
                          child + "\n");
  ASSERT_EQ(0, chmod("run.sh", 0755));
  pid_t pid = x.Launch(dir.File("run.sh"), dir.Path());
  ASSERT_GT(pid, 0);
  bool ready = false;
  for (int i = 0; i < 600 && !ready; ++i) {
    ready = FileExists("ready");
    SleepMs(50);
  }
  EXPECT_TRUE(ready) << "the child never drew its frames";
  EXPECT_TRUE(x.WaitForWindow(CAPTION));
  const CXvfb::Geometry window = x.WindowGeometry(CAPTION);
  const int wx = window.x, wy = window.y;
  ASSERT_GE(wx, 0) << window.text;
  ASSERT_GE(wy, 0) << window.text;
  EXPECT_EQ(160, window.width);
  EXPECT_EQ(120, window.height);
  ASSERT_TRUE(x.Capture(dir.File("shot.png")));
  WriteFile("stop", "1");
  EXPECT_EQ(0, CXvfb::Stop(pid, 10000)) << ReadFile("stderr.txt");

  const CScreenshot shot("shot.png", wx, wy);
  ASSERT_TRUE(shot.Loaded()) << shot.Error();
  auto at = [&](int px, int py) { return shot.At(px, py); };
  EXPECT_EQ(0xe60000u, at(15, 12)) << "red sprite";
  EXPECT_EQ(0x00e600u, at(45, 35)) << "green sprite from its file";
  EXPECT_EQ(0x000000u, at(5, 5)) << "background";
  EXPECT_EQ(0x0000a0u, at(139, 99)) << "backdrop corner of the text";
  int textPixels = 0;
  for (int py = 80; py < 100; ++py)
    for (int px = 80; px < 140; ++px)
      if (at(px, py) != 0x0000a0u) ++textPixels;
  EXPECT_GT(textPixels, 20) << "the text shows over its backdrop";

  std::string log = ReadFile("log.txt");
  EXPECT_NE(std::string::npos, log.find("Using driver: x11")) << log;
  EXPECT_EQ(std::string::npos, log.find("no GFXFactory"));
}

}  // namespace
