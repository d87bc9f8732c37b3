// The fields deeper than a picture's header that SDL_image's loaders
// allocate, loop, index or write by (tile offsets, chunk sizes, bytes a
// line, colour maps, scans, strips) are checked against the file before it
// is handed over: a file a loader would mishandle ends with its one line,
// and the files beside each check still load.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/pictureformats/jpegfiles.h"
#include "gfx/pictureformats/picturechild.h"
#include "gfx/pictureformats/picturefiles.h"
#include "gfx/pictureformats/pictureload.h"
#include "support/tempdir.h"
#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/pictureformat.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace {

using namespace vorn::testing::pictures;
using vorn::CPictureFormat;
using vorn::testing::CTempDir;
using vorn::testing::WriteFile;
namespace Gfx = vorn::Gfx;

// A layer of w x h, RLE or raw, with its tiles made to fit.
XcfFile XcfLayer(unsigned long w, unsigned long h, unsigned char compression) {
  XcfFile xcf;
  xcf.canvasW = xcf.layerW = w;
  xcf.canvasH = xcf.layerH = h;
  xcf.compression = compression;
  return xcf;
}

std::string XcfWith(XcfFile xcf, void (*change)(XcfFile&)) {
  change(xcf);
  return xcf.Bytes();
}

// A layer of 128 x h (65 by default), two tiles a row, its tiles made to
// fit and then changed.
std::string XcfTwoRows(unsigned char compression, void (*change)(std::vector<std::string>&), unsigned long h = 65) {
  XcfFile xcf = XcfLayer(128, h, compression);
  xcf.tiles = xcf.FittingTiles();
  change(xcf.tiles);
  return xcf.Bytes();
}

// An LBM display mode chunk.
std::string Camg(unsigned long modes) { return "CAMG" + Be32(4) + Be32(modes); }

// An RLE layer of 2 x 2 whose one tile holds the given channel runs;
// with a second level after it, so that the file goes on past the tile.
std::string XcfRuns(const std::string& runs, bool levelAfter) {
  XcfFile xcf = XcfLayer(2, 2, 1);
  xcf.tiles = {runs};
  xcf.dummyLevel = levelAfter;
  return xcf.Bytes();
}

// A GIF of 1 x 1 whose global and local colour tables of two colours hold
// bytes that would open blocks or give a code size if read as such.
std::string GifWithTables() {
  return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x21\xfe\x05", 19) +
         std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x80", 10) + std::string(6, '\xff') +
         std::string("\x02\x02\x44\x01\x00\x3b", 6);
}

// An XPM of 3 x 2 whose last row ends the file, with the given end.
std::string XpmEndingInRow(const std::string& end) {
  return "/* XPM */\nstatic char *x[] = {\n\"3 2 1 1\",\n\"a c #ff0000\",\n\"aaa\",\n\"aaa\"" + end;
}

// An interleaved (ILBM) LBM of 16 x 1 and the given planes, with a CMAP
// of two colours or none; `before` goes before the CMAP.
std::string Ilbm(unsigned planes, bool colourMap, const std::string& before = "") {
  const std::string bmhd = Be16(16) + Be16(1) + Be32(0) + std::string(1, static_cast<char>(planes)) +
                           std::string("\0\0\0", 3) + Be16(0) + "\x01\x01" + Be16(16) + Be16(1);
  std::string chunks = "BMHD" + Be32(20) + bmhd + before;
  if (colourMap) chunks += "CMAP" + Be32(6) + std::string("\0\0\0\xff\xff\xff", 6);
  chunks += "BODY" + Be32(2 * planes) + std::string(2 * planes, '\x55');
  return "FORM" + Be32(static_cast<unsigned long>(chunks.size()) + 4) + "ILBM" + chunks;
}

