// The driver SDL is asked for before it starts: x11 with a display and no
// driver named, the driver named, or SDL's own pick; an empty DISPLAY or
// SDL_VIDEODRIVER counts as not set, as ./play.sh takes them.

#include "vorn/tasks/task_sdl/videodriverchoice.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// nullptr: not set.
void Put(const char* name, const char* value) {
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
}

std::string Shown(const char* value) { return value == nullptr ? "(not set)" : "\"" + std::string(value) + "\""; }

// Keeps DISPLAY and SDL_VIDEODRIVER as they were before the test.
class VideoDriverChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      const char* value = std::getenv(theNames[i]);
      myHad[i] = value != nullptr;
      myOld[i] = myHad[i] ? value : "";
    }
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) Put(theNames[i], myHad[i] ? myOld[i].c_str() : nullptr);
  }
  static constexpr const char* theNames[2] = {"DISPLAY", "SDL_VIDEODRIVER"};
  bool myHad[2] = {false, false};
  std::string myOld[2];
};

TEST_F(VideoDriverChoice, AnEmptyDisplayOrDriverCountsAsNone) {
  struct Case {
    const char* display;
    const char* driver;
    const char* chosen;  // SDL_VIDEODRIVER as SDL reads it
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr},
      {nullptr, "", nullptr},
      {nullptr, "dummy", "dummy"},
      {nullptr, "x", "x"},
      {"", nullptr, nullptr},
      {"", "", nullptr},
      {"", "dummy", "dummy"},
      {"", "x11", "x11"},
      {":0", nullptr, "x11"},
      {":0", "", "x11"},
      {":0", "dummy", "dummy"},
      {":0", "x", "x"},
      {":", nullptr, "x11"},
      {":", "", "x11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("DISPLAY " + Shown(c.display) + ", SDL_VIDEODRIVER " + Shown(c.driver));
    Put("DISPLAY", c.display);
    Put("SDL_VIDEODRIVER", c.driver);
    vorn::ChooseVideoDriver();
    EXPECT_EQ(Shown(c.chosen), Shown(std::getenv("SDL_VIDEODRIVER")));
    EXPECT_EQ(Shown(c.display), Shown(std::getenv("DISPLAY")));
  }
}

}  // namespace
