#include "vorn/platform/quitsignal.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>

namespace {

// Keeps the test runner's dispositions of SIGINT and SIGTERM.
class QuitSignalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sigaction(SIGINT, nullptr, &myBefore[0]);
    sigaction(SIGTERM, nullptr, &myBefore[1]);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    vorn::platform::TakeQuitSignal();
  }
  void TearDown() override {
    sigaction(SIGINT, &myBefore[0], nullptr);
    sigaction(SIGTERM, &myBefore[1], nullptr);
  }

 private:
  struct sigaction myBefore[2];
};

// SDL installs its own handler, which posts a quit event from inside the
// signal (and can block there on the event queue's lock), wherever it
// finds the default disposition: caught first, the signals stay ours.
TEST_F(QuitSignalTest, CaughtBeforeSdlStartsTheSignalsStayTheEngines) {
  vorn::platform::CatchQuitSignals();
  ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(vorn::platform::QuitSignalName(signal));
    std::raise(signal);
    EXPECT_EQ(signal, vorn::platform::TakeQuitSignal());
    EXPECT_EQ(0, vorn::platform::TakeQuitSignal());
    SDL_PumpEvents();
    SDL_Event event;
    EXPECT_EQ(0, SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUITMASK));
  }
  SDL_Quit();
  // SDL puts back what it found: still the engine's handler.
  std::raise(SIGTERM);
  EXPECT_EQ(SIGTERM, vorn::platform::TakeQuitSignal());
}

TEST_F(QuitSignalTest, AnIgnoredSignalStaysIgnored) {
  std::signal(SIGINT, SIG_IGN);
  vorn::platform::CatchQuitSignals();
  struct sigaction now;
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(SIG_IGN, now.sa_handler);
  std::raise(SIGINT);
  EXPECT_EQ(0, vorn::platform::TakeQuitSignal());
}

}  // namespace
