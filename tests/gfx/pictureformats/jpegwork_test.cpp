// A JPEG's scans are priced by the work libjpeg does on them (every block
// of the parts each covers, whatever data it holds) before SDL_image gets
// the file: past what a real progressive file of its pixels may cost, it
// ends with its one line; real files of every kind load.

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gfx/gfxtestsupport.h"
#include "gfx/pictureformats/jpegfiles.h"
#include "gfx/pictureformats/picturechild.h"
#include "gfx/pictureformats/pictureload.h"
#include "support/tempdir.h"
#include "vorn/gfx/sdl/pictureformats/jpegscans.h"
#include "vorn/gfx/sdl/pictureformats/pictureformat.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace {

using namespace vorn::testing::pictures;
using vorn::CPictureFormat;
using vorn::testing::CTempDir;
using vorn::testing::WriteFile;

const std::string thePrefix = "CGfxFactorySDL::LoadImage - could not load ";

std::string Check(const std::string& bytes) {
  vorn::CPictureSize size;
  return vorn::ReadPictureSizeOf(CPictureFormat::JPG, bytes, size);
}

// A progressive file of the parts: one DC scan over them all, then `count`
// AC refinements, taking the parts in turn.
std::string Refinements(unsigned w, unsigned h, const std::vector<std::pair<int, int>>& parts, int count) {
  std::vector<int> all;
  for (std::size_t i = 0; i < parts.size(); ++i) all.push_back(static_cast<int>(i));
  std::vector<JpegScan> scans = {{all, 0, 0, 0, 0, JpegScan::NO_DATA}};
  for (int i = 0; i < count; ++i) scans.push_back(AcRefine(i % static_cast<int>(parts.size())));
  return JpegFile(w, h, parts, 0xC2, scans);
}

// An 8 x 8 gray file of a DC scan and `count` empty AC first scans.
std::string EmptyScans(int count) {
  std::vector<JpegScan> scans = {DcFirst({0})};
  for (int i = 0; i < count; ++i) scans.push_back({{0}, 1, 63, 0, 0, JpegScan::EOB_RUNS});
  return JpegFile(8, 8, GRAY, 0xC2, scans);
}

// The bound at the largest gray and CMYK pictures, where each AC
// refinement costs libjpeg a pass over a part's million blocks, and at the
// smallest, where each scan's own setup is what counts.
TEST(JpegWork, BoundHoldsAtItsValueAndRefusesOnePast) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"10 refinements of 8000 x 8000 gray", Refinements(8000, 8000, GRAY, 10), ""},
      {"11 refinements of 8000 x 8000 gray", Refinements(8000, 8000, GRAY, 11),
       "the JPG file's 12 scans cost libjpeg as much as 15 passes over its blocks, more than the 14 a progressive "
       "file of its pixels may"},
      {"39 refinements of 8000 x 8000 CMYK", Refinements(8000, 8000, CMYK, 39), ""},
      {"40 refinements of 8000 x 8000 CMYK", Refinements(8000, 8000, CMYK, 40),
       "the JPG file's 41 scans cost libjpeg as much as 14 passes over its blocks, more than the 13 a progressive "
       "file of its pixels may"},
      {"19837 empty scans of 8 x 8", EmptyScans(19837), ""},
      {"19838 empty scans of 8 x 8", EmptyScans(19838),
       "the JPG file's 19839 scans cost libjpeg as much as 645893 passes over its blocks, more than the 645884 a "
       "progressive file of its pixels may"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.reason, Check(c.bytes));
  }
}