// An XPM of w x 1 whose pixels are all its first colour, of `colours`
// colours keyed by `chars` characters each.
std::string XpmKeyed(int w, int colours, int chars) {
  std::string file = "/* XPM */\nstatic char *x[] = {\n\"" + std::to_string(w) + " 1 " + std::to_string(colours) +
                     " " + std::to_string(chars) + "\",\n";
  for (int i = 0; i < colours; ++i)
    file += "\"" + std::string(static_cast<std::size_t>(chars - 1), 'k') + static_cast<char>('a' + i) + " c #102030\",\n";
  std::string row;
  for (int x = 0; x < w; ++x) row += std::string(static_cast<std::size_t>(chars - 1), 'k') + "a";
  return file + "\"" + row + "\"\n};\n";
}

const std::string thePrefix = "CGfxFactorySDL::LoadImage - could not load ";

// Each crashed, looped or took gigabytes in SDL_image before it was checked,
// or failed there with no reason (or with an older error's).
TEST(PictureFields, FilesTheLoadersMishandleEndWithTheirLine) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const std::string png = Png(3, 2);
  std::string webpChunk = Webp(2, 2), webpRiff = Webp(2, 2);
  webpChunk.replace(16, 4, Le32(0xf9ff0012));
  webpRiff.replace(4, 4, Le32(0xf9ff0012));
  // A stored zlib block that claims 100 bytes and holds 10, then an empty
  // IDAT at the end of the file: libpng reads that last chunk for ever.
  const std::string partial = std::string("\x78\x01\x00", 3) + Le16(100) + Le16(~100UL & 0xFFFF) + std::string(10, '\0');
  const Case cases[] = {
      {"backwards.xcf", XcfWith(XcfLayer(128, 1, 1), [](XcfFile& x) { x.backwards = true; }),
       "the XCF file has tiles that run backwards (at byte 157, then at byte 141)"},
      {"short_tile.xcf",
       XcfWith(XcfLayer(128, 1, 0), [](XcfFile& x) { x.tiles = {std::string(100, '\x40'), std::string(256, '\x40')}; }),
       "the XCF file's tile at byte 141 holds 100 bytes, fewer than its 64 pixels of 4 bytes"},
      {"runs_past.xcf",
       XcfWith(XcfLayer(128, 1, 1), [](XcfFile& x) { x.tiles = {"\x7f" + Be16(64) + "\x40", x.FittingTiles()[1]}; }),
       "the XCF file's tile at byte 141 runs past its 4 bytes"},
      {"bpp_5.xcf", XcfWith(XcfLayer(64, 64, 1), [](XcfFile& x) { x.bpp = 5; }),
       "the XCF file's layer has 5 bytes a pixel, where the loader draws 1 to 4"},
      {"bpp_0.xcf", XcfWith(XcfLayer(64, 64, 0), [](XcfFile& x) { x.bpp = 0; }),
       "the XCF file's layer has 0 bytes a pixel, where the loader draws 1 to 4"},
      {"no_map.xcf", XcfWith(XcfLayer(2, 2, 0), [](XcfFile& x) { x.imageType = 2; x.bpp = 1; }),
       "the XCF file is indexed but has no colour map"},
      {"empty_map.xcf",
       XcfWith(XcfLayer(2, 2, 0),
               [](XcfFile& x) { x.imageType = 2; x.bpp = 2; x.canvasProperties = Be32(1) + Be32(4) + Be32(0); }),
       "the XCF file is indexed but has no colour map"},
      {"shared.xcf", XcfWith(XcfLayer(4000, 4000, 1), [](XcfFile& x) { x.layerCopies = 33; x.tiles.resize(1, x.FittingTiles()[0]); }),
       "the XCF file's layers and channels come to more than 1024000000 pixels to decode and draw"},
      {"shared_tiles.xcf", XcfWith(XcfLayer(4000, 4000, 1), [](XcfFile& x) { x.layerCopies = 2; }),
       "the XCF file's layers decode more tile data than the file holds"},
      {"colour_2.xcf", Xcf(2, 2, 2, 2, Be32(16) + Be32(2) + "\x10\x20"),
       "the XCF file has a property 16 of 2 bytes at byte 26, where the loader reads 3"},
      {"colour_4.xcf", Xcf(2, 2, 2, 2, Be32(16) + Be32(4) + "\x10\x20\x30\x40"),
       "the XCF file has a property 16 of 4 bytes at byte 26, where the loader reads 3"},
      // The first tile of the second row, 64 x 1, one byte short: SDL_image reads a byte past its buffer.
      {"row_2_short.xcf", XcfTwoRows(0, [](std::vector<std::string>& t) { t[2].pop_back(); }),
       "the XCF file's tile at byte 32917 holds 255 bytes, fewer than its 64 pixels of 4 bytes"},
      // The last tile is read into a buffer of 6 bytes a pixel whatever the file holds of it.
      {"last_tile_cut.xcf", XcfTwoRows(0, [](std::vector<std::string>& t) { t[3].pop_back(); }),
       "the XCF file's tile at byte 33173 holds 255 bytes, fewer than its 64 pixels of 4 bytes"},
      {"last_tile_cut_rle.xcf", XcfTwoRows(1, [](std::vector<std::string>& t) { t[3].pop_back(); }),
       "the XCF file's tile at byte 197 runs past its 15 bytes"},
      // The loader reads 4 bytes of "visible" and takes what follows for the next property.
      // Rows of a height of whole tiles too.
      {"row_2_of_2_short.xcf", XcfTwoRows(0, [](std::vector<std::string>& t) { t[2].pop_back(); }, 128),
       "the XCF file's tile at byte 32917 holds 16383 bytes, fewer than its 4096 pixels of 4 bytes"},
      // A copy run of 128 takes its count from the two bytes after it.
      {"long_copy_cut.xcf", XcfRuns("\x80" + Be16(4) + "abc", false), "the XCF file's tile at byte 137 runs past its 6 bytes"},
      // The last tile's buffer holds 6 bytes a pixel, 24 here.
      {"last_tile_past_6.xcf",
       XcfRuns("\xff" "a\xff" "a\xff" "a\xff" "a" "\xff" "a\xff" "a\xff" "a\xff" "a" "\xff" "a\x02" "b" "\xfe" "aa\x01" "b", true),
       "the XCF file's tile at byte 141 runs past its 24 bytes"},
      {"visible_3.xcf", XcfWith(XcfLayer(2, 2, 0), [](XcfFile& x) { x.layerProperties = Be32(8) + Be32(3) + "\0\0\1"; }),
       "the XCF file has a property 8 of 3 bytes at byte 73, where the loader reads 4"},
      {"visible_5.xcf",
       XcfWith(XcfLayer(2, 2, 0), [](XcfFile& x) { x.layerProperties = Be32(8) + Be32(5) + Be32(1) + "\0"; }),
       "the XCF file has a property 8 of 5 bytes at byte 73, where the loader reads 4"},
      {"compression_2.xcf", XcfWith(XcfLayer(2, 2, 2), [](XcfFile&) {}), "SDL_image gives no reason"},
      // Its strip lies past the end (SDL_image leaves libtiff's handle open).
      {"strip_past_end.tif",
       TiffWith(3, 2, {{258, 3, 1, 8}, {262, 3, 1, 1}, {273, 4, 1, 4096}, {278, 4, 1, 2}, {279, 4, 1, 6}}),
       "SDL_image gives no reason"},
      {"chunk.webp", webpChunk, "the WEBP file's first chunk is 4194238482 bytes, more than the 18 its RIFF holds after it"},
      {"chunk_19.webp", Webp(2, 2).replace(16, 4, Le32(19)),
       "the WEBP file's first chunk is 19 bytes, more than the 18 its RIFF holds after it"},
      {"riff.webp", webpRiff, "the WEBP file's RIFF size is 4194238482 bytes, more than the 30 after it"},
      {"line_0.pcx", PcxPicture(40, 2, 8, 1, 0), "the PCX file has 0 bytes a line, too few for its 40 pixels of 8 bits"},
      {"line_1.pcx", PcxPicture(40, 2, 8, 1, 1), "the PCX file has 1 bytes a line, too few for its 40 pixels of 8 bits"},
      {"line_39.pcx", PcxPicture(40, 2, 8, 3, 39), "the PCX file has 39 bytes a line, too few for its 40 pixels of 8 bits"},
      {"line_4.pcx", PcxPicture(40, 2, 1, 1, 4), "the PCX file has 4 bytes a line, too few for its 40 pixels of 1 bits"},
      {"line_4_of_39.pcx", PcxPicture(39, 2, 1, 1, 4),
       "the PCX file has 4 bytes a line, too few for its 39 pixels of 1 bits"},
      {"line_32768.pcx", Pcx(39, 1).replace(66, 2, Le16(32768)),
       "the PCX file has 32768 bytes a line, more than 32767"},
      {"nul.lbm", Lbm(4, 2, std::string("\0AB\0", 4) + Be32(0xFFFFFFF8) + std::string(8, '\0')),
       "the LBM file's \\x00AB\\x00 chunk at byte 54 is longer than the file"},
      {"planes_24.lbm", Ilbm(24, true), "the LBM file has a CMAP chunk for its 24 planes, which have no palette"},
      {"planes_24_one_colour.lbm", Ilbm(24, false, "CMAP" + Be32(3) + std::string("abc\0", 4)),
       "the LBM file has a CMAP chunk for its 24 planes, which have no palette"},
      {"row_cut_at_end.xpm", XpmEndingInRow(","), "the XPM file ends inside its row 2 of 2"},
      // libtiff's rows hold whole bytes: 16375 pixels of 33 bits take 67547.
      {"strip_rounded.tif", TiffWith(16375, 3790, {{258, 3, 1, 11}, {277, 3, 1, 3}}),
       "the TIF file's strips of 16375 x 3790 pixels decode to 256003130 bytes, more than 256000000"},
      {"planes_24_ehb.lbm", Ilbm(24, true, Camg(0x80) + Camg(0x7ff)),
       "the LBM file has a CMAP chunk for its 24 planes, which have no palette"},
      {"text_past.png", png.substr(0, 33) + Be32(100) + "tEXt" + "ab",
       "the PNG file's tEXt chunk at byte 33 is longer than the file"},
      {"name_past.png", png.substr(0, 33) + Be32(100) + std::string("t\nX\0", 4),
       "the PNG file's t\\x0aX\\x00 chunk at byte 33 is longer than the file"},
      {"empty_idat.png", png.substr(0, 33) + PngChunk("IDAT", partial) + PngChunk("IDAT", ""),
       "the PNG file ends before the chunk after its image data"},
      {"no_idat.png", png.substr(0, 33) + PngChunk("tEXt", std::string("k\0v", 3)),
       "the PNG file ends before its image data"},
      {"cut_header.png", png.substr(0, 33) + Be32(0) + "ID", "the PNG file ends inside the chunk header at byte 33"},
      {"scans.jpg", RefinedJpeg(16, 8, 18849),
       "the JPG file's 18850 scans cost libjpeg as much as 322966 passes over its blocks, more than the 322949 a "
       "progressive file of its pixels may"},
      {"strip.tif", TiffWith(16000, 4000, {{258, 3, 1, 16}, {277, 3, 1, 3}}),
       "the TIF file's strips of 16000 x 4000 pixels decode to 384000000 bytes, more than 256000000"},
      {"tile.tif", TiffWith(16000, 4000, {{258, 3, 1, 16}, {277, 3, 1, 3}, {322, 4, 1, 16000}, {323, 4, 1, 4000}}),
       "the TIF file's tiles of 16000 x 4000 pixels decode to 384000000 bytes, more than 256000000"},
      // The loader would allocate 24 bytes a pixel, 427,819,008 in all, and then fail reading the rows.
      {"bits_187.bmp", Bmp(2048, 8704, 187).substr(0, 54), "SDL cannot convert pictures of 187 bits a pixel"},
      {"bits_33.bmp", Bmp(8, 2, 33), "SDL cannot convert pictures of 33 bits a pixel"},
      {"chars_9.xpm", XpmKeyed(2, 1, 9), "the XPM file has 9 characters a pixel, more than 8"},
      {"colours_3.xpm", XpmKeyed(2, 3, 1), "the XPM file declares 3 colours, more than its 2 pixels"},
      {"colours_max.xpm", "/* XPM */\n\"4000 4000 10666667 1\",\n",
       "the XPM file declares 10666667 colours, more than 10666666"},
      {"colours_at_max.xpm", "/* XPM */\n\"4000 4000 10666666 1\",\n",
       "the XPM file declares 10666666 colours but holds 0 strings after its header"},
  };
  CTempDir dir;
  // An error of something before must not stand in for a reason.
  SDL_SetError("an older error");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    EXPECT_TRUE(RefusedInChild(c.name, thePrefix + c.name + ": " + c.reason, vorn::CLogger::LEVEL_WARNING));
  }
}

