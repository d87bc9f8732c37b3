// Every format SDL_image reads is measured before it decodes: the format is
// picked as SDL_image picks it, and the sizes its loader allocates by are
// read from the very bytes it is then handed.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "gfx/gfxtestsupport.h"
#include "gfx/pictureformats/picturechild.h"
#include "gfx/pictureformats/picturefiles.h"
#include "gfx/pictureformats/pictureload.h"
#include "support/tempdir.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/pictureformat.h"
#include "vorn/gfx/sdl/pictureformats/pictureheader.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace {

using namespace vorn::testing::pictures;
using vorn::CPictureFormat;
using vorn::IPixel;
using vorn::testing::CImage;
using vorn::testing::CLogLines;
using vorn::testing::CTempDir;
using vorn::testing::WriteFile;
namespace Gfx = vorn::Gfx;

// The PNG signature, then an IHDR chunk whose length field is 13 and whose width and height are 3
// and 2, with four zero bytes where the chunk's CRC goes and nothing after it.
const std::string thePng = std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(3) + Be32(2) +
                           std::string("\x08\x06\x00\x00\x00", 5) + std::string(4, '\0');
// A TGA header of 3 x 2 pixels with no magic bytes of its own, so that only a name ending in "tga"
// can pick it; the 24 bytes of pixels it gets in SmallPicturesOfEachFormatLoad make 4 bytes a
// pixel.
const std::string theTga = std::string("\0\0\x02", 3) + std::string(9, '\0') + Le16(3) + Le16(2) + "\x20\x28";

