#ifndef VORN_TESTS_GFX_PICTUREFORMATS_PICTUREFILES_H
#define VORN_TESTS_GFX_PICTUREFORMATS_PICTUREFILES_H

// Small picture files of the formats SDL_image reads, written byte by byte:
// headers that declare a size, and whole pictures of a few pixels.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vorn {
namespace testing {
namespace pictures {

inline std::string Le16(unsigned long v) {
  return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
}
inline std::string Be16(unsigned long v) {
  return std::string{static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)};
}
inline std::string Le32(unsigned long v) { return Le16(v & 0xffff) + Le16((v >> 16) & 0xffff); }
inline std::string Be32(unsigned long v) { return Be16((v >> 16) & 0xffff) + Be16(v & 0xffff); }

// An XPM of w x h with the given header counts, colour strings ("a", "b",
// ... for one character a pixel) and rows of "a".
inline std::string Xpm(const std::string& header, int colourStrings, int rows, int w) {
  std::string file = "/* XPM */\nstatic char *x[] = {\n\"" + header + "\",\n";
  for (int i = 0; i < colourStrings; ++i) file += "\"" + std::string(1, static_cast<char>('a' + i)) + " c #ff0000\",\n";
  for (int i = 0; i < rows; ++i) file += "\"" + std::string(static_cast<std::size_t>(w), 'a') + "\",\n";
  return file + "};\n";
}

// A BMP of w x h and bits a pixel, its rows rounded up to whole 4-byte
// words.
inline std::string Bmp(unsigned long w, unsigned long h, unsigned long bitCount) {
  const unsigned long rowBytes = (w * bitCount + 31) / 32 * 4;
  const std::string pixels(rowBytes * h, '\x5a');
  return "BM" + Le32(54 + pixels.size()) + Le32(0) + Le32(54) + Le32(40) + Le32(w) + Le32(h) + Le16(1) +
         Le16(bitCount) + Le32(0) + Le32(pixels.size()) + std::string(16, '\0') + pixels;
}

// An 8-bit "PBM " (chunky) LBM of w x h: BMHD, a two-colour CMAP and a BODY
// of whole 16-pixel rows; extra chunks go before the BODY.
inline std::string Lbm(unsigned w, unsigned h, const std::string& extra = "") {
  const std::string bmhd = Be16(w) + Be16(h) + Be16(0) + Be16(0) + std::string("\x08\x00\x00\x00", 4) + Be16(0) +
                           "\x01\x01" + Be16(w) + Be16(h);
  const unsigned rowBytes = (w + 15) / 16 * 16;
  const std::string chunks = "BMHD" + Be32(20) + bmhd + "CMAP" + Be32(6) + std::string("\0\0\0\xff\xff\xff", 6) +
                             extra + "BODY" + Be32(rowBytes * h) + std::string(rowBytes * h, '\x01');
  return "FORM" + Be32(static_cast<unsigned long>(chunks.size()) + 4) + "PBM " + chunks;
}

// An XCF file as GIMP lays one out: the canvas (its properties, then the
// compression), one visible layer at (0, 0), its hierarchy and its level,
// whose tiles follow in order, each holding its pixels raw or, with RLE,
// one run a channel. What the defaults leave out can be set.
struct XcfFile {
  unsigned long canvasW = 2, canvasH = 2, imageType = 0;
  std::string canvasProperties;
  unsigned char compression = 0;
  unsigned long layerW = 2, layerH = 2, bpp = 4;
  std::vector<std::string> tiles;  // each tile's data; none: made to fit
  bool backwards = false;          // the first two tile offsets swapped
  bool dummyLevel = false;         // a level of half the size and no tiles, as GIMP writes it
  unsigned long layerCopies = 1;   // how often the list of layers names the one layer
  std::string layerProperties = Be32(8) + Be32(4) + Be32(1);  // before the end mark: visible

  // The tiles' data as the layer needs them.
  std::vector<std::string> FittingTiles() const {
    std::vector<std::string> made;
    for (unsigned long y = 0; y < layerH; y += 64) {
      for (unsigned long x = 0; x < layerW; x += 64) {
        const unsigned long pixels = (layerW - x < 64 ? layerW - x : 64) * (layerH - y < 64 ? layerH - y : 64);
        std::string tile;
        for (unsigned long c = 0; c < bpp; ++c)
          tile += compression == 1 ? "\x7f" + Be16(pixels) + static_cast<char>(0x40 + c)
                                   : std::string(pixels, static_cast<char>(0x40 + c));
        made.push_back(tile);
      }
    }
    return made;
  }

