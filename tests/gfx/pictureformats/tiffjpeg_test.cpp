// A TIFF's strips and tiles are read by libtiff's RGBA reader once each
// for the picture's rows: the bytes they name are bounded by the file's,
// and their JPEG datastreams are priced together as one JPEG of the
// picture's pixels would be.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/gfxtestsupport.h"
#include "gfx/pictureformats/jpegfiles.h"
#include "gfx/pictureformats/picturechild.h"
#include "gfx/pictureformats/pictureload.h"
#include "support/tempdir.h"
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
  return vorn::ReadPictureSizeOf(CPictureFormat::TIF, bytes, size);
}

// An uncompressed gray TIFF of 4 x 3, one row a strip, whose three strips
// name the given ranges of its own bytes.
std::string Strips(unsigned long count0, unsigned long count1, unsigned long count2, unsigned long rows = 1) {
  return TiffWith(4, 3, {{258, 3, 1, 8}, {259, 3, 1, 1}, {273, 3, 3, 200}, {278, 3, 1, rows}, {279, 3, 3, 206}},
                  std::string(200 - 8 - 2 - 7 * 12 - 4, '\0') + Le16(0) + Le16(0) + Le16(0) + Le16(count0) +
                      Le16(count1) + Le16(count2) + std::string(88, '\x40'));
}

// The strips read may name the file's bytes twice over, and not one more;
// strips past the picture's rows are not read.
TEST(TiffJpeg, StripBytesHoldAtTwiceTheFileAndRefuseOnePast) {
  ASSERT_EQ(300u, Strips(0, 0, 0).size());
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"600 bytes", Strips(300, 299, 1), ""},
      {"601 bytes", Strips(300, 300, 1), "the TIF file's 3 strips name 601 bytes in all, more than 2 times its 300"},
      {"counts past the end count to it", Strips(300, 300, 0xFFFF),
       "the TIF file's 3 strips name 900 bytes in all, more than 2 times its 300"},
      // Strips of 3 rows: only the first is read.
      {"one strip read", Strips(300, 300, 300, 3), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.reason, Check(c.bytes));
  }
}

// A TIFF of 64 x (8 x strips) pixels whose strips each hold a JPEG of their
// own of 8 x 8 pixels with `scans` scans (libtiff stops one at its 100th,
// after the work of 99).
std::string ScannedStrips(unsigned long strips, int scans) {
  std::vector<std::string> jpegs;
  for (unsigned long i = 0; i < strips; ++i) {
    std::vector<JpegScan> s = {DcFirst({0})};
    for (int k = 1; k < scans; ++k) s.push_back({{0}, 1, 63, 0, 0, JpegScan::EOB_RUNS});
    // Each its own bytes: a comment tells them apart.
    const std::string jpeg = JpegFile(8, 8, GRAY, 0xC2, s);
    jpegs.push_back(jpeg.substr(0, 2) + JpegSegment(0xFE, std::to_string(i)) + jpeg.substr(2));
  }
  return JpegTiff(64, 8 * strips, 1, 8, 0, jpegs, strips);
}

TEST(TiffJpeg, JpegWorkHoldsAtItsValueAndRefusesOnePast) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"197 strips of 99 scans", ScannedStrips(197, 99), ""},
      {"198 strips of 99 scans", ScannedStrips(198, 99),
       "the TIF file's 198 JPEG strips cost libjpeg as much as 424 passes over its blocks, more than the 421 a "
       "progressive JPEG of its pixels may"},
      {"198 strips of 150 scans, priced as 99", ScannedStrips(198, 150),
       "the TIF file's 198 JPEG strips cost libjpeg as much as 424 passes over its blocks, more than the 421 a "
       "progressive JPEG of its pixels may"},
      {"198 strips of 98 scans", ScannedStrips(198, 98), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.reason, Check(c.bytes));
  }
}

// Real JPEG TIFFs as libtiff writes them load, with no line.
TEST(TiffJpeg, RealFilesLoad) {
  CTempDir dir;
  ExpectLoadsAtTheirSize({
      {"strips_16.tif", RealJpegTiff("made_strips_16.tif", 200, 120, 16), 200, 120},
      {"strips_8.tif", RealJpegTiff("made_strips_8.tif", 120, 64, 8), 120, 64},
      {"tiles_16.tif", RealJpegTiff("made_tiles_16.tif", 100, 70, 0, 16), 100, 70},
      {"tiles_256.tif", RealJpegTiff("made_tiles_256.tif", 300, 260, 0, 256), 300, 260},
      {"ycbcr.tif", RealJpegTiff("made_ycbcr.tif", 200, 120, 16, 0, true), 200, 120},
  });
  // At the largest size too, in strips of 8 rows.
  EXPECT_EQ("", Check(RealJpegTiff("made_large.tif", 8000, 8000, 8)));
}

// The dear files end before libtiff reads a strip, in little memory.
TEST(TiffJpeg, DearFilesAreRefusedInAChild) {
  const std::string dear99 = JpegFile(8000, 2000, GRAY, 0xC2, [] {
    std::vector<JpegScan> s = {DcFirst({0})};
    for (int i = 0; i < 98; ++i) s.push_back(AcRefine(0));
    return s;
  }());
  const std::string row = JpegFile(8000, 1, GRAY, 0xC2, [] {
    std::vector<JpegScan> s = {DcFirst({0})};
    for (int i = 0; i < 98; ++i) s.push_back(AcRefine(0));
    return s;
  }());
  const std::string tile = JpegFile(16, 16, GRAY, 0xC0, {{{0}, 0, 63, 0, 0, JpegScan::ZERO_BITS}});
  // Strips each of their own bytes: a comment tells them apart.
  std::vector<std::string> own;
  for (int i = 0; i < 4; ++i) own.push_back(dear99.substr(0, 2) + JpegSegment(0xFE, std::to_string(i)) + dear99.substr(2));
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"four_strips.tif", JpegTiff(8000, 8000, 1, 2000, 0, {dear99}, 4),
       "the TIF file's 4 strips name 140120 bytes in all, more than 2 times its 35186"},
      {"row_strips.tif", JpegTiff(8000, 8000, 1, 1, 0, {row}, 8000),
       "the TIF file's 8000 strips name 11640000 bytes in all, more than 2 times its 65579"},
      {"tiles.tif", JpegTiff(8000, 8000, 1, 0, 16, {tile}, 250000),
       "the TIF file's 250000 tiles name 38750000 bytes in all, more than 2 times its 2000291"},
      {"own_strips.tif", JpegTiff(8000, 8000, 1, 2000, 0, own, 4),
       "the TIF file's 4 JPEG strips cost libjpeg as much as 26 passes over its blocks, more than the 14 a "
       "progressive JPEG of its pixels may"},
  };
  CTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    EXPECT_EQ(c.reason, Check(c.bytes));
    EXPECT_TRUE(RefusedInChild(c.name, thePrefix + c.name + ": " + c.reason, vorn::CLogger::LEVEL_WARNING));
  }
}

}  // namespace
