// Pictures whose header asks for more than the engine allows are refused
// from the header alone, before anything is decoded.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "gfxtestsupport.h"
#include "support/tempdir.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/font/cogffontloader.h"
#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/ctexturemanager.h"
#include "vorn/gfx/sdl/pictureformats/pictureheader.h"

namespace {

using vorn::CFont;
using vorn::COgfFontLoader;
using vorn::IPixel;
using vorn::testing::CImage;
using vorn::testing::CLogLines;
using vorn::testing::CTempDir;
using vorn::testing::WriteFile;
namespace Gfx = vorn::Gfx;

// Writes the low 16 bits of v as two bytes, low byte first: Le16(0x1234) gives 0x34 then 0x12.
// Higher bits are lost to the char casts.
std::string Le16(unsigned v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }
std::string Be16(unsigned v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xff)}; }
// Builds four bytes from two 16-bit halves: Le32 writes the low half first and Be32 the high half
// first. For example, Le32(40) gives 28 00 00 00.
std::string Le32(unsigned long v) { return Le16(v & 0xffff) + Le16((v >> 16) & 0xffff); }
std::string Be32(unsigned long v) { return Be16((v >> 16) & 0xffff) + Be16(v & 0xffff); }

// Builds a 12-byte header with image type 2 at offset 2, then the width and height little-endian
// and two more header bytes. It is followed by 100 zero bytes, so the header reader finds the
// sides at offsets 12 and 14.
std::string Tga(unsigned w, unsigned h) {
  std::string head(12, '\0');
  head[2] = 2;  // true colour, uncompressed
  return head + Le16(w) + Le16(h) + "\x20\x28" + std::string(100, '\0');
}

// Builds the eight-byte PNG signature and an IHDR chunk of length 13 with big-endian width and
// height. Five more header bytes follow, then a zero CRC. No image data follows, so a decoder
// cannot load it and only the header reader sees its size.
std::string Png(unsigned long w, unsigned long h) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(w) + Be32(h) +
         std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0');
}

std::string Bmp(long w, long h) {
  return "BM" + std::string(12, '\0') + Le32(40) + Le32(static_cast<unsigned long>(w)) +
         Le32(static_cast<unsigned long>(h)) + Le16(1) + Le16(32) + std::string(24, '\0');
}

// Builds a 12-byte core header whose sides are 16-bit, unlike the 32-bit sides of the 40-byte
// header Bmp writes.
std::string Os2Bmp(unsigned w, unsigned h) { return "BM" + std::string(12, '\0') + Le32(12) + Le16(w) + Le16(h) + Le16(1) + Le16(24); }

// A small logical screen, a graphic control extension and a first frame of w x h.
std::string Gif(unsigned w, unsigned h) {
  // Builds a 10 x 10 screen with a colour table of six bytes, an empty graphic control extension,
  // and an image descriptor at 0,0 of w x h. frame.gif expects 17000 x 10: the frame's width with
  // the screen's height.
  return "GIF89a" + Le16(10) + Le16(10) + std::string("\x80\x00\x00", 3) + std::string(6, '\0') +
         std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8) + "\x2C" + Le16(0) + Le16(0) + Le16(w) + Le16(h) +
         std::string(1, '\0');
}

// A JFIF segment before the frame header, and a scan header after it (SDL_image
// takes a file for a JPEG only when its segments reach a scan).
std::string Jpeg(unsigned w, unsigned h) {
  // Writes the frame header height before width, as JPEG orders them. Jpeg(w, h) therefore stores
  // h first, and the header reader must swap them back.
  return std::string("\xFF\xD8\xFF\xE0", 4) + Be16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
         std::string("\xFF\xC0", 2) + Be16(17) + "\x08" + Be16(h) + Be16(w) + std::string(10, '\0') +
         std::string("\xFF\xDA", 2) + Be16(8) + std::string(6, '\0') + std::string("\xFF\xD9", 2);
}

// known says whether ReadPictureSize should succeed. w and h are the sides it should report,
// always positive, even for the top-down BMP.
struct HeaderCase {
  const char* name;
  std::string bytes;
  bool known;
  long long w, h;
};

