// PNGs that cost libpng gigabytes or thousands of lines on standard error
// before they were checked, as the title screen's picture of the shipped
// data, through the real program: each is refused with its one line, with
// nothing on standard error and in little memory, and SIGTERM then ends
// the program with status 0.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gfx/pictureformats/pngfiles.h"
#include "support/tempdir.h"

using namespace vorn::testing::pictures;
using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct CRun {
  int status = -1;     // the exit code, -1 when it did not exit by itself
  long peakKb = 0;     // its peak memory
  bool lineSeen = false;
};

// Runs the program in the current folder until the log holds the line (a
// minute at most), then sends it SIGTERM and waits for its end.
CRun RunUntilLine(const std::string& line) {
  CRun run;
  const pid_t child = fork();
  if (child == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (freopen("stdout.txt", "w", stdout) == nullptr || freopen("stderr.txt", "w", stderr) == nullptr) _exit(126);
    execl(VORN_PROGRAM, VORN_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child < 0) return run;
  int status = 0;
  rusage usage{};
  for (int waited = 0; waited < 6000 && !run.lineSeen; ++waited) {
    run.lineSeen = Has(ReadFile("log.txt"), line);
    if (!run.lineSeen) usleep(10000);
  }
  kill(child, SIGTERM);
  for (int waited = 0; wait4(child, &status, WNOHANG, &usage) == 0; ++waited) {
    if (waited == 6000) {
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      return run;
    }
    usleep(10000);
  }
  run.peakKb = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(PngThroughTheProgram, AttackPicturesAreRefusedWithTheirLineAndNothingOnStandardError) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"130 zTXt chunks of 7990000 bytes", Png(1, 1, Repeated(ZtxtChunk(7990000), 130)),
       "the PNG file's compressed chunks take libpng more than 8000000 bytes to inflate, from its zTXt chunk at byte "
       "33 on"},
      {"10000 chunks whose CRC fails", Png(1, 1, Repeated(BadCrc(PngChunk("prIv", "")), 10000)),
       "the PNG file's prIv chunk at byte 33 fails its CRC"},
      {"a profile of 100000 misaligned tags", PngOf(2, 8, 1, 1, IccpChunk(IccProfile(1700000, 100000, 100000))),
       "the PNG file's iCCP chunk at byte 33 holds a profile of 100000 tags whose data does not start on a multiple "
       "of 4 bytes, more than 8 (libpng warns of each)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTempDir dir;
    ASSERT_EQ(0, std::system("cp -r " VORN_SOURCE_DIR "/data data"));
    WriteFile("autoexec.txt", ReadFile(VORN_SOURCE_DIR "/autoexec.txt"));
    WriteFile("data/gfx/title_screen.png", c.bytes);
    const std::string line = "CGfxFactorySDL::LoadImage - could not load data/gfx/title_screen.png: " + c.reason;
    const CRun run = RunUntilLine(line);
    EXPECT_TRUE(run.lineSeen);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("", ReadFile("stderr.txt"));
    EXPECT_LT(run.peakKb, 256 * 1024);
  }
}

}  // namespace
