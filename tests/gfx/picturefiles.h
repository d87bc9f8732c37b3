#ifndef VORN_TESTS_GFX_PICTUREFILES_H
#define VORN_TESTS_GFX_PICTUREFILES_H

// Small picture files of the formats SDL_image reads, written byte by byte:
// headers that declare a size, and whole pictures of a few pixels.

#include <string>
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

// An XCF canvas of cw x ch with one RGBA layer of lw x lh, uncompressed, its
// one level, its tiles all the same data; canvasProperties go before the
// compression one.
inline std::string Xcf(unsigned long cw, unsigned long ch, unsigned long lw, unsigned long lh,
                       const std::string& canvasProperties = "") {
  const std::string head = std::string("gimp xcf file\0", 14) + Be32(cw) + Be32(ch) + Be32(0);
  const std::string properties = canvasProperties + Be32(17) + Be32(1) + std::string(1, '\0') + Be32(0) + Be32(0);
  const unsigned long layerAt = static_cast<unsigned long>(head.size() + properties.size() + 12);
  std::string layer = Be32(lw) + Be32(lh) + Be32(1) + Be32(2) + std::string("L\0", 2) + Be32(0) + Be32(0);
  const unsigned long hierarchyAt = layerAt + static_cast<unsigned long>(layer.size()) + 8;
  layer += Be32(hierarchyAt) + Be32(0);
  std::string hierarchy = Be32(lw) + Be32(lh) + Be32(4);
  const unsigned long levelAt = hierarchyAt + static_cast<unsigned long>(hierarchy.size()) + 8;
  hierarchy += Be32(levelAt) + Be32(0);
  std::string level = Be32(lw) + Be32(lh);
  const unsigned long tiles = (lw + 63) / 64 * ((lh + 63) / 64);
  const unsigned long tileAt = levelAt + static_cast<unsigned long>(level.size()) + 4 * tiles + 4;
  for (unsigned long i = 0; i < tiles; ++i) level += Be32(tileAt);
  level += Be32(0);
  return head + properties + Be32(layerAt) + Be32(0) + Be32(0) + layer + hierarchy + level +
         std::string(lw * lh * 4 > 4096 ? 4096 : lw * lh * 4, '\x80');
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

// A 128-byte PCX header of the window (0, 0) to (xMax, yMax), 8 bits, one plane.
inline std::string Pcx(unsigned xMax, unsigned yMax) {
  return std::string("\x0a\x05\x01\x08", 4) + Le16(0) + Le16(0) + Le16(xMax) + Le16(yMax) + Le16(72) + Le16(72) +
         std::string(49, '\0') + "\x01" + Le16(xMax + 1) + Le16(1) + std::string(58, '\0');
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

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
