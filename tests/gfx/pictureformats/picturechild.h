#ifndef VORN_TESTS_GFX_PICTUREFORMATS_PICTURECHILD_H
#define VORN_TESTS_GFX_PICTUREFORMATS_PICTURECHILD_H

// Loads a picture in a child process, so that a decoder that crashes, loops
// or takes gigabytes fails the test instead of ending the suite.

#include <csignal>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/loglines.h"
#include "vorn/gfx/gfx.h"

namespace vorn {
namespace testing {
namespace pictures {

// True when the child saw the line once at that level and no other line
// but libtiff's own (see tests/gfx/tifflog_test.cpp), no picture came of
// it and it used less than 1 GiB. A child still running after a minute is
// killed (SDL's signal handlers keep it from dying of an alarm or SIGTERM).
inline bool RefusedInChild(const std::string& file, const std::string& line, int level) {
  const pid_t child = fork();
  if (child == 0) {
    CLogLines log;
    IPixel* image = Gfx::LoadImage(file, COLOR_KEY);
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    size_t libtiff = 0;
    for (const auto& l : log.lines) libtiff += l.first.compare(0, 9, "libtiff: ") == 0 ? 1 : 0;
    const bool refused = image->IsNullBuffer() && log.CountOf(line, level) == 1 && log.Count() == 1 + libtiff &&
                         usage.ru_maxrss < 1024L * 1024;
    _exit(refused ? 0 : 1);
  }
  if (child < 0) return false;
  int status = 0;
  for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (waited == 6000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    usleep(10000);
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
