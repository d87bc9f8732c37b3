#ifndef VORN_TESTS_GFX_PICTUREFORMATS_PNGCHILD_H
#define VORN_TESTS_GFX_PICTUREFORMATS_PNGCHILD_H

// Loads a picture in a child process whose standard error goes to a file,
// so that what libpng writes there can be read, and the peak memory the
// load added can be told from the child's before it.

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL_image.h>

#include "support/loglines.h"
#include "support/tempdir.h"
#include "vorn/gfx/gfx.h"

namespace vorn {
namespace testing {
namespace pictures {

struct CChildLoad {
  bool ended = false;      // the child ended by itself, within a minute
  bool loaded = false;     // a picture came of it
  int lines = 0;           // log lines the child saw
  int matching = 0;        // of them, the line asked for at its level
  long addedKb = 0;        // peak memory the load added
  std::string errors;      // what it wrote to standard error
};

inline CChildLoad LoadInChild(const std::string& file, const std::string& line = "",
                              int level = CLogger::LEVEL_WARNING) {
  CChildLoad result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  const std::string errorsFile = file + ".stderr";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const int errors = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors < 0 || dup2(errors, 2) < 0) _exit(2);
    CLogLines log;
    rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    IPixel* image = Gfx::LoadImage(file, COLOR_KEY);
    getrusage(RUSAGE_SELF, &after);
    const long sent[4] = {image->IsNullBuffer() ? 0L : 1L, static_cast<long>(log.Count()),
                          line.empty() ? 0L : static_cast<long>(log.CountOf(line, level)),
                          after.ru_maxrss - before.ru_maxrss};
    _exit(write(pipeEnds[1], sent, sizeof sent) == sizeof sent ? 0 : 3);
  }
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    return result;
  }
  int status = 0;
  for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (waited == 6000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(pipeEnds[0]);
      return result;
    }
    usleep(10000);
  }
  long got[4] = {};
  const bool read_ = read(pipeEnds[0], got, sizeof got) == sizeof got;
  close(pipeEnds[0]);
  result.ended = read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.loaded = got[0] != 0;
  result.lines = static_cast<int>(got[1]);
  result.matching = static_cast<int>(got[2]);
  result.addedKb = got[3];
  result.errors = ReadFile(errorsFile);
  return result;
}

// What SDL_image alone (libpng, with no check before it) writes to
// standard error as it loads the file, in a child process.
inline std::string UncheckedErrorsOf(const std::string& file) {
  const std::string errorsFile = file + ".unchecked";
  const pid_t child = fork();
  if (child == 0) {
    const int errors = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errors < 0 || dup2(errors, 2) < 0) _exit(2);
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface != nullptr) SDL_FreeSurface(surface);
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return "";
  return ReadFile(errorsFile);
}

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
