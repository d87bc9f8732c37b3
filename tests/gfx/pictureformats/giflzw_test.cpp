// The LZW data of a GIF's first frame walked as SDL_image decodes it:
// clears beyond what any encoder writes, data that ends with the file, a
// code past a short block or past the table, and code sizes below 2 are
// refused with their line before SDL_image reads them; real GIFs and an
// uncompressed writer's densest layout load. Where the walk stops is where
// SDL_image stops: what lies past it is not judged.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/gfxtestsupport.h"
#include "gfx/pictureformats/giffiles.h"
#include "gfx/pictureformats/picturechild.h"
#include "support/loglines.h"
#include "support/tempdir.h"

namespace {

using namespace vorn::testing::pictures;
using vorn::testing::CImage;
using vorn::testing::CTempDir;
using vorn::testing::WriteFile;
namespace Gfx = vorn::Gfx;

const std::string thePrefix = "CGfxFactorySDL::LoadImage - could not load ";

struct CGifCase {
  const char* name;
  std::string file;
  std::string reason;  // "" for a file that loads
  int w, h;
};

// Loads each file in this process: one that loads comes at its size with
// no line, one that is refused gives its one line and no picture.
void ExpectVerdicts(const std::vector<CGifCase>& cases) {
  for (const CGifCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.file);
    vorn::testing::CLogLines log;
    CImage image(Gfx::LoadImage(c.name, vorn::COLOR_KEY));
    if (c.reason.empty()) {
      EXPECT_EQ(0u, log.Count()) << log.TextFrom(vorn::CLogger::LEVEL_WARNING);
      EXPECT_EQ(c.w, image->GetWidth());
      EXPECT_EQ(c.h, image->GetHeight());
    } else {
      EXPECT_TRUE(image->IsNullBuffer());
      EXPECT_EQ(1, log.CountOf(thePrefix + c.name + ": " + c.reason, vorn::CLogger::LEVEL_WARNING))
          << log.TextFrom(vorn::CLogger::LEVEL_WARNING);
      EXPECT_EQ(1u, log.Count());
    }
  }
}

std::string Clears(const std::string& times) {
  return "the GIF file's first frame clears its LZW table " + times + " more";
}

// The codes as the decoder reads them, in one run of data blocks.
std::string Blocks(const CGifCodes& codes) { return GifBlocks(codes.Bytes()); }

// A first frame's codes: `before`, then `pairs` clears each with a pixel,
// then `after` (the codes of the lists are put as they are).
CGifCodes ClearPairs(unsigned codeSize, const std::vector<unsigned>& before, int pairs,
                     const std::vector<unsigned>& after) {
  CGifCodes codes(codeSize);
  for (unsigned code : before) codes.Put(code);
  for (int i = 0; i < pairs; ++i) codes.Put(codes.Clear()).Put(0);
  for (unsigned code : after) codes.Put(code);
  return codes;
}

// An uncompressed writer clears each time its codes would grow past n + 1
// bits at code size n (every 2, 14, 254 codes): its densest files load.
// Real encoders clear only when the table is full.
TEST(GifLzw, UncompressedWritersAtTheirDensestLoad) {
  CTempDir dir;
  ExpectVerdicts({
      {"uncompressed_2.gif", GifUncompressed(2, 2, 84, 100), "", 84, 100},
      {"uncompressed_4.gif", GifUncompressed(4, 14, 500, 40), "", 500, 40},
      {"uncompressed_8.gif", GifUncompressed(8, 254, 1000, 30), "", 1000, 30},
      {"uncompressed_11.gif", GifUncompressed(11, 2046, 1000, 30), "", 1000, 30},
  });
}

TEST(GifLzw, PillowAndImageMagickGifsLoad) {
  CTempDir dir;
  struct Real {
    const char* name;
    bool pillow;
    unsigned w, h, colours;
    bool interlaced;
  };
  const Real reals[] = {
      {"pillow_2.gif", true, 300, 200, 2, false},    {"pillow_256.gif", true, 300, 200, 256, false},
      {"pillow_flat.gif", true, 1500, 1500, 1, false}, {"pillow_interlaced.gif", true, 300, 203, 256, true},
      {"magick_2.gif", false, 300, 200, 2, false},   {"magick_interlaced.gif", false, 301, 200, 16, true},
  };
  std::vector<CGifCase> cases;
  for (const Real& r : reals) {
    const bool made = r.pillow ? WritePillowPicture(r.name, r.w, r.h, r.colours, r.interlaced)
                               : WriteImageMagickGif(r.name, r.w, r.h, r.colours, r.interlaced);
    if (!made) GTEST_SKIP() << r.name << " could not be made: Pillow or ImageMagick is missing";
    cases.push_back({r.name, vorn::testing::ReadFile(r.name), "", static_cast<int>(r.w), static_cast<int>(r.h)});
  }
  ExpectVerdicts(cases);
}