// On the other side of each check: they load, with no line.
TEST(PictureFields, FilesBesideTheChecksLoad) {
  const std::string tail = PngChunk("tEXt", std::string("k\0v", 3)).substr(0, 8);
  ExpectLoadsAtTheirSize({
      {"tiles.xcf", XcfLayer(130, 70, 0).Bytes(), 130, 70},
      {"tiles_rle.xcf", XcfLayer(130, 70, 1).Bytes(), 130, 70},
      // GIMP writes its smaller levels with no tiles.
      {"gimp_levels.xcf", XcfWith(XcfLayer(130, 70, 1), [](XcfFile& x) { x.dummyLevel = true; }), 130, 70},
      {"map.xcf",
       XcfWith(XcfLayer(2, 2, 0),
               [](XcfFile& x) { x.imageType = 2; x.bpp = 1; x.canvasProperties = Be32(1) + Be32(7) + Be32(1) + "abc"; }),
       2, 2},
      {"colour_3.xcf", Xcf(2, 2, 2, 2, Be32(16) + Be32(3) + "\x10\x20\x30"), 2, 2},
      // Two whole tiles a row, in the order the loader reads them; the last one ends the file.
      {"rows.xcf", XcfTwoRows(0, [](std::vector<std::string>&) {}), 128, 65},
      {"rows_rle.xcf", XcfTwoRows(1, [](std::vector<std::string>&) {}), 128, 65},
      {"line_40.pcx", PcxPicture(40, 2, 8, 1, 40), 40, 2},
      {"line_40_rgb.pcx", PcxPicture(40, 2, 8, 3, 40), 40, 2},
      {"line_5.pcx", PcxPicture(40, 2, 1, 1, 5), 40, 2},
      {"line_5_of_39.pcx", PcxPicture(39, 2, 1, 1, 5), 39, 2},
      {"line_32767.pcx", PcxPicture(40, 1, 8, 1, 32767), 40, 1},
      {"planes_24.lbm", Ilbm(24, false), 16, 1},
      {"planes_24_two_bytes.lbm", Ilbm(24, false, "CMAP" + Be32(2) + "ab"), 16, 1},
      // An odd chunk is padded to even.
      {"odd_chunk.lbm", Lbm(5, 2, "ANNO" + Be32(3) + std::string("abc\0", 4)), 16, 2},
      {"long_copy.xcf", XcfRuns("\x80" + Be16(4) + "abcd\x03" "b\x03" "c\x03" "d", false), 2, 2},
      {"last_tile_6.xcf",
       XcfRuns("\xff" "a\xff" "a\xff" "a\xff" "a" "\xff" "a\xff" "a\xff" "a\xff" "a" "\xff" "a\x02" "b" "\xff" "a\x02" "b", true),
       2, 2},
      {"tables.gif", GifWithTables(), 1, 1},
      {"row_at_end.xpm", XpmEndingInRow(",\n"), 3, 2},
      // HAM, once set by a CAMG chunk, holds: the loader then writes no palette.
      {"planes_24_ham.lbm", Ilbm(24, true, Camg(0x800)), 16, 1},
      {"planes_24_ham_earlier.lbm", Ilbm(24, true, Camg(0x800) + Camg(0)), 16, 1},
      {"planes_8.lbm", Ilbm(8, true), 16, 1},
      {"plain.png", Png(3, 2), 3, 2},
      {"text.png", Png(3, 2, PngChunk("tEXt", std::string("k\0v", 3))), 3, 2},
      // Only the header of the chunk after the image data is read.
      {"cut_after_data.png", Png(3, 2, "", &tail), 3, 2},
      {"bits_32.bmp", Bmp(8, 2, 32), 8, 2},
      {"chars_8.xpm", XpmKeyed(2, 1, 8), 2, 1},
      {"colours_2.xpm", XpmKeyed(2, 2, 1), 2, 1},
  });
}