// Built once on first call and shared by the header test and the refusal test, so both walk the
// same files.
const std::vector<HeaderCase>& Headers() {
  static const std::vector<HeaderCase> cases = {
      {"huge.tga", Tga(16000, 16000), true, 16000, 16000},
      {"HUGE.TGA", Tga(20000, 2), true, 20000, 2},
      {"tga.bin", Tga(16000, 16000), false, 0, 0},  // TGA has no mark: only its name tells
      {"huge.png", Png(16383, 16383), true, 16383, 16383},
      {"wide.png", Png(16385, 1), true, 16385, 1},
      {"huge.bmp", Bmp(20000, 10), true, 20000, 10},
      {"topdown.bmp", Bmp(10, -20000), true, 10, 20000},
      {"os2.bmp", Os2Bmp(30000, 3), true, 30000, 3},
      {"frame.gif", Gif(17000, 1), true, 17000, 10},
      {"huge.jpg", Jpeg(60000, 60000), true, 60000, 60000},
      {"small.png", Png(2, 3), true, 2, 3},
      {"short.png", std::string("\x89PNG\r\n", 6), false, 0, 0},
      {"text.png", "not a picture at all", false, 0, 0},
  };
  return cases;
}

TEST(PictureHeader, SizesReadWithoutDecoding) {
  CTempDir dir;
  for (const HeaderCase& c : Headers()) {
    WriteFile(c.name, c.bytes);
    // The sentinel -7 shows that a failed read leaves both outputs untouched.
    long long w = -7, h = -7;
    EXPECT_EQ(c.known, vorn::ReadPictureSize(c.name, w, h)) << c.name;
    EXPECT_EQ(c.known ? c.w : -7, w) << c.name;
    EXPECT_EQ(c.known ? c.h : -7, h) << c.name;
  }
  long long w = 0, h = 0;
  // A file that does not exist is refused the same way as one with no known header.
  EXPECT_FALSE(vorn::ReadPictureSize("absent.png", w, h));
}

TEST(PictureLimits, SidesAndPixelCount) {
  // The side limit lies at 16384 and the pixel cap between 16384 × 3906 = 63,995,904 and 16384 ×
  // 3907 = 64,012,288. A zero size is allowed; a negative side is not.
  EXPECT_TRUE(vorn::IsPictureSizeAllowed(16384, 3906));  // 63,995,904 pixels
  EXPECT_FALSE(vorn::IsPictureSizeAllowed(16384, 3907));
  EXPECT_TRUE(vorn::IsPictureSizeAllowed(16384, 1));
  EXPECT_FALSE(vorn::IsPictureSizeAllowed(16385, 1));
  EXPECT_FALSE(vorn::IsPictureSizeAllowed(1, 16385));
  EXPECT_TRUE(vorn::IsPictureSizeAllowed(0, 0));
  EXPECT_FALSE(vorn::IsPictureSizeAllowed(-1, 5));
}

// ru_maxrss is the process's peak resident size, which on Linux is in kilobytes. Because the peak
// never falls, a difference of two readings bounds the growth in between.
long PeakMemoryKb() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(PictureLimits, OversizedHeadersAreRefusedBeforeDecoding) {
  CTempDir dir;
  const long before = PeakMemoryKb();
  for (const HeaderCase& c : Headers()) {
    // Only sizes past the limits are loaded: all the large cases are, but small.png is skipped,
    // along with files whose size cannot be read.
    if (!c.known || vorn::IsPictureSizeAllowed(c.w, c.h)) continue;
    WriteFile(c.name, c.bytes);
    CLogLines log;
    IPixel* image = Gfx::LoadImage(c.name, vorn::COLOR_KEY);
    EXPECT_TRUE(image->IsNullBuffer()) << c.name;
    Gfx::FreeImage(image);
    // The refusal line is written before the decoder is called.
    const std::string line = std::string("CGfxFactorySDL::LoadImage - ") + c.name + " is " + std::to_string(c.w) +
                             " x " + std::to_string(c.h) + " pixels, more than a picture may have";
    EXPECT_TRUE(log.Has(line, vorn::CLogger::LEVEL_ERROR)) << c.name;
    // Exactly one line means no decoder or SDL message followed the refusal.
    EXPECT_EQ(1u, log.Count()) << c.name;
    // A refused file leaves no entry under its name in the texture manager.
    EXPECT_FALSE(vorn::CTextureManager::GetSingletonPtr()->Exists(c.name)) << c.name;
  }
  // Decoding huge.tga alone would need 16000 × 16000 × 4 = 1,024,000,000 bytes, so growth under
  // 100 MB shows nothing was decoded.
  EXPECT_LT(PeakMemoryKb() - before, 100L * 1024);
}