// One clear every 2^n - 2 codes at code size n, and 64 more: at the limit
// and one past, for frames of one pixel a code.
TEST(GifLzw, ClearsOnceEveryTwoToTheNMinusTwoCodesAndSixtyFourMore) {
  CTempDir dir;
  ExpectVerdicts({
      {"at_2.gif", GifClears(2, 200, 164, 200, 1), "", 200, 1},
      {"past_2.gif", GifClears(2, 200, 165, 200, 1),
       Clears("165 times in 200 codes, more than the 164 of one clear every 2 codes and 64"), 0, 0},
      {"at_4.gif", GifClears(4, 700, 114, 700, 1), "", 700, 1},
      {"past_4.gif", GifClears(4, 700, 115, 700, 1),
       Clears("115 times in 700 codes, more than the 114 of one clear every 14 codes and 64"), 0, 0},
      {"at_8.gif", GifClears(8, 2540, 74, 2540, 1), "", 2540, 1},
      {"past_8.gif", GifClears(8, 2540, 75, 2540, 1),
       Clears("75 times in 2540 codes, more than the 74 of one clear every 254 codes and 64"), 0, 0},
      {"at_11.gif", GifClears(11, 4092, 66, 4092, 1), "", 4092, 1},
      {"past_11.gif", GifClears(11, 4092, 67, 4092, 1),
       Clears("67 times in 4092 codes, more than the 66 of one clear every 2046 codes and 64"), 0, 0},
  });
}

// And one clear every 64 pixels of the frame, and 4096 more: an
// uncompressed writer's pictures of two colours pass up to about 8,400
// pixels, of sixteen up to about 73,000.
TEST(GifLzw, ClearsOnceEverySixtyFourPixelsAndFourThousandMore) {
  CTempDir dir;
  ExpectVerdicts({
      {"pixels_at.gif", GifClears(2, 100000, 5658, 1000, 100), "", 1000, 100},
      {"pixels_past.gif", GifClears(2, 100000, 5659, 1000, 100),
       Clears("5659 times for its 100000 pixels, more than the 5658 of one clear every 64 pixels and 4096"), 0, 0},
      {"uncompressed_2_small.gif", GifUncompressed(2, 2, 84, 100), "", 84, 100},
      {"uncompressed_2_large.gif", GifUncompressed(2, 2, 85, 100),
       Clears("4249 times for its 8500 pixels, more than the 4228 of one clear every 64 pixels and 4096"), 0, 0},
      {"uncompressed_4_large.gif", GifUncompressed(4, 14, 270, 270), "", 270, 270},
  });
}