// Right at a limit, where loading would take long: the check passes.
TEST(PictureFields, ChecksPassAtTheirLimits) {
  struct Case {
    const char* what;
    CPictureFormat format;
    std::string bytes;
  };
  const Case cases[] = {
      {"32 layers of 4000 x 4000", CPictureFormat::XCF,
       XcfWith(XcfLayer(4000, 4000, 1), [](XcfFile& x) { x.layerCopies = 32; x.tiles.resize(1, x.FittingTiles()[0]); })},
      {"18849 scans", CPictureFormat::JPG, RefinedJpeg(16, 8, 18848)},
      {"strips of 2000 rows", CPictureFormat::TIF, TiffWith(16000, 4000, {{258, 3, 1, 16}, {277, 3, 1, 3}, {278, 4, 1, 2000}})},
      {"tiles of 256000000 bytes", CPictureFormat::TIF,
       TiffWith(16000, 4000, {{258, 3, 1, 16}, {277, 3, 1, 4}, {322, 4, 1, 16000}, {323, 4, 1, 2000}})},
      {"a first chunk of all the RIFF holds", CPictureFormat::WEBP, Webp(2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vorn::CPictureSize size;
    EXPECT_EQ("", vorn::ReadPictureSizeOf(c.format, c.bytes, size));
  }
}

// The limits that keep the TIF block product and the WEBP RIFF in bounds,
// at the value and one past it. The samples and bits are bounded before
// the block's bytes are multiplied out of them; a field of several values
// counts by its largest, read where the entry points when they do not fit
// in it.
TEST(PictureFields, TiffAndWebpLimitsHoldAtTheirValueAndRefuseOnePast) {
  struct Case {
    const char* what;
    CPictureFormat format;
    std::string bytes;
    std::string reason;
  };
  const std::string threeBits = Le16(8) + Le16(16) + Le16(8);
  const Case cases[] = {
      {"8 samples of 16 bits", CPictureFormat::TIF, TiffWith(2, 2, {{258, 3, 1, 16}, {277, 3, 1, 8}}), ""},
      {"9 samples", CPictureFormat::TIF, TiffWith(2, 2, {{277, 3, 1, 9}}),
       "the TIF file has 9 samples of 1 bits a pixel, more than 8 of 16"},
      {"17 bits", CPictureFormat::TIF, TiffWith(2, 2, {{258, 3, 1, 17}}),
       "the TIF file has 1 samples of 17 bits a pixel, more than 8 of 16"},
      {"bits of three samples, 16 the largest", CPictureFormat::TIF,
       TiffWith(2, 2, {{258, 3, 3, 62}, {277, 3, 1, 3}}, threeBits), ""},
      {"bits of three samples, 17 the largest", CPictureFormat::TIF,
       TiffWith(2, 2, {{258, 3, 3, 62}, {277, 3, 1, 3}}, threeBits.substr(0, 2) + Le16(17) + threeBits.substr(4)),
       "the TIF file has 3 samples of 17 bits a pixel, more than 8 of 16"},
      {"tiles of 16384 x 1", CPictureFormat::TIF, TiffWith(2, 2, {{322, 4, 1, 16384}, {323, 4, 1, 1}}), ""},
      {"tiles of 16385 x 1", CPictureFormat::TIF, TiffWith(2, 2, {{322, 4, 1, 16385}, {323, 4, 1, 1}}),
       "the TIF file's tiles are 16385 x 1 pixels, more than a picture may have"},
      {"a RIFF of all the file holds", CPictureFormat::WEBP, Webp(2, 2), ""},
      {"a RIFF one byte longer", CPictureFormat::WEBP, Webp(2, 2).replace(4, 4, Le32(31)),
       "the WEBP file's RIFF size is 31 bytes, more than the 30 after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vorn::CPictureSize size;
    EXPECT_EQ(c.reason, vorn::ReadPictureSizeOf(c.format, c.bytes, size));
  }
}

// Where a walk meets the end of the file or a field at its value: a
// whole part there and one cut by a byte give their own lines, an offset
// at the end is past it, equal tile offsets do not run backwards, and of
// equal ICO entries the first is taken.
TEST(PictureFields, WalksMeetTheEndOfTheFileAtItsValue) {
  struct Case {
    const char* what;
    CPictureFormat format;
    std::string bytes;
    std::string reason;
  };
  const std::string xcfHead = std::string("gimp xcf file\0", 14) + Be32(2) + Be32(2) + Be32(0);
  std::string layerAtEnd = Xcf(2, 2, 2, 2);
  layerAtEnd.replace(43, 4, Be32(static_cast<unsigned long>(layerAtEnd.size())));
  XcfFile sameOffsets = XcfLayer(128, 1, 0);
  sameOffsets.tiles = {"", std::string(256, '\x40')};
  const std::string lbmHead = "BMHD" + Be32(20) + Be16(5) + Be16(2) + Be32(0) + std::string("\x08\0\0\0", 4) +
                              Be16(0) + "\x01\x01" + Be16(5) + Be16(2);
  const auto lbm = [](const std::string& chunks) { return "FORM" + Be32(static_cast<unsigned long>(chunks.size()) + 4) + "PBM " + chunks; };
  const std::string png = Png(3, 2).substr(0, 33);
  const std::string text = PngChunk("tEXt", std::string("k\0v", 3));
  const Case cases[] = {
      {"an XCF property ending the file", CPictureFormat::XCF, xcfHead + Be32(99) + Be32(4) + "abcd",
       "the XCF file ends inside its properties"},
      {"an XCF property one byte past it", CPictureFormat::XCF, xcfHead + Be32(99) + Be32(4) + "abc",
       "the XCF file has a property at byte 26 longer than the file"},
      {"an XCF layer at the end of the file", CPictureFormat::XCF, layerAtEnd, "the XCF file names layers past its end"},
      {"XCF tiles at one offset", CPictureFormat::XCF, sameOffsets.Bytes(),
       "the XCF file's tile at byte 141 holds 0 bytes, fewer than its 64 pixels of 4 bytes"},
      {"a PCX header whole", CPictureFormat::PCX, Pcx(1, 1), ""},
      {"a PCX header cut by a byte", CPictureFormat::PCX, Pcx(1, 1).substr(0, 127),
       "the size of the PCX picture cannot be read: its header is cut short"},
      {"an LBM BMHD ending the file", CPictureFormat::LBM, lbm(lbmHead),
       "the size of the LBM picture cannot be read: it ends before its BODY chunk"},
      {"an LBM BMHD cut by a byte", CPictureFormat::LBM, lbm(lbmHead.substr(0, lbmHead.size() - 1)),
       "the size of the LBM picture cannot be read: its BMHD chunk is cut short"},
      {"an LBM chunk ending the file", CPictureFormat::LBM, lbm(lbmHead + "CMAP" + Be32(6) + "abcdef"),
       "the size of the LBM picture cannot be read: it ends before its BODY chunk"},
      {"an LBM chunk one byte past it", CPictureFormat::LBM, lbm(lbmHead + "CMAP" + Be32(6) + "abcde"),
       "the LBM file's CMAP chunk at byte 40 is longer than the file"},
      {"an odd LBM chunk without its pad byte", CPictureFormat::LBM, lbm(lbmHead + "CMAP" + Be32(3) + "abc"),
       "the LBM file's CMAP chunk at byte 40 is longer than the file"},
      {"a PNG chunk ending the file", CPictureFormat::PNG, png + text, "the PNG file ends before its image data"},
      {"a PNG chunk one byte past it", CPictureFormat::PNG, png + text.substr(0, text.size() - 1),
       "the PNG file's tEXt chunk at byte 33 is longer than the file"},
      {"a PNG chunk header whole", CPictureFormat::PNG, png + Be32(0) + "IDAT",
       "the PNG file's IDAT chunk at byte 33 is longer than the file"},
      {"a PNG chunk header cut by a byte", CPictureFormat::PNG, png + Be32(0) + "IDA",
       "the PNG file ends inside the chunk header at byte 33"},
      {"TIF strips just within the bytes", CPictureFormat::TIF,
       TiffWith(16375, 3790, {{258, 3, 1, 11}, {277, 3, 1, 3}, {278, 4, 1, 3789}}), ""},
      {"an XPM colour string one character longer than its key", CPictureFormat::XPM,
       "/* XPM */\n\"2 1 1 1\",\n\"a \",\n\"aa\",\n", ""},
      {"an XPM colour string of its key alone", CPictureFormat::XPM, "/* XPM */\n\"2 1 1 1\",\n\"a\",\n\"aa\",\n",
       "the XPM file's colour string 1 is no longer than its key"},
      {"a TGA header whole", CPictureFormat::TGA, std::string(18, '\0'), ""},
      {"a TGA header cut by a byte", CPictureFormat::TGA, std::string(17, '\0'),
       "the size of the TGA picture cannot be read: its header is cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vorn::CPictureSize size;
    EXPECT_EQ(c.reason, vorn::ReadPictureSizeOf(c.format, c.bytes, size));
  }
  // Two ICO entries of as many colours: the first one's bitmap is allocated.
  const auto entry = [](unsigned long at) { return std::string("\x01\x01\x00\x00", 4) + Le16(1) + Le16(32) + Le32(40) + Le32(at); };
  const auto bitmap = [](unsigned long w, unsigned long h) {
    return Le32(40) + Le32(w) + Le32(h * 2) + Le16(1) + Le16(32) + std::string(24, '\0');
  };
  const std::string icons = Le16(0) + Le16(1) + Le16(2) + entry(38) + entry(78) + bitmap(40, 30) + bitmap(7, 9);
  vorn::CPictureSize size;
  EXPECT_EQ("", vorn::ReadPictureSizeOf(CPictureFormat::ICO, icons, size));
  EXPECT_EQ(40, size.width);
  EXPECT_EQ(30, size.height);
}

// A lossless WEBP stores its width and height less one: 16384 is read as
// 16384 and is wider than SDL's surfaces, 16383 is not. (This SDL_image
// takes no lossless file for WEBP: the reader is ready for one that does.)
TEST(PictureFields, LosslessWebpSizesAreReadWithTheirPlusOne) {
  struct Case {
    unsigned long w, h;
    bool wide;
  };
  const Case cases[] = {{16384, 1, true}, {16383, 1, false}, {1, 16384, false}, {3, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    vorn::CPictureSize size;
    EXPECT_EQ("", vorn::ReadPictureSizeOf(CPictureFormat::WEBP, LosslessWebp(c.w, c.h), size));
    EXPECT_EQ(static_cast<long long>(c.w), size.width);
    EXPECT_EQ(static_cast<long long>(c.h), size.height);
    EXPECT_EQ(c.wide, !vorn::SurfaceWidthProblem(size.width).empty());
  }
  EXPECT_EQ(CPictureFormat::NONE, vorn::PickPictureFormat(LosslessWebp(3, 2), "webp"));
}

}  // namespace