TEST(PictureLimits, RealPicturesNextToTheSideLimit) {
  CTempDir dir;
  {
    // SDL itself makes no surface of 16384 or more pixels across.
    CImage wide(Gfx::NewBuffer(16383, 1));
    ASSERT_TRUE(wide->SaveToFile("at.bmp"));
  }
  // A whole, valid BMP one pixel past the limit.
  std::string past = Bmp(16385, 1);
  // Offset 10 of the file header holds the pixel data offset. 54 = 14 + 40 points it just past the
  // headers.
  past.replace(10, 4, Le32(54));
  // Adds 4 bytes for each of the 16385 pixels at 32 bits: 65540 bytes, a complete pixel row.
  past += std::string(16385 * 4, '\x7f');
  WriteFile("past.bmp", past);

  CLogLines log;
  CImage at(Gfx::LoadImage("at.bmp", vorn::COLOR_KEY));
  EXPECT_EQ(16383, at->GetWidth());
  // The picture at the limit loads without any log line, refusal or warning.
  EXPECT_EQ(0u, log.Count());
  CImage refused(Gfx::LoadImage("past.bmp", vorn::COLOR_KEY));
  EXPECT_TRUE(refused->IsNullBuffer());
  EXPECT_TRUE(log.Has("past.bmp is 16385 x 1 pixels", vorn::CLogger::LEVEL_ERROR));
}

TEST(PictureLoading, FailuresNameTheFileAndSdlsReason) {
  CTempDir dir;
  WriteFile("broken.png", Png(4, 4) + "garbage");
  WriteFile("noise.jpg", "this is no picture");
  for (const char* name : {"broken.png", "noise.jpg", "absent.png"}) {
    CLogLines log;
    CImage image(Gfx::LoadImage(name, vorn::COLOR_KEY));
    EXPECT_TRUE(image->IsNullBuffer()) << name;
    const std::string prefix = std::string("CGfxFactorySDL::LoadImage - could not load ") + name + ": ";
    EXPECT_TRUE(log.Has(prefix, vorn::CLogger::LEVEL_WARNING)) << name;
    // A line ending right after the colon would mean the file was named without a reason.
    EXPECT_FALSE(log.Has(prefix + "\n")) << name << ": the reason is missing";
  }
}

// SDL_image keeps the low byte of a BMP's bit count: 6150 gives a 6-bit
// picture without a palette, 48 one of six bytes a pixel. SDL cannot convert
// either to the display format.
TEST(PictureLoading, PixelFormatsSdlCannotConvertAreRefused) {
  CTempDir dir;
  struct Case {
    const char* name;
    unsigned bits;
    int pixelBits;
  };
  // The low byte of 6150 = 0x1806 is 6, which the expected message reports.
  const Case cases[] = {{"six.bmp", 6150, 6}, {"fortyeight.bmp", 48, 48}};
  for (const Case& c : cases) {
    // Holds 128 bytes, enough for two rows of 8 pixels even at six bytes a pixel (96 bytes).
    const std::string pixels(8 * 2 * 8, '\x5a');
    // Writes a file size of 54 + 128 = 182, a data offset of 54, a 40-byte header of 8 x 2 with
    // one plane, and the case's bit count. No compression is set, and 16 zero bytes end the
    // header.
    WriteFile(c.name, "BM" + Le32(54 + pixels.size()) + Le32(0) + Le32(54) + Le32(40) + Le32(8) + Le32(2) +
                          Le16(1) + Le16(c.bits) + Le32(0) + Le32(pixels.size()) + std::string(16, '\0') + pixels);
    CLogLines log;
    CImage image(Gfx::LoadImage(c.name, vorn::COLOR_KEY));
    EXPECT_TRUE(image->IsNullBuffer()) << c.name;
    EXPECT_EQ(1, log.CountOf(std::string("CGfxFactorySDL::LoadImage - could not load ") + c.name +
                                 ": SDL cannot convert pictures of " + std::to_string(c.pixelBits) +
                                 " bits a pixel" + (c.pixelBits < 8 ? " without a palette" : ""),
                             vorn::CLogger::LEVEL_WARNING))
        << c.name;
  }
}