// Each pair: what SDL_image never reads, beside the same codes where it
// reads them.
TEST(GifLzw, CodesPastWhereSdlImageStopsAreNotJudged) {
  CTempDir dir;
  const unsigned clear = 4, end = 5;
  const std::string afterPixels = Blocks(ClearPairs(2, {clear, 0}, 1000, {end}));
  const std::string afterEnd = Blocks(ClearPairs(2, {clear, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, end}, 1000, {end}));
  const std::string noEnd = Blocks(ClearPairs(2, {clear, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000, {end}));
  CGifCodes startClears(2);
  startClears.Put(clear, 1000).Put(0).Put(end);
  const std::string secondFrame = "\x2c" + Le16(0) + Le16(0) + Le16(1001) + Le16(1) + std::string("\0\x02", 2) +
                                  afterPixels + ";";
  const CGifCodes firstRow = ClearPairs(2, std::vector<unsigned>(1000, 0), 2000, {end});
  // Two pixels, then spare bits in a block that ends the file.
  CGifCodes twoPixels(2);
  twoPixels.Put(clear).Put(0).Put(0);
  const std::string cut = GifBlocks(twoPixels.Bytes() + std::string(2, '\0'), false);
  ExpectVerdicts({
      {"after_pixels.gif", GifFrameFile(1, 1, 2, afterPixels), "", 1, 1},
      {"before_pixels.gif", GifFrameFile(1001, 1, 2, afterPixels),
       Clears("1000 times in 1001 codes, more than the 564 of one clear every 2 codes and 64"), 0, 0},
      {"after_end.gif", GifFrameFile(1011, 1, 2, afterEnd), "", 1011, 1},
      {"without_end.gif", GifFrameFile(1011, 1, 2, noEnd),
       Clears("1000 times in 1010 codes, more than the 569 of one clear every 2 codes and 64"), 0, 0},
      {"start_clears.gif", GifFrameFile(1, 1, 2, Blocks(startClears)), "", 1, 1},
      {"second_frame.gif", GifFrameFile(1, 1, 2, Blocks(ClearPairs(2, {clear, 0}, 0, {end})), secondFrame), "", 1,
       1},
      // SDL_image ends an interlaced frame of 4 rows or fewer after its first.
      {"interlaced_4_rows.gif", GifFrameFile(1000, 4, 2, Blocks(firstRow), ";", true), "", 1000, 4},
      {"interlaced_5_rows.gif", GifFrameFile(1000, 5, 2, Blocks(firstRow), ";", true),
       Clears("2000 times in 3000 codes, more than the 1564 of one clear every 2 codes and 64"), 0, 0},
      {"cut_after_pixels.gif", GifFrameFile(2, 1, 2, cut, ""), "", 2, 1},
      {"cut_before_pixels.gif", GifFrameFile(100, 1, 2, cut, ""), "the GIF file ends inside its first frame's data",
       0, 0},
  });
}

// The next entry may come as a code (it is the previous string and its
// first pixel), not one past it, nor any code but a colour, the clear or
// the end code right after a clear; data blocks end before the file does,
// and each holds the codes that start in it; code sizes start at 2.
TEST(GifLzw, DataPastSdlImagesBoundsIsRefused) {
  CTempDir dir;
  const auto frame = [](const std::vector<unsigned>& list, unsigned codeSize = 2) {
    CGifCodes codes(codeSize);
    for (unsigned code : list) codes.Put(code);
    return codes;
  };
  const std::string nine = frame({256, 0, 0, 0, 0, 257}, 8).Bytes();
  ExpectVerdicts({
      {"next_entry.gif", GifFrameFile(3, 1, 2, Blocks(frame({4, 0, 6, 5}))), "", 3, 1},
      {"past_next_entry.gif", GifFrameFile(3, 1, 2, Blocks(frame({4, 0, 7, 5}))),
       "the GIF file's first frame has an LZW code of 7 that its table does not hold (its next entry is 6)", 0, 0},
      {"end_after_clear.gif", GifFrameFile(3, 1, 2, Blocks(frame({4, 0, 4, 5, 0, 5}))), "", 3, 1},
      {"entry_after_clear.gif", GifFrameFile(3, 1, 2, Blocks(frame({4, 0, 4, 6, 0, 5}))),
       "the GIF file's first frame has an LZW code of 6 that its table does not hold (its next entry is 6)", 0, 0},
      {"ended.gif", GifFrameFile(4, 1, 2, GifBlocks(frame({4, 0, 0, 0, 0}).Bytes())), "", 4, 1},
      {"block_cut.gif", GifFrameFile(4, 1, 2, "\x09" + frame({4, 0, 0, 0, 0}).Bytes(), ""),
       "the GIF file ends inside its first frame's data", 0, 0},
      {"two_byte_blocks.gif", GifFrameFile(4, 1, 8, GifBlocks(nine, true, 2)), "", 4, 1},
      {"one_byte_blocks.gif", GifFrameFile(4, 1, 8, GifBlocks(nine, true, 1)),
       "the GIF file's first frame has a code that runs past its data block", 0, 0},
      {"code_size_2.gif", GifClears(2, 10, 0, 10, 1), "", 10, 1},
      {"code_size_1.gif", GifClears(1, 10, 0, 10, 1),
       "the GIF file's first frame has an LZW code size of 1, less than 2", 0, 0},
  });
}

// Files that would keep SDL_image decoding for seconds, or run its stack
// into its table, are refused in a child process that is watched.
TEST(GifLzw, CostlyDataIsRefusedBeforeSdlImageReadsIt) {
  CTempDir dir;
  // Two entries that point at each other, then a code that walks them.
  CGifCodes loop(4);
  loop.Put(16).Put(0).Put(20).Put(19).Put(1).Put(19).Put(3, 50).Put(17);
  const std::string refused = "the GIF file's first frame ";
  const CGifCase cases[] = {
      {"clears_2.gif", GifClearEveryPixel(2, 1000, 1000),
       Clears("999999 times in 1000000 codes, more than the 500064 of one clear every 2 codes and 64"), 0, 0},
      {"clears_8.gif", GifClearEveryPixel(8, 1000, 1000),
       Clears("999999 times in 1000000 codes, more than the 4001 of one clear every 254 codes and 64"), 0, 0},
      {"clears_0.gif", GifClearEveryPixel(0, 1000, 1000), refused + "has an LZW code size of 0, less than 2", 0, 0},
      {"clears_1.gif", GifClearEveryPixel(1, 1000, 1000), refused + "has an LZW code size of 1, less than 2", 0, 0},
      {"endless.gif", GifEndlessBlock(2, 1000, 1000), "the GIF file ends inside its first frame's data", 0, 0},
      {"loop.gif", GifFrameFile(16000, 10, 4, Blocks(loop)),
       refused + "has an LZW code of 20 that its table does not hold (its next entry is 18)", 0, 0},
  };
  for (const CGifCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.file);
    EXPECT_TRUE(RefusedInChild(c.name, thePrefix + c.name + ": " + c.reason, vorn::CLogger::LEVEL_WARNING));
  }
}

}  // namespace
