#include "vorn/taskcore/cstartupfailure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vorn::CStartupFailure;

// The first failure of a run is the one kept and printed, once: later ones
// neither replace it nor print a line. After Clear the next one is first.
TEST(StartupFailure, TheFirstReportIsKeptAndPrintedOnce) {
  CStartupFailure::Clear();
  const struct {
    const char* report;
    const char* kept;
    const char* printed;
  } steps[] = {
      {"cannot open the window: no display", "cannot open the window: no display",
       "vorn: cannot open the window: no display\n"},
      {"cannot open the window: a second one", "cannot open the window: no display", ""},
      {"", "cannot open the window: no display", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.report);
    ::testing::internal::CaptureStderr();
    CStartupFailure::Report(step.report);
    EXPECT_EQ(step.printed, ::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(CStartupFailure::HasFailed());
    EXPECT_EQ(step.kept, CStartupFailure::GetMessage());
  }
  CStartupFailure::Clear();
  EXPECT_FALSE(CStartupFailure::HasFailed());
  ::testing::internal::CaptureStderr();
  CStartupFailure::Report("");
  CStartupFailure::Report("later");
  EXPECT_EQ("vorn: unknown failure\n", ::testing::internal::GetCapturedStderr());
  EXPECT_EQ("unknown failure", CStartupFailure::GetMessage());
  CStartupFailure::Clear();
}

}  // namespace
