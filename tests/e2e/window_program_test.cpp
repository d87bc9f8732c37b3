// The program with the window, event and graphics tasks on the dummy driver.

#include <string>

#include <gtest/gtest.h>

#include "support/tempdir.h"

using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::RunProgram;
using vorn::testing::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The window must log 800 by 600, and window::Resize with one argument must then log a width of
// 1024.
TEST(WindowProgram, OpensTheWindowRunsItsCommandsAndQuitsCleanly) {
  CTempDir dir;
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"window\", \"window\", 0, 800, 600, 32 )\n"
            "starttask( \"event\", \"event\", 1 )\n"
            "starttask( \"gfx\", \"gfx\", 2 )\n"
            "window::SetName( \"gorblin\" )\n"
            "window::Resize( 1024 )\n"
            "quit\n");
  ASSERT_EQ(0, RunProgram(30));
  std::string log = ReadFile("log.txt");
  EXPECT_TRUE(Has(log, "Initializing video [OK]")) << log;
  EXPECT_TRUE(Has(log, "myWidth = 800"));
  EXPECT_TRUE(Has(log, "myWidth = 1024"));
  EXPECT_TRUE(Has(log, "myHeight = 600"));
  // The gfx task starts after the window, so it must find its factory.
  EXPECT_FALSE(Has(log, "no GFXFactory"));
  EXPECT_FALSE(Has(log, "[ERROR]"));
}

// Starting gfx before any window exists is refused with a "no video surface" line, yet the run
// still ends with status 0. No "myWidth" line may appear anywhere in the log.
TEST(WindowProgram, GraphicsBeforeTheWindowIsRefusedWithAnErrorLine) {
  CTempDir dir;
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"gfx\", \"gfx\", 2 )\n"
            "starttask( \"window\", \"window\", 0, 320, 200, 32 )\n"
            "quit\n");
  ASSERT_EQ(0, RunProgram(30));
  std::string log = ReadFile("log.txt");
  EXPECT_TRUE(Has(log, "no video surface")) << log;
  EXPECT_FALSE(Has(log, "myWidth"));
}

}  // namespace