// How libjpeg meets the scans, each against the same file without the
// part that libjpeg never decodes: work past an EOI, a second scan of a
// single-scan file, a scan it refuses, or a scan of another picture's
// parts is not counted. The dear cases are past the bound; their
// counterparts are not.
TEST(JpegWork, ScansAreCountedAsLibjpegDecodesThem) {
  const std::string dear = Refinements(8000, 8000, GRAY, 40);
  const std::string body = dear.substr(0, dear.size() - 2);  // without its EOI
  const std::string dc = JpegFile(8000, 8000, GRAY, 0xC2, {{{0}, 0, 0, 0, 0, JpegScan::NO_DATA}});
  const std::string afterDc = dear.substr(dc.size() - 2);    // the refinements and EOI
  const std::string baseline = JpegFile(8000, 8000, GRAY, 0xC0, {{{0}, 0, 63, 0, 0, JpegScan::NO_DATA}});
  struct Case {
    const char* what;
    std::string bytes;
    bool refused;
  };
  const Case cases[] = {
      {"40 refinements", dear, true},
      {"the same with no EOI (libjpeg's source inserts one)", body, true},
      {"the same after an EOI", dc + afterDc, false},
      // A gray baseline frame has one scan: libjpeg fails at the second.
      {"after a baseline scan", baseline.substr(0, baseline.size() - 2) + afterDc, false},
      // An AC scan of two parts is refused by libjpeg's progression check.
      {"after a refused scan",
       dc.substr(0, dc.size() - 2) + JpegSegment(0xDA, std::string("\x02\x01\x00\x01\x00\x01\x3f\x10", 8)) + afterDc,
       false},
      // A part the frame does not have ends the decode.
      {"after a scan of part 9",
       dc.substr(0, dc.size() - 2) + JpegSegment(0xDA, std::string("\x01\x09\x00\x01\x3f\x10", 6)) + afterDc, false},
      // Segments between scans do not stop it: tables and comments are skipped.
      {"with a comment between scans",
       dc.substr(0, dc.size() - 2) + JpegSegment(0xFE, "note") + afterDc, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.refused, !Check(c.bytes).empty());
  }
}

// What each kind of scan costs, against the files beside it: a restart
// every MCU and arithmetic coding make the same scans dearer, a band of
// one coefficient and a first pass cheaper.
TEST(JpegWork, EachScanKindIsPricedByWhatItMakesLibjpegDo) {
  auto work = [](const std::string& bytes) { return vorn::PriceJpegDatastream(bytes, 0, bytes.size()).work; };
  std::vector<JpegScan> refinements = {DcFirst({0})}, narrow = {DcFirst({0})}, firsts = {DcFirst({0})};
  for (int i = 0; i < 10; ++i) {
    refinements.push_back(AcRefine(0));
    narrow.push_back(AcRefine(0, 1, 1));
    firsts.push_back({{0}, 1, 63, 0, 0, JpegScan::EOB_RUNS});
  }
  const unsigned long long full = work(JpegFile(1000, 1000, GRAY, 0xC2, refinements));
  EXPECT_LT(work(JpegFile(1000, 1000, GRAY, 0xC2, narrow)), full);
  EXPECT_LT(work(JpegFile(1000, 1000, GRAY, 0xC2, firsts)), work(JpegFile(1000, 1000, GRAY, 0xC2, narrow)));
  EXPECT_GT(work(JpegFile(1000, 1000, GRAY, 0xC2, refinements, 1)), full);
  EXPECT_GT(work(JpegFile(1000, 1000, GRAY, 0xCA, refinements)), full);
  // A part of four times the blocks costs about four times as much a scan.
  const std::vector<std::pair<int, int>> subsampled = {{2, 2}, {1, 1}, {1, 1}};
  std::vector<JpegScan> luma = {DcFirst({0, 1, 2})}, chroma = luma;
  const unsigned long long dcOnly = work(JpegFile(1000, 1000, subsampled, 0xC2, luma));
  for (int i = 0; i < 10; ++i) {
    luma.push_back(AcRefine(0));
    chroma.push_back(AcRefine(1));
  }
  EXPECT_GT(work(JpegFile(1000, 1000, subsampled, 0xC2, luma)) - dcOnly,
            3 * (work(JpegFile(1000, 1000, subsampled, 0xC2, chroma)) - dcOnly));
}

