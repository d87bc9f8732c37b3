// libtiff's messages (SDL_image's TIF loader) reach the log, not standard
// error: bounded to a budget of lines a load with one line counting the
// rest, a repeated text folded, long texts cut and escaped; the handlers
// that were set before a load are back after it. Each load runs in a child
// process whose standard error goes to a file, since libtiff's handlers
// are the process's.

#include <gtest/gtest.h>
#include <tiffio.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/gfxtestsupport.h"
#include "gfx/tifflogfiles.h"
#include "support/tempdir.h"
#include "vorn/gfx/sdl/ctiffloghook.h"
#include "vorn/utils/logger/clibrarylog.h"

namespace vorn {
namespace testing {
namespace {

using tifflog::TiffEmptyTiles;
using tifflog::TiffJpegStrips;
using tifflog::TiffUnknownTags;

// Short names for the two log levels, so the expected lines below stay compact.
const int W = CLogger::LEVEL_WARNING;
const int E = CLogger::LEVEL_ERROR;

// One log line as its level and text; the equality and stream operators let EXPECT_EQ compare
// whole vectors and print a mismatch.
struct CLine {
  int level;
  std::string text;
  bool operator==(const CLine& other) const { return level == other.level && text == other.text; }
};

std::ostream& operator<<(std::ostream& out, const CLine& line) {
  return out << "{" << line.level << ", \"" << line.text << "\"}";
}

// finished stays false if fork failed, the child was killed, or it exited with a nonzero status.
struct CChildLoad {
  bool finished = false;
  bool loaded = false;
  std::string standardError;
  std::vector<CLine> lines;
};

// Loads the file through Gfx::LoadImage in a child process, `before` and
// `after` run there around it; gives what the child wrote to standard
// error and its log lines. A child still running after a minute is killed.
CChildLoad LoadInChild(const std::string& file, const std::function<void()>& before = nullptr,
                       const std::function<void()>& after = nullptr) {
  const std::string errors = file + ".stderr", report = file + ".log";
  // Flushing before fork keeps buffered output from being written twice, once by each process.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A child that cannot redirect its standard error exits with 2, which the parent reads as not
    // finished.
    if (fd < 0 || dup2(fd, 2) < 0) _exit(2);
    close(fd);
    if (before) before();
    std::vector<std::pair<std::string, int>> lines;
    {
      // The block closes the report stream before `after` runs, because _exit below flushes no C++
      // streams.
      CLogLines log;
      IPixel* image = Gfx::LoadImage(file, COLOR_KEY);
      lines = log.lines;
      std::ofstream out(report.c_str(), std::ios::binary);
      out << (image->IsNullBuffer() ? "null" : "loaded") << "\n";
      // The text is written with no separator after it, so each line's text must end with its own
      // line end.
      for (const auto& line : lines) out << line.second << " " << line.first;
    }
    if (after) after();
    std::fflush(stderr);
    // _exit keeps the child from running the parent's copy of test teardown and exit handlers.
    _exit(0);
  }
  CChildLoad result;
  if (child < 0) return result;
  int status = 0;
  // Polls every 10 ms; 6,000 polls make the minute, after which the child is killed and reaped so
  // no zombie is left.
  for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; ++waited) {
    if (waited == 6000) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return result;
    }
    usleep(10000);
  }
  result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  result.standardError = ReadFile(errors);
  const std::vector<std::string> lines = ReadLines(report);
  // The first report line is "loaded" or "null"; the lines after it are log lines.
  result.loaded = !lines.empty() && lines[0] == "loaded";
  for (size_t i = 1; i < lines.size(); ++i) {
    const size_t space = lines[i].find(' ');
    // The level is the number before the first space and the text is the rest, so "7 a b" gives
    // {7, "a b"}.
    result.lines.push_back({std::atoi(lines[i].substr(0, space).c_str()), lines[i].substr(space + 1)});
  }
  return result;
}

std::string UnknownTag(uint32_t tag) {
  char hex[16];
  std::snprintf(hex, sizeof(hex), "%x", tag);
  // For tag 60000 this gives "... tag 60000 (0xea60) encountered".
  return "libtiff: TIFFReadDirectory: Unknown field with tag " + std::to_string(tag) + " (0x" + hex + ") encountered";
}

// Tile 0 is the whole one, so empty tiles are numbered from 1.
std::string EmptyTile(uint32_t tile) { return "libtiff: TIFFFillTile: 0: Invalid tile byte count, tile " + std::to_string(tile); }

// For 41 unknown tags, 40 lines are logged and this line counts 1 more.
CLine PastBudget(uint64_t count) {
  return {W, "libtiff: " + std::to_string(count) + " more messages not logged: 40 lines were logged for this picture"};
}