// SDL_image reads the blocks of an extension up to an empty one and, when
// the file ends first, reads on for ever; bytes that open no block it
// skips; a first frame of width or height 0 it writes through null.
TEST(PictureLoading, GifsSdlImageCannotReadAreRefused) {
  CTempDir dir;
  // 1 x 1, a colour table of two, one white pixel.
  const std::string head = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00", 19);
  // Holds a 1 x 1 image descriptor at 0,0 with no local table. Index 10 is the LZW code size, 2,
  // followed by one data block of two bytes, its empty terminator and the trailer. Indices 5 and 7
  // are the low bytes of width and height.
  const std::string frame = std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
  struct Case {
    const char* name;
    std::string file;
    std::string problem;
  };
  const std::string endless = "the GIF file ends inside an extension block";
  const std::string empty = "the GIF file's first frame has no pixels";
  std::string narrow = frame, flat = frame;
  // Zeroing the low width byte gives a frame 0 wide; flat below zeroes the height instead.
  narrow[5] = '\0';
  flat[7] = '\0';
  const Case cases[] = {
      {"plain.gif", head + frame, ""},
      {"comment.gif", head + std::string("\x21\xfe\x02go\x00", 6) + frame, ""},
      {"control.gif", head + std::string("\x21\xf9\x04\x01\x00\x00\x00\x00", 8) + frame, ""},
      {"cut_block.gif", head + std::string("\x21\xfe\x05go", 5), endless},
      {"no_end.gif", head + std::string("\x21\xfe\x02go", 5), endless},
      {"empty_control.gif", head + std::string("\x21\xf9\x00", 3), endless},
      {"after_junk.gif", head + std::string("xy\x21\x01", 4), endless},
      {"label_at_end.gif", head + "\x21", ""},  // SDL_image stops there itself
      {"narrow.gif", head + narrow, empty},
      {"flat.gif", head + "junk" + flat, empty},
      {"code_11.gif", head + frame.substr(0, 10) + "\x0b" + frame.substr(11), ""},
      {"code_62.gif", head + frame.substr(0, 10) + "\x3e" + frame.substr(11),
       "the GIF file's first frame has an LZW code size of 62, more than 11"},
  };
  // A frame after bytes that open no block is the one SDL_image allocates.
  std::string wide = frame;
  wide[5] = '\x01';
  // The width bytes 0x01 and 0x48 read little-endian as 0x48 × 256 + 1 = 18433.
  wide[6] = '\x48';  // 18433 pixels
  WriteFile("wide.gif", head + "junk" + wide);
  long long w = 0, h = 0;
  // The reader skips "junk" as SDL_image does and takes the width from the frame, since the screen
  // is only 1 x 1.
  ASSERT_TRUE(vorn::ReadPictureSize("wide.gif", w, h));
  EXPECT_EQ(18433, w);
  EXPECT_EQ(1, h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.file);
    EXPECT_EQ(c.problem, vorn::GifProblem(c.name));
    CLogLines log;
    CImage image(Gfx::LoadImage(c.name, vorn::COLOR_KEY));
    const std::string refusal = std::string("CGfxFactorySDL::LoadImage - could not load ") + c.name + ": ";
    // Refused files log exactly one warning with their problem; readable ones log none with an
    // empty reason.
    EXPECT_EQ(c.problem.empty() ? 0 : 1, log.CountOf(refusal + c.problem, vorn::CLogger::LEVEL_WARNING));
    if (!c.problem.empty()) {
      EXPECT_TRUE(image->IsNullBuffer());
    }
  }
  CImage plain(Gfx::LoadImage("plain.gif", vorn::COLOR_KEY));
  EXPECT_EQ(1, plain->GetWidth());
  EXPECT_EQ(1, plain->GetHeight());
  // A missing file reports no GIF problem.
  EXPECT_EQ("", vorn::GifProblem("absent.gif"));
}

// --- OGF fonts whose sheet would be scaled past the limits ------------------------

TEST(OgfLimits, OversizedGridsAreRefusedWithTheGridLine) {
  CTempDir dir;
  {
    CImage sheet(Gfx::NewBuffer(16, 16));
    ASSERT_TRUE(sheet->SaveToFile("sheet.bmp"));
  }
  struct Case {
    const char* description;
    const char* grid;
  };
  // The grid fields produce these sheets: 16383 x 32767 (height past 16384), 46340 x 46340 (about
  // 2.1 billion pixels), 16385 x 16 (width past the limit), and 16384 x 16384 (268,435,456 pixels,
  // past the cap).
  const Case cases[] = {
      {"OGF;1;1;16383;32767;1;000;a;64;sheet.bmp", "(1 x 1 cells of 16383 x 32767)"},
      {"OGF;46340;46340;1;1;1;888;a;64;sheet.bmp", "(46340 x 46340 cells of 1 x 1)"},
      {"OGF;16385;1;1;16;1;888;a;64;sheet.bmp", "(16385 x 1 cells of 1 x 16)"},
      {"OGF;1024;1024;16;16;1;888;a;64;sheet.bmp", "(1024 x 1024 cells of 16 x 16)"},
  };
  const long before = PeakMemoryKb();
  for (const Case& c : cases) {
    WriteFile("font.ogf", std::string(c.description) + "\n");
    CLogLines log;
    CFont font;
    COgfFontLoader(&font, "font.ogf");
    EXPECT_TRUE(log.Has(std::string("font.ogf Error, the glyph grid ") + c.grid + " is not usable")) << c.description;
    EXPECT_EQ(nullptr, font.GetImage()) << c.description;
    EXPECT_TRUE(font.GetCharRect('a').IsEmpty()) << c.description;
  }
  // Staying under 100 MB shows that no oversized sheet was scaled or allocated before the refusal.
  EXPECT_LT(PeakMemoryKb() - before, 100L * 1024);

  // A sheet as wide as SDL makes them is still fine.
  WriteFile("font.ogf", "OGF;16383;1;1;16;1;888;a;64;sheet.bmp\n");
  CFont font;
  COgfFontLoader(&font, "font.ogf");
  ASSERT_NE(nullptr, font.GetImage());
  // 16383 cells of 1 pixel give a width of 16383, and cells 16 high give a height of 16.
  EXPECT_EQ(16383, font.GetImage()->GetWidth());
  EXPECT_EQ(16, font.GetImage()->GetHeight());
}

