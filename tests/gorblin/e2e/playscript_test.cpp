// play.sh on a machine without a display says so in one line instead of
// building and failing later.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "support/tempdir.h"

namespace {

TEST(PlayScriptTest, WithoutADisplayItSaysHowToRunUnderXvfb) {
  vorn::testing::CTempDir dir;
  const std::string cmd = "env -u DISPLAY -u SDL_VIDEODRIVER " VORN_SOURCE_DIR
                          "/play.sh >out.txt 2>err.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(0, WEXITSTATUS(status));
  EXPECT_EQ("", vorn::testing::ReadFile("out.txt"));
  const std::vector<std::string> lines = vorn::testing::ReadLines("err.txt");
  ASSERT_EQ(1u, lines.size());
  EXPECT_NE(std::string::npos, lines[0].find("no display"));
  EXPECT_NE(std::string::npos, lines[0].find("xvfb-run"));
}

}  // namespace