TEST(PictureFormat, PickedAsSdlImagePicksIt) {
  struct Case {
    const char* name;
    std::string bytes;
    CPictureFormat format;
  };
  // Any case of "tga" counts, but only as the whole extension: "dir.tga/x" yields "tga/x" and
  // "x.tgax" yields "tgax", so both fall back to the bytes, which match nothing. "text.png" shows
  // that a .png name alone picks no format.
  const Case cases[] = {
      {"a.png", thePng, CPictureFormat::PNG},
      // TGA goes by the extension alone, before any test of the bytes.
      {"png.tga", thePng, CPictureFormat::TGA},
      {"png.TgA", thePng, CPictureFormat::TGA},
      {"tga.bin", theTga, CPictureFormat::NONE},
      {"dir.tga/x", theTga, CPictureFormat::NONE},
      {"x.tgax", theTga, CPictureFormat::NONE},
      {"a.ico", Ico(1, 2, 2), CPictureFormat::ICO},
      {"a.cur", Ico(2, 2, 2), CPictureFormat::CUR},
      {"a.lbm", Lbm(5, 2), CPictureFormat::LBM},
      {"a.pcx", Pcx(1, 1), CPictureFormat::PCX},
      {"a.ppm", "P6 2 2 255\n", CPictureFormat::PNM},
      {"le.tif", Tiff(false, 2, 2), CPictureFormat::TIF},
      {"be.tif", Tiff(true, 2, 2), CPictureFormat::TIF},
      {"a.xcf", Xcf(2, 2, 2, 2), CPictureFormat::XCF},
      {"a.xpm", Xpm("2 2 1 1", 1, 2, 2), CPictureFormat::XPM},
      {"a.webp", Webp(2, 2), CPictureFormat::WEBP},
      {"text.png", "not a picture", CPictureFormat::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing the names rather than the enum values makes a failed case print both format names.
    EXPECT_STREQ(vorn::PictureFormatName(c.format),
                 vorn::PictureFormatName(vorn::PickPictureFormat(c.bytes, vorn::PictureExtension(c.name))));
  }
  // A name without a dot has no extension, and the extension is all that follows the dot, a slash
  // included.
  EXPECT_EQ(nullptr, vorn::PictureExtension("noextension"));
  EXPECT_STREQ("b/c", vorn::PictureExtension("a.b/c"));
}

TEST(PictureSize, EachFormatsReaderGivesWhatItsLoaderAllocates) {
  struct Case {
    const char* name;
    std::string bytes;
    long long w, h;
  };
  // With the layer running past a 2 x 2 canvas, the size read is the layer's. "canvas.xcf" reads
  // the canvas's 0x7fffffff x 0xffffffff instead, the height taken as an unsigned 32-bit value
  // rather than -1.
  const std::string layerBeyond = Xcf(2, 2, 300, 5);
  // For "png.tga", the TGA width and height are the little-endian 16-bit fields at bytes 12 and
  // 14, which in thePng hold "IH" (0x49, 0x48 gives 0x4849) and "DR" (0x44, 0x52 gives 0x5244).
  // Lbm(5, 2) reads as 16 wide because its BODY rows are rounded up to 16 pixels. Pcx(639, 479)
  // reads as 640 x 480 because its window counts both ends.
  const Case cases[] = {
      {"png.tga", thePng, 0x4849, 0x5244},  // "IHDR" read as the TGA header SDL_image decodes it by
      {"bitmap.ico", Ico(1, 40, 30), 40, 30},
      {"bitmap.cur", Ico(2, 7, 9), 7, 9},
      {"rounded.lbm", Lbm(5, 2), 16, 2},
      {"words.lbm", Lbm(32, 3), 32, 3},
      {"window.pcx", Pcx(639, 479), 640, 480},
      {"comments.pgm", "P5\n# made by hand\n 17\n# and here\r\t23\n255\n", 17, 23},
      {"plain.pbm", "P1 30000 2\n", 30000, 2},
      {"le.tif", Tiff(false, 70000, 3), 70000, 3},
      {"be.tif", Tiff(true, 5, 90000), 5, 90000},
      {"layer.xcf", layerBeyond, 300, 5},
      {"canvas.xcf", Xcf(0x7fffffff, 0xffffffff, 2, 2), 0x7fffffff, 0xffffffffLL},
      {"header.xpm", Xpm(" 20 10 2 1 ", 2, 0, 0), 20, 10},
      {"lossy.webp", Webp(16383, 7), 16383, 7},
  };
  CTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    // No case expects -1, so a reader that reports success without setting a size fails the
    // checks.
    long long w = -1, h = -1;
    ASSERT_TRUE(vorn::ReadPictureSize(c.name, w, h));
    EXPECT_EQ(c.w, w);
    EXPECT_EQ(c.h, h);
  }
  // XV is not among what this SDL_image picks; its reader still reads the header.
  vorn::CPictureSize xv;
  // An empty reason means the header was read. The "#" lines after "P7 332" are passed over, and
  // 40000 x 3 comes from the line after them.
  EXPECT_EQ("", vorn::ReadXvSize("P7 332\r\n#XVVERSION:2\n#END_OF_THUMBNAIL\n40000 3 255\n", xv));
  EXPECT_EQ(40000, xv.width);
  EXPECT_EQ(3, xv.height);
}