TEST(OgfFiles, MarksLineEndsAndEncodings) {
  CTempDir dir;
  {
    CImage sheet(Gfx::NewBuffer(16, 8));
    ASSERT_TRUE(sheet->SaveToFile("sheet.bmp"));
  }
  // Two cells of 8 x 8 side by side match the 16 x 8 sheet saved above, so glyph b is the second
  // cell.
  const std::string line = "OGF;2;1;8;8;2;888;ab;6464;sheet.bmp";
  std::string utf16 = "\xFF\xFE";
  // Appending a zero after each ASCII byte, behind the FF FE mark, gives UTF-16 little-endian
  // text.
  for (char c : line) utf16 += std::string{c, '\0'};
  struct Case {
    const char* what;
    std::string content;
    bool loads;
    const char* logLine;
  };
  const Case cases[] = {
      {"UTF-8 mark", "\xEF\xBB\xBF" + line + "\n", true, ""},
      {"lone CR", line + "\rnext\r", true, ""},
      {"UTF-16", utf16, false, "COgfFontLoader::Load - \"font.ogf\" is UTF-16 little-endian text"},
  };
  for (const Case& c : cases) {
    WriteFile("font.ogf", c.content);
    CLogLines log;
    CFont font;
    COgfFontLoader(&font, "font.ogf");
    EXPECT_EQ(c.loads, font.GetImage() != nullptr) << c.what;
    if (c.loads) {
      // Glyph b lies at x 8 of the sheet, one cell width from a.
      EXPECT_EQ(vorn::CRect(8, 0, 8, 8), font.GetCharRect('b')) << c.what;
    }
    if (*c.logLine) {
      EXPECT_TRUE(log.Has(c.logLine, vorn::CLogger::LEVEL_ERROR)) << c.what;
      EXPECT_EQ(1u, log.Count()) << c.what;
    }
  }
}

TEST(CFont, WidthTableThatIsAFolderLeavesTheGlyphsEmpty) {
  CTempDir dir;
  // A folder stands where the width table is expected, so reading it fails with "Is a directory".
  ASSERT_EQ(0, mkdir("widths", 0755));
  CLogLines log;
  CFont* font = nullptr;
  EXPECT_NO_THROW(font = new CFont("widths", "absent.png"));
  ASSERT_NE(nullptr, font);
  // Every one of the 256 glyph rectangles stays empty, not only those of printable characters.
  for (int c = 0; c < 256; ++c) EXPECT_TRUE(font->GetCharRect(static_cast<unsigned char>(c)).IsEmpty()) << c;
  EXPECT_TRUE(log.Has("CFont::CFont - cannot read the width table widths: Is a directory", vorn::CLogger::LEVEL_WARNING));
  delete font;

  // A readable table still gives glyph i the width byte i + 1.
  std::string table(257, '\0');
  // 'a' is 97, so its width sits at byte 98.
  table[1 + 'a'] = 9;
  WriteFile("table.bin", table);
  CFont good("table.bin", "absent.png");
  // The expected rectangle matches a grid of 16 x 16 cells: 97 mod 16 = 1 gives x 16, 97 / 16 = 6
  // gives y 96, the width is 9 from the table and the height 16.
  EXPECT_EQ(vorn::CRect(16, 96, 9, 16), good.GetCharRect('a'));
}

}  // namespace