// Real files of every kind libjpeg's encoder writes load, with no line.
TEST(JpegWork, RealFilesLoad) {
  RealJpegOptions gray, rgb, cmyk, progressive, progressiveCmyk, optimized, subsampled, restarts;
  gray.parts = 1;
  cmyk.parts = progressiveCmyk.parts = 4;
  progressive.progressive = progressiveCmyk.progressive = optimized.progressive = subsampled.progressive = true;
  optimized.optimize = true;
  subsampled.subsampled = true;
  restarts.restartRows = 1;
  restarts.progressive = true;
  ExpectLoadsAtTheirSize({
      {"baseline_gray.jpg", RealJpeg(300, 200, gray), 300, 200},
      {"baseline.jpg", RealJpeg(301, 199, rgb), 301, 199},
      {"baseline_cmyk.jpg", RealJpeg(120, 80, cmyk), 120, 80},
      {"progressive.jpg", RealJpeg(300, 200, progressive), 300, 200},
      {"progressive_cmyk.jpg", RealJpeg(300, 200, progressiveCmyk), 300, 200},
      {"progressive_optimized.jpg", RealJpeg(257, 130, optimized), 257, 130},
      {"progressive_subsampled.jpg", RealJpeg(255, 129, subsampled), 255, 129},
      {"progressive_restarts.jpg", RealJpeg(200, 100, restarts), 200, 100},
  });
  // At the largest size too, where the bound is tightest against the allowance.
  for (const RealJpegOptions& o : {progressive, progressiveCmyk, subsampled}) {
    SCOPED_TRACE(o.parts);
    EXPECT_EQ("", Check(RealJpeg(4000, 4000, o)));
  }
  // Other encoders write up to twice the scans of libjpeg's script: a gray
  // file of its six scans twice over passes at the largest size too.
  const std::vector<JpegScan> script = {DcFirst({0}),
                                        {{0}, 1, 5, 0, 2, JpegScan::EOB_RUNS},
                                        {{0}, 6, 63, 0, 2, JpegScan::EOB_RUNS},
                                        {{0}, 1, 63, 2, 1, JpegScan::EOB_RUNS},
                                        {{0}, 0, 0, 1, 0, JpegScan::ZERO_BITS},
                                        AcRefine(0)};
  std::vector<JpegScan> twice = script;
  twice.insert(twice.end(), script.begin(), script.end());
  EXPECT_EQ("", Check(JpegFile(8000, 8000, GRAY, 0xC2, twice)));
}

// The dear files end before SDL_image decodes them, in little memory.
TEST(JpegWork, DearFilesAreRefusedInAChild) {
  std::vector<JpegScan> restartScans = {DcFirst({0})};
  for (int i = 0; i < 60; ++i) restartScans.push_back({{0}, 1, 63, 0, 0, JpegScan::NO_DATA});
  std::vector<JpegScan> sequential = {{{0}, 0, 63, 0, 0, JpegScan::NO_DATA}};
  for (int i = 0; i < 200; ++i) sequential.push_back({{0, 1, 2}, 0, 63, 0, 0, JpegScan::NO_DATA});
  const std::vector<std::pair<int, int>> colour = {{1, 1}, {1, 1}, {1, 1}};
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"refine_cmyk.jpg", Refinements(8000, 8000, CMYK, 500),
       "the JPG file's 501 scans cost libjpeg as much as 129 passes over its blocks, more than the 13 a progressive "
       "file of its pixels may"},
      {"refine_rgb.jpg", Refinements(8000, 8000, colour, 500),
       "the JPG file's 501 scans cost libjpeg as much as 171 passes over its blocks, more than the 12 a progressive "
       "file of its pixels may"},
      {"refine_gray.jpg", Refinements(8000, 8000, GRAY, 500),
       "the JPG file's 501 scans cost libjpeg as much as 504 passes over its blocks, more than the 14 a progressive "
       "file of its pixels may"},
      {"restarts.jpg", JpegFile(8000, 8000, GRAY, 0xC2, restartScans, 1),
       "the JPG file's 61 scans cost libjpeg as much as 57 passes over its blocks, more than the 14 a progressive "
       "file of its pixels may"},
      {"sequential_scans.jpg", JpegFile(4000, 4000, colour, 0xC1, sequential),
       "the JPG file's 201 scans cost libjpeg as much as 146 passes over its blocks, more than the 12 a progressive "
       "file of its pixels may"},
  };
  CTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    EXPECT_EQ(c.reason, Check(c.bytes));
    EXPECT_TRUE(RefusedInChild(c.name, thePrefix + c.name + ": " + c.reason, vorn::CLogger::LEVEL_WARNING));
  }
}

// libjpeg warns of an AC scan with no DC scan before it and of data cut
// short; SDL_image's error manager prints neither: the child's standard
// error stays empty, and the pictures load.
TEST(JpegWork, LibjpegWarningsReachNoStandardError) {
  const std::string bogus = JpegFile(64, 64, GRAY, 0xC2, {AcRefine(0), AcRefine(0)});
  RealJpegOptions o;
  o.progressive = true;
  const std::string real = RealJpeg(64, 64, o);
  const std::string cut = real.substr(0, real.size() / 2);
  CTempDir dir;
  WriteFile("bogus.jpg", bogus);
  WriteFile("cut.jpg", cut);
  int pipeEnds[2];
  ASSERT_EQ(0, pipe(pipeEnds));
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    bool loaded = true;
    for (const char* name : {"bogus.jpg", "cut.jpg"}) {
      vorn::testing::CImage image(vorn::Gfx::LoadImage(name, vorn::COLOR_KEY));
      loaded = loaded && image->GetWidth() == 64;
    }
    _exit(loaded ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string printed;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ("", printed);
}

}  // namespace