// Headers that crashed SDL_image (a surface it could not make, used before
// it looked; a file that ends inside a row or a pixel of no colour) or made it loop for ever (a colour table of 2^31 entries,
// chunks and properties that seek back to themselves, lists that run past
// the end of the file).
TEST(PictureSize, HeadersThatCrashOrHangSdlImageAreRefusedWithTheReason) {
  // Only "tall.xpm" is logged without this prefix, at LEVEL_ERROR, since it breaks the limit for
  // any picture rather than a rule of its format.
  const std::string prefix = "CGfxFactorySDL::LoadImage - could not load ";
  struct Case {
    const char* name;
    std::string bytes;
    std::string line;
    int level;
  };
  // The 26-byte XCF head of a 2 x 2 canvas, then an end mark of type 0 and length 0, and then
  // nothing, so the file stops where its list of layers begins.
  const std::string xcfCut = std::string("gimp xcf file\0", 14) + Be32(2) + Be32(2) + Be32(0) + Be32(0) + Be32(0);
  // In "wide.xpm", 16384 pixels of 4 bytes make 65536 bytes, one more than 16 bits hold.
  // "strings.xpm" has 2 colour strings and 4 rows, 6 strings where 9 colours and 4 rows need 13.
  // In "no_colour.xpm", byte 73 (10 + 21 + 11 + 2 × 15 + 1) is the first pixel of row 1, turned
  // into a "z" that no colour declares.
  const Case cases[] = {
      {"wide.xpm", "/* XPM */\n\"16384 1 2 1\",\n\"a c #000\",\n\"b c #fff\",\n",
       prefix + "wide.xpm: 16384 pixels wide is more than SDL's surfaces hold (16383 pixels of 4 bytes, rows of "
                "at most 65535 bytes)",
       vorn::CLogger::LEVEL_WARNING},
      {"tall.xpm", "/* XPM */\n\"8 100000 2 1\",\n\"a c #000\",\n\"b c #fff\",\n",
       "CGfxFactorySDL::LoadImage - tall.xpm is 8 x 100000 pixels, more than a picture may have (16384 on a side, "
       "64000000 in all)",
       vorn::CLogger::LEVEL_ERROR},
      {"colours.xpm", "/* XPM */\n\"4 4 2147483647 1\",\n\"a c #000\",\n",
       prefix + "colours.xpm: the XPM file declares 2147483647 colours, more than its 16 pixels",
       vorn::CLogger::LEVEL_WARNING},
      {"strings.xpm", Xpm("4 4 9 1", 2, 4, 4),
       prefix + "strings.xpm: the XPM file declares 9 colours but holds 6 strings after its header",
       vorn::CLogger::LEVEL_WARNING},
      {"chars.xpm", "/* XPM */\n\"2 2 2 1000000000\",\n\"a c #000\",\n\"b c #fff\",\n\"aa\",\n\"aa\"\n",
       prefix + "chars.xpm: the XPM file has 1000000000 characters a pixel, more than 8",
       vorn::CLogger::LEVEL_WARNING},
      {"cut_row.xpm", "/* XPM */\n\"3 2 2 1\",\n\"a c #ff0000\",\n\"b c None\",\n\"aba\",\n\"bab\"\n",
       prefix + "cut_row.xpm: the XPM file ends inside its row 2 of 2", vorn::CLogger::LEVEL_WARNING},
      {"no_colour.xpm", Xpm("3 2 2 1", 2, 2, 3).replace(73, 1, "z"),
       prefix + "no_colour.xpm: the XPM file's row 1 has a pixel of no colour", vorn::CLogger::LEVEL_WARNING},
      {"loop.lbm", Lbm(4, 2, "JUNK" + Be32(0xFFFFFFF8) + std::string(8, '\0')),
       prefix + "loop.lbm: the LBM file's JUNK chunk at byte 54 is longer than the file",
       vorn::CLogger::LEVEL_WARNING},
      {"loop.xcf", Xcf(2, 2, 2, 2, Be32(99) + Be32(0xFFFFFFF8)),
       prefix + "loop.xcf: the XCF file has a property at byte 26 longer than the file", vorn::CLogger::LEVEL_WARNING},
      {"end_mark.xcf", std::string("gimp xcf file\0", 14) + Be32(2) + Be32(2) + Be32(0) + Be32(0) + Be32(0x20000) +
                           Be32(0) + Be32(0),
       prefix + "end_mark.xcf: the XCF file has a property at byte 26 longer than the file",
       vorn::CLogger::LEVEL_WARNING},
      {"cut.xcf", xcfCut, prefix + "cut.xcf: the XCF file ends inside its list of layers",
       vorn::CLogger::LEVEL_WARNING},
  };
  // The byte positions in the lines follow from the builders. The LBM's JUNK chunk comes after
  // FORM's 12 bytes, BMHD's 28 and CMAP's 14, at 54. An XCF's first property follows the 14-byte
  // magic and three 4-byte fields, at 26. A length of 0xFFFFFFF8 plus an 8-byte chunk or property
  // header wraps a 32-bit sum to 0.
  CTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    EXPECT_TRUE(vorn::testing::pictures::RefusedInChild(c.name, c.line, c.level));
  }
}