  std::string Bytes() const {
    const std::vector<std::string> data = tiles.empty() ? FittingTiles() : tiles;
    const std::string head = std::string("gimp xcf file\0", 14) + Be32(canvasW) + Be32(canvasH) + Be32(imageType);
    const std::string properties =
        canvasProperties + Be32(17) + Be32(1) + std::string(1, static_cast<char>(compression)) + Be32(0) + Be32(0);
    const unsigned long layerAt = static_cast<unsigned long>(head.size() + properties.size() + 4 * layerCopies + 8);
    std::string layer = Be32(layerW) + Be32(layerH) + Be32(1) + Be32(2) + std::string("L\0", 2) + layerProperties +
                        Be32(0) + Be32(0);
    const unsigned long hierarchyAt = layerAt + static_cast<unsigned long>(layer.size()) + 8;
    layer += Be32(hierarchyAt) + Be32(0);
    std::string hierarchy = Be32(layerW) + Be32(layerH) + Be32(bpp);
    const unsigned long levelAt = hierarchyAt + static_cast<unsigned long>(hierarchy.size()) + (dummyLevel ? 12 : 8);
    std::string level = Be32(layerW) + Be32(layerH);
    unsigned long tileAt = levelAt + static_cast<unsigned long>(level.size()) + 4 * data.size() + 4;
    std::vector<unsigned long> offsets;
    for (const std::string& tile : data) {
      offsets.push_back(tileAt);
      tileAt += static_cast<unsigned long>(tile.size());
    }
    if (backwards && offsets.size() > 1) std::swap(offsets[0], offsets[1]);
    for (unsigned long at : offsets) level += Be32(at);
    level += Be32(0);
    std::string dummy;
    if (dummyLevel) {
      hierarchy += Be32(levelAt) + Be32(tileAt) + Be32(0);
      dummy = Be32(layerW / 2) + Be32(layerH / 2) + Be32(0);
    } else {
      hierarchy += Be32(levelAt) + Be32(0);
    }
    std::string file = head + properties;
    for (unsigned long i = 0; i < layerCopies; ++i) file += Be32(layerAt);
    file += Be32(0) + Be32(0) + layer + hierarchy + level;
    for (const std::string& tile : data) file += tile;
    return file + dummy;
  }
};

// An XCF canvas of cw x ch with one RGBA layer of lw x lh, uncompressed;
// canvasProperties go before the compression one.
inline std::string Xcf(unsigned long cw, unsigned long ch, unsigned long lw, unsigned long lh,
                       const std::string& canvasProperties = "") {
  XcfFile xcf;
  xcf.canvasW = cw;
  xcf.canvasH = ch;
  xcf.layerW = lw;
  xcf.layerH = lh;
  xcf.canvasProperties = canvasProperties;
  return xcf.Bytes();
}

// An ICO (type 1) or CUR (type 2) whose one entry says 1 x 1 and whose
// 32-bit bitmap is w x h (with its mask rows counted in the header).
inline std::string Ico(unsigned type, long w, long h) {
  const std::string directory = Le16(0) + Le16(type) + Le16(1) + std::string("\x01\x01\x00\x00", 4) + Le16(1) +
                                Le16(32) + Le32(40 + 16 + 8) + Le32(22);
  const std::string bitmap = Le32(40) + Le32(static_cast<unsigned long>(w)) + Le32(static_cast<unsigned long>(h * 2)) +
                             Le16(1) + Le16(32) + std::string(24, '\0');
  return directory + bitmap + std::string(16, '\x80') + std::string(8, '\0');
}

// A 128-byte PCX header of the window (0, 0) to (xMax, yMax), 8 bits, one
// plane, of the bytes a line that hold the width, or of others.
inline std::string Pcx(unsigned xMax, unsigned yMax) {
  return std::string("\x0a\x05\x01\x08", 4) + Le16(0) + Le16(0) + Le16(xMax) + Le16(yMax) + Le16(72) + Le16(72) +
         std::string(49, '\0') + "\x01" + Le16(xMax + 1) + Le16(1) + std::string(58, '\0');
}

// A whole RLE PCX of w x h, bits a pixel in planes, every line of
// bytesPerLine (each line's bytes run-length coded one by one), and for 8
// bits in one plane its palette.
inline std::string PcxPicture(unsigned w, unsigned h, unsigned bits, unsigned planes, unsigned bytesPerLine) {
  std::string file = std::string("\x0a\x05\x01", 3) + static_cast<char>(bits) + Le16(0) + Le16(0) + Le16(w - 1) +
                     Le16(h - 1) + Le16(72) + Le16(72) + std::string(48, '\x33') + std::string(1, '\0') +
                     static_cast<char>(planes) + Le16(bytesPerLine) + Le16(1) + std::string(58, '\0');
  for (unsigned i = 0; i < h * planes * bytesPerLine; ++i) file += "\xc1\x05";
  if (bits == 8 && planes == 1) file += "\x0c" + std::string(768, '\x44');
  return file;
}

// A TIFF whose first directory holds the width and length, as LONGs in the
// given byte order.
inline std::string Tiff(bool bigEndian, unsigned long w, unsigned long h) {
  auto u16 = [bigEndian](unsigned long v) { return bigEndian ? Be16(v) : Le16(v); };
  auto u32 = [bigEndian](unsigned long v) { return bigEndian ? Be32(v) : Le32(v); };
  return std::string(bigEndian ? "MM" : "II") + u16(42) + u32(8) + u16(2) + u16(256) + u16(4) + u32(1) + u32(w) +
         u16(257) + u16(4) + u32(1) + u32(h) + u32(0);
}

// The start of a lossy WEBP: its RIFF header and a VP8 key frame header.
inline std::string Webp(unsigned w, unsigned h) {
  return "RIFF" + Le32(30) + "WEBPVP8 " + Le32(18) + std::string("\x70\x01\x00\x9d\x01\x2a", 6) + Le16(w) + Le16(h) +
         std::string(8, '\0');
}

// The start of a lossless WEBP: its RIFF header and a VP8L header of w x h.
inline std::string LosslessWebp(unsigned long w, unsigned long h) {
  return "RIFF" + Le32(18) + "WEBPVP8L" + Le32(5) + "\x2f" + Le32(((w - 1) & 0x3FFF) | ((h - 1) & 0x3FFF) << 14) +
         std::string(1, '\0');
}

// Chunks of a PNG: its 4-letter name, its data, and its CRC.
inline std::string PngChunk(const std::string& name, const std::string& data) {
  unsigned long crc = 0xFFFFFFFFUL;
  for (unsigned char c : name + data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (crc & 1 ? 0xEDB88320UL : 0);
  }
  return Be32(static_cast<unsigned long>(data.size())) + name + data + Be32(crc ^ 0xFFFFFFFFUL);
}

// A whole 8-bit grey PNG of w x h (rows of one value, stored without
// compression); `before` goes before its IDAT, `after` replaces its IEND.
inline std::string Png(unsigned long w, unsigned long h, const std::string& before = "",
                       const std::string* after = nullptr) {
  std::string raw;
  for (unsigned long y = 0; y < h; ++y) raw += std::string(1, '\0') + std::string(w, '\x70');
  unsigned long a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  const std::string zlib = std::string("\x78\x01\x01", 3) + Le16(static_cast<unsigned long>(raw.size())) +
                           Le16(~static_cast<unsigned long>(raw.size()) & 0xFFFF) + raw + Be32(b << 16 | a);
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", Be32(w) + Be32(h) + std::string("\x08\0\0\0\0", 5)) +
         before + PngChunk("IDAT", zlib) + (after != nullptr ? *after : PngChunk("IEND", ""));
}

// A baseline grey JPEG's headers of w x h (quantisation, frame and
// Huffman tables), then `scans` scan headers of no data, and EOI.
inline std::string JpegScans(unsigned w, unsigned h, int scans) {
  auto segment = [](unsigned char marker, const std::string& data) {
    return std::string("\xff", 1) + static_cast<char>(marker) + Be16(static_cast<unsigned long>(data.size() + 2)) + data;
  };
  std::string file = "\xff\xd8" + segment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
                     segment(0xC0, "\x08" + Be16(h) + Be16(w) + std::string("\x01\x01\x11\x00", 4)) +
                     segment(0xC4, std::string(1, '\0') + "\x01" + std::string(15, '\0') + std::string(1, '\0')) +
                     segment(0xC4, "\x10\x01" + std::string(15, '\0') + std::string(1, '\0'));
  for (int i = 0; i < scans; ++i) file += segment(0xDA, std::string("\x01\x01\x00\x00\x3f\x00", 6)) + std::string(2, '\0');
  return file + "\xff\xd9";
}

// A little-endian TIFF of w x h whose first directory also holds the
// given entries (tag, type, count, value or offset), sorted by tag.
struct TiffEntry {
  unsigned long tag, type, count, value;
};
inline std::string TiffWith(unsigned long w, unsigned long h, std::vector<TiffEntry> entries,
                            const std::string& data = "") {
  entries.push_back({256, 4, 1, w});
  entries.push_back({257, 4, 1, h});
  std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
  std::string file = std::string("II*\0", 4) + Le32(8) + Le16(static_cast<unsigned long>(entries.size()));
  for (const TiffEntry& e : entries) file += Le16(e.tag) + Le16(e.type) + Le32(e.count) + Le32(e.value);
  return file + Le32(0) + data;
}

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
