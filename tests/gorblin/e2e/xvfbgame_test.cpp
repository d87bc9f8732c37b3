// The real program with the shipped script in a real X window: the title,
// a click to the help, a click to play, and the player following the pointer.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/tempdir.h"
#include "support/xvfb.h"

namespace {

using vorn::testing::CTempDir;
using vorn::testing::CXvfb;
using vorn::testing::SleepMs;

// An RGB picture read from a binary PPM file.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  bool Read(const std::string& file) {
    std::ifstream in(file.c_str(), std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> w >> h >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || w <= 0 || h <= 0) return false;
    rgb.resize(static_cast<size_t>(w) * h * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), rgb.size());
    return static_cast<size_t>(in.gcount()) == rgb.size();
  }
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

bool Near(const unsigned char* a, const unsigned char* b) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > 24) return false;
  }
  return true;
}

// The share of pixels in the rectangle that look the same in both pictures.
double Matching(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  int same = 0, all = 0;
  for (int y = y0; y < y1; y += 2) {
    for (int x = x0; x < x1; x += 2) {
      same += Near(a.At(x, y), b.At(x, y));
      ++all;
    }
  }
  return all ? static_cast<double>(same) / all : 0.0;
}

// The X screen as an 8-bit PPM picture.
bool Capture(const CXvfb& x, const std::string& file, Picture& picture) {
  return x.Run("import -window root -depth 8 '" + file + "'") == 0 && picture.Read(file);
}

bool ToPpm(const std::string& from, const std::string& to) {
  std::string cmd = "convert '" + from + "' -background black -flatten -depth 8 ppm:'" + to +
                    "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

TEST(XvfbGameTest, TitleHelpAndThePlayerFollowingTheRealPointer) {
  if (!vorn::testing::HaveProgram("xdotool") || !vorn::testing::HaveProgram("import")) {
    GTEST_SKIP() << "xdotool and ImageMagick are needed (tools/install-deps.sh --tests installs them)";
  }
  CXvfb x(800, 600);
  if (!x.Start()) GTEST_SKIP() << x.Why();
  CTempDir dir;
  const std::string source = VORN_SOURCE_DIR;
  ASSERT_EQ(0, symlink((source + "/data").c_str(), "data"));
  vorn::testing::WriteFile("autoexec.txt", vorn::testing::ReadFile(source + "/autoexec.txt"));
  Picture title, background;
  ASSERT_TRUE(ToPpm(source + "/data/gfx/title_screen.png", "title.ppm") && title.Read("title.ppm"));
  ASSERT_TRUE(ToPpm(source + "/data/gfx/background.png", "background.ppm") &&
              background.Read("background.ppm"));

  x.Run("xdotool mousemove 400 300");
  pid_t program = x.Launch(VORN_PROGRAM, dir.Path());
  ASSERT_TRUE(x.WaitForWindow("Gorblin", 30000)) << "no window on " << x.Display() << ":\n"
                                                 << vorn::testing::ReadFile("log.txt");
  // Captures until the condition holds or the time is up (a loaded machine
  // may take a while to draw).
  Picture shot;
  auto waitFor = [&](const std::string& file, auto condition) {
    for (int t = 0; t < 20000; t += 250) {
      if (Capture(x, file, shot) && condition()) return true;
      SleepMs(250);
    }
    return false;
  };
  EXPECT_TRUE(waitFor("title_shot.ppm", [&] { return Matching(shot, title, 0, 0, 800, 600) > 0.9; }))
      << "the title picture: " << Matching(shot, title, 0, 0, 800, 600);

  x.Run("xdotool click 1");
  EXPECT_TRUE(waitFor("help_shot.ppm", [&] { return Matching(shot, title, 0, 0, 800, 600) < 0.8; }))
      << "the help replaced the title";

  x.Run("xdotool click 1");
  // The arena: the background shows away from the player and the signs.
  EXPECT_TRUE(waitFor("arena_shot.ppm", [&] { return Matching(shot, background, 450, 150, 650, 280) > 0.8; }))
      << "the arena: " << Matching(shot, background, 450, 150, 650, 280);
  x.Run("xdotool mousemove 200 300");
  // The player sits where the pointer steers it, and has left the centre.
  EXPECT_TRUE(waitFor("play_shot.ppm", [&] {
    return Matching(shot, background, 180, 280, 220, 320) < 0.5 &&
           Matching(shot, background, 380, 280, 420, 320) > 0.8;
  })) << "the player at the pointer: " << Matching(shot, background, 180, 280, 220, 320)
      << ", the centre: " << Matching(shot, background, 380, 280, 420, 320);
  const std::string log = vorn::testing::ReadFile("log.txt");
  CXvfb::Stop(program, 0);
  EXPECT_EQ(std::string::npos, log.find("no GFXFactory"));
  EXPECT_EQ(std::string::npos, log.find("Couldn't load sprite"));
}

}  // namespace