TEST(PictureSize, SizesThatCannotBeReadAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // "short.png" holds 6 of the signature's 8 bytes and "short.tga" 10 of the header's 18.
  // "upside.pcx" sets xMin, at byte 4, to 9 while xMax, at byte 8, stays 0. The ICO cuts keep the
  // 22-byte directory and then 8, 12 and 39 of the bitmap header's 40 bytes; the 12 hold its size,
  // width and height.
  const Case cases[] = {
      {"short.png", std::string("\x89PNG\r\n", 6),
       "the size of the PNG picture cannot be read: it does not start with its IHDR chunk"},
      {"short.tga", std::string(10, '\0'), "the size of the TGA picture cannot be read: its header is cut short"},
      {"nobmhd.lbm", "FORM" + Be32(12) + "PBM " + "BODY" + Be32(0),
       "the size of the LBM picture cannot be read: it has no BMHD chunk before its BODY"},
      {"upside.pcx", Pcx(0, 0).replace(8, 2, Le16(0)).replace(4, 2, Le16(9)),
       "the size of the PCX picture cannot be read: its window ends before it starts"},
      {"cut.ico", Ico(1, 2, 2).substr(0, 30), "the size of the ICO picture cannot be read: its bitmap header is cut short"},
      // Past its size, the loader reads the rest of the header from memory the file never filled.
      {"cut_after_size.ico", Ico(1, 2, 2).substr(0, 22 + 12),
       "the size of the ICO picture cannot be read: its bitmap header is cut short"},
      {"cut_at_39.ico", Ico(1, 2, 2).substr(0, 22 + 39),
       "the size of the ICO picture cannot be read: its bitmap header is cut short"},
      {"nosize.tif", std::string("II*\0", 4) + Le32(8) + Le16(0) + Le32(0),
       "the size of the TIF picture cannot be read: its first directory has no width and length"},
      {"header.xpm", "/* XPM */\n\"2 x 2 1\",\n",
       "the size of the XPM picture cannot be read: its header string is not four numbers above 0"},
  };
  CTempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    CLogLines log;
    CImage image(Gfx::LoadImage(c.name, vorn::COLOR_KEY));
    EXPECT_TRUE(image->IsNullBuffer());
    EXPECT_EQ(1, log.CountOf(std::string("CGfxFactorySDL::LoadImage - could not load ") + c.name + ": " + c.reason,
                             vorn::CLogger::LEVEL_WARNING));
    // The reason is the only line logged for each refused file.
    EXPECT_EQ(1u, log.Count());
  }
}

// Small whole pictures of each format still load, at the size read.
TEST(PictureSize, SmallPicturesOfEachFormatLoad) {
  // The LBM loads 16 wide, as its size was read. The PPM's 12 bytes and the TGA's 24 are 2 × 2 × 3
  // and 3 × 2 × 4 bytes of pixels.
  ExpectLoadsAtTheirSize({
      {"two.xpm", Xpm("3 2 2 1", 2, 2, 3), 3, 2},
      {"two.ppm", "P6\n# by hand\n2 2\n255\n" + std::string(12, '\x40'), 2, 2},
      {"two.lbm", Lbm(5, 2), 16, 2},
      {"two.xcf", Xcf(2, 2, 2, 2), 2, 2},
      {"two.ico", Ico(1, 2, 2), 2, 2},
      {"two.tga", theTga + std::string(3 * 2 * 4, '\x40'), 3, 2},
  });
}