// Every line a load logged, on its own, and nothing on standard error.
TEST(TiffLog, EachLoadLogsAtMost40LinesAndOneThatCountsTheRest) {
  CTempDir dir;
  struct Case {
    const char* name;
    std::string file;
    uint32_t unknown;  // warnings first, one for each unknown tag
    uint32_t tiles;    // then an error for each empty tile
  };
  const Case cases[] = {
      {"one unknown tag", TiffUnknownTags(1), 1, 0},
      {"39 unknown tags", TiffUnknownTags(39), 39, 0},
      {"40 unknown tags", TiffUnknownTags(40), 40, 0},
      {"41 unknown tags", TiffUnknownTags(41), 41, 0},
      {"4,000 unknown tags in 48 KB", TiffUnknownTags(4000), 4000, 0},
      {"11 empty tiles", TiffEmptyTiles(64, 48), 0, 11},
      {"4,095 empty tiles", TiffEmptyTiles(1024, 1024), 0, 4095},
      {"30 unknown tags and 4,095 empty tiles", TiffEmptyTiles(1024, 1024, 30), 30, 4095},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.name) + ".tif";
    WriteFile(name, c.file);
    const CChildLoad load = LoadInChild(name);
    ASSERT_TRUE(load.finished);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ("", load.standardError);
    std::vector<CLine> expected;
    // Warnings fill the budget first, then tile errors from tile 1. With 30 tags and 4,095 tiles
    // this gives 30 warnings, tiles 1 to 10, then PastBudget(4085). With exactly 40 messages there
    // is no counting line.
    for (uint32_t i = 0; i < c.unknown && expected.size() < 40; ++i) expected.push_back({W, UnknownTag(60000 + i)});
    for (uint32_t i = 1; i <= c.tiles && expected.size() < 40; ++i) expected.push_back({E, EmptyTile(i)});
    if (c.unknown + c.tiles > 40) expected.push_back(PastBudget(c.unknown + c.tiles - 40));
    EXPECT_EQ(expected, load.lines);
  }
}

// 2,000 one-row strips of JPEG data cut short: libtiff warns for each (the
// JPEG work of 6,000 is refused before libtiff reads them).
TEST(TiffLog, AWarningForEveryStripIsLoggedFiveTimesAndCounted) {
  CTempDir dir;
  WriteFile("strips.tif", TiffJpegStrips(2000, false));
  const CChildLoad load = LoadInChild("strips.tif");
  ASSERT_TRUE(load.finished);
  EXPECT_TRUE(load.loaded);
  EXPECT_EQ("", load.standardError);
  // The first five copies are logged whole, then one line folds the remaining 1,995 of the 2,000.
  std::vector<CLine> expected(5, {W, "libtiff: JPEGLib: Premature end of JPEG file"});
  expected.push_back({W, "libtiff: repeated 1995 more times: JPEGLib: Premature end of JPEG file"});
  EXPECT_EQ(expected, load.lines);
}

std::string FindPythonWithPil() {
  // The absolute path comes first, then whatever python3 is found on PATH; an empty result means
  // neither can import PIL.
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const std::string cmd = std::string(python) + " -c 'import PIL.Image' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) return python;
  }
  return "";
}

TEST(TiffLog, RealTiffsLoadWithoutALine) {
  CTempDir dir;
  std::vector<std::string> names = {"strips.tif"};
  // With their end markers these JPEG strips should load with no warning at all.
  WriteFile("strips.tif", TiffJpegStrips(100, true));
  const std::string python = FindPythonWithPil();
  if (!python.empty()) {
    WriteFile("write.py",
              "import PIL.Image\n"
              "im = PIL.Image.new('RGB', (64, 48))\n"
              "im.putdata([((x * 4) % 256, (y * 5) % 256, (x * y) % 256) for y in range(48) for x in range(64)])\n"
              "for c in ['raw', 'tiff_lzw', 'tiff_adobe_deflate', 'jpeg', 'packbits']:\n"
              "    im.save('pil_%s.tif' % c, compression=c)\n"
              "im.convert('RGBA').save('pil_rgba.tif', compression='tiff_lzw')\n"
              "im.convert('P').save('pil_palette.tif')\n"
              "im.convert('1').save('pil_g4.tif', compression='group4')\n");
    // The script's own output is shown if it fails.
    ASSERT_EQ(0, std::system((python + " write.py > write.txt 2>&1").c_str())) << ReadFile("write.txt");
    for (const char* c : {"raw", "tiff_lzw", "tiff_adobe_deflate", "jpeg", "packbits", "rgba", "palette", "g4"})
      names.push_back(std::string("pil_") + c + ".tif");
  } else {
    // The test is marked failed but still loads the written TIFF.
    ADD_FAILURE() << "python3 with PIL is not installed: only the written TIFF is loaded";
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const CChildLoad load = LoadInChild(name);
    ASSERT_TRUE(load.finished);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ("", load.standardError);
    // A clean file must leave the log empty.
    EXPECT_EQ(std::vector<CLine>{}, load.lines);
  }
}

// --- the handlers around a load ---------------------------------------------------