TEST(PictureFile, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  CTempDir dir;
  // A FIFO opened for reading blocks until a writer opens it, so a load that opened this one would
  // hang. The two links name each other, so resolving either fails with ELOOP, and the expected
  // reasons are the system's texts for ELOOP and ENOENT.
  ASSERT_EQ(0, mkfifo("fifo.png", 0644));
  ASSERT_EQ(0, mkdir("folder.png", 0755));
  ASSERT_EQ(0, symlink("loop2.png", "loop1.png"));
  ASSERT_EQ(0, symlink("loop1.png", "loop2.png"));
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{"fifo.png", "it is not a regular file"},
                        {"folder.png", "it is not a regular file"},
                        {"loop1.png", "Too many levels of symbolic links"},
                        {"absent.png", "No such file or directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLogLines log;
    CImage image(Gfx::LoadImage(c.name, vorn::COLOR_KEY));
    EXPECT_TRUE(image->IsNullBuffer());
    EXPECT_EQ(1, log.CountOf(std::string("CGfxFactorySDL::LoadImage - could not load ") + c.name + ": " + c.reason,
                             vorn::CLogger::LEVEL_WARNING));
  }
}

// A GIF whose first frame is 0 pixels wide (SDL_image writes it through a
// null pointer) is refused by its line, also as a picture sprite.
TEST(PictureFile, AGifFrameWithoutPixelsIsRefusedByItsLine) {
  CTempDir dir;
  std::string gif = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00", 19) +
                    std::string("\x2c\x00\x00\x00\x00\x00\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
  // Though named d.bmp, the file is refused as a GIF, as the expected line says, so here the bytes
  // decide the format and not the extension.
  WriteFile("d.bmp", gif);
  CLogLines log;
  // LoadSprite still returns a sprite, dereferenced at once, though its picture was refused.
  std::unique_ptr<vorn::CSprite> sprite(vorn::CSpriteFactory::GetSingletonPtr()->LoadSprite("d.bmp"));
  sprite->SetParent(nullptr);
  EXPECT_EQ(1, log.CountOf("CGfxFactorySDL::LoadImage - could not load d.bmp: the GIF file's first frame has no pixels",
                           vorn::CLogger::LEVEL_WARNING));
  // Even on the sprite path, the refusal is the only line logged.
  EXPECT_EQ(1u, log.Count());
}

// SDL keeps a row's bytes in 16 bits: a canvas wider than 16383 pixels is
// refused with the limit, not turned silently into nothing.
TEST(SurfaceWidth, CanvasesWiderThanSdlsRowsAreRefusedWithTheLimit) {
  // 16383 pixels of 4 bytes are 65532 bytes, within 65535; 16384 make 65536.
  const std::string limit =
      "16384 pixels wide is more than SDL's surfaces hold (16383 pixels of 4 bytes, rows of at most 65535 bytes)";
  struct Case {
    const char* what;
    IPixel* (*make)();
  };
  const Case cases[] = {
      {"alpha canvas", [] { return Gfx::NewBuffer(16384, 2); }},
      {"keyed canvas", [] { return Gfx::NewBuffer(16384, 2, vorn::COLOR_KEY); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLogLines log;
    CImage image(c.make());
    EXPECT_TRUE(image->IsNullBuffer());
    EXPECT_EQ(1, log.CountOf("CGfxFactorySDL - no canvas of 16384 x 2 pixels: " + limit, vorn::CLogger::LEVEL_WARNING));
  }
  CLogLines log;
  // The widest canvas allowed is made without a log line.
  CImage widest(Gfx::NewBuffer(16383, 2));
  EXPECT_EQ(16383, widest->GetWidth());
  EXPECT_EQ(0u, log.Count());
  // The limit text names 16384 for MAX_SURFACE_WIDTH + 1, so MAX_SURFACE_WIDTH is 16383, the width
  // just made.
  EXPECT_EQ("", vorn::SurfaceWidthProblem(vorn::MAX_SURFACE_WIDTH));
  EXPECT_EQ(limit, vorn::SurfaceWidthProblem(vorn::MAX_SURFACE_WIDTH + 1));
}

}  // namespace