void Custom(const char* what, const char* module) { std::fprintf(stderr, "%s %s\n", what, module); }
// Each handler writes only its kind and module to standard error and ignores the format, so the
// output shows which handler ran.
void CustomWarning(const char* module, const char*, va_list) { Custom("warning", module); }
void CustomError(const char* module, const char*, va_list) { Custom("error", module); }
void CustomWarningExt(thandle_t, const char* module, const char*, va_list) { Custom("ext warning", module); }
void CustomErrorExt(thandle_t, const char* module, const char*, va_list) { Custom("ext error", module); }

// Messages sent after the load show which handlers are installed once it is over.
void TiffMessagesAfterTheLoad() {
  TIFFWarning("after", "a warning %d", 1);
  TIFFError("after", "an error %d", 2);
}

TEST(TiffLog, TheHandlersSetBeforeALoadAreBackAfterIt) {
  CTempDir dir;
  WriteFile("both.tif", TiffEmptyTiles(64, 48, 3));
  // libtiff's own: standard error again.
  CChildLoad load = LoadInChild("both.tif", nullptr, &TiffMessagesAfterTheLoad);
  ASSERT_TRUE(load.finished);
  // libtiff's default handlers print these texts, so the defaults were put back.
  EXPECT_EQ("after: Warning, a warning 1.\nafter: an error 2.\n", load.standardError);
  // 3 unknown tags plus 11 empty tiles (a 64 x 48 picture has 12 tiles): 14 lines, under the
  // budget, so there is no counting line.
  EXPECT_EQ(14u, load.lines.size());

  // Handlers of the program's own, the Ext ones too: none hears the load.
  load = LoadInChild(
      "both.tif",
      [] {
        TIFFSetWarningHandler(&CustomWarning);
        TIFFSetErrorHandler(&CustomError);
        TIFFSetWarningHandlerExt(&CustomWarningExt);
        TIFFSetErrorHandlerExt(&CustomErrorExt);
      },
      &TiffMessagesAfterTheLoad);
  ASSERT_TRUE(load.finished);
  // Each message reaches both the plain and the Ext handler of its kind; none of the load's
  // messages appear here.
  EXPECT_EQ("warning after\next warning after\nerror after\next error after\n", load.standardError);
  EXPECT_EQ(14u, load.lines.size());
}

// --- formatting ---------------------------------------------------------------------

void Warn(const char* module, const char* format, ...) {
  // Passes its arguments on as a va_list, the form in which libtiff calls the hook's functions.
  va_list args;
  va_start(args, format);
  TiffWarningFunction(module, format, args);
  va_end(args);
}

void Fail(const char* module, const char* format, ...) {
  va_list args;
  va_start(args, format);
  TiffErrorFunction(module, format, args);
  va_end(args);
}

std::vector<CLine> Concluded(const CLogLines& log) {
  // Conclude is called before the log is read, then each text's last character, its line end, is
  // dropped.
  TheTiffLog().Conclude();
  std::vector<CLine> lines;
  for (const auto& line : log.lines) lines.push_back({line.second, line.first.substr(0, line.first.size() - 1)});
  return lines;
}

// The text is formatted whole up to 1023 bytes, the module's name and its
// ": " among them; a longer one is cut there.
TEST(TiffLog, MessagesAreFormattedCutAndEscaped) {
  // "m: " is 3 bytes, so 1020 x's fill the 1023 exactly and 1021 are cut to 1020 followed by
  // "...".
  const std::string x1020(1020, 'x');
  const std::string x1021(1021, 'x');
  const std::string m2000(2000, 'm');
  struct Case {
    const char* name;
    std::function<void()> post;
    CLine line;
  };
  const Case cases[] = {
      {"a module and arguments", [] { Warn("TIFFReadDirectory", "tag %u (0x%x) of %s", 60000u, 60000u, "x"); },
       {W, "libtiff: TIFFReadDirectory: tag 60000 (0xea60) of x"}},
      {"an error", [] { Fail("TIFFFillTile", "%d: tile %u", 0, 7u); }, {E, "libtiff: TIFFFillTile: 0: tile 7"}},
      {"no module", [] { Warn(nullptr, "no module"); }, {W, "libtiff: no module"}},
      {"an empty module", [] { Warn("", "empty module"); }, {W, "libtiff: empty module"}},
      {"no text", [] { Warn("m", nullptr); }, {W, "libtiff: m: "}},
      {"a line end", [] { Fail("m", "%s", "bad\nlibtiff: forged"); }, {E, "libtiff: m: bad\\x0alibtiff: forged"}},
      {"1023 bytes", [&] { Warn("m", "%s", x1020.c_str()); }, {W, "libtiff: m: " + x1020}},
      {"1024 bytes", [&] { Warn("m", "%s", x1021.c_str()); }, {W, "libtiff: m: " + x1020 + "..."}},
      {"a module of 2000 bytes", [&] { Warn(m2000.c_str(), "%s", "lost"); }, {W, "libtiff: " + m2000.substr(0, 1023) + "..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh log for each case keeps one case's lines out of the next.
    CLogLines log;
    c.post();
    EXPECT_EQ(std::vector<CLine>{c.line}, Concluded(log));
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
