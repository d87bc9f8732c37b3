#ifndef VORN_TESTS_GFX_TIFFLOGFILES_H
#define VORN_TESTS_GFX_TIFFLOGFILES_H

// Little-endian TIFFs of 8-bit grey, written byte by byte, that make
// libtiff warn or complain many times as SDL_image loads them, and one
// like them that it loads without a word.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn {
namespace testing {
namespace tifflog {

inline std::string Le16(uint32_t v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)}; }
inline std::string Le32(uint32_t v) { return Le16(v & 0xffff) + Le16(v >> 16); }
inline std::string Be16(uint32_t v) { return std::string{static_cast<char>((v >> 8) & 0xff), static_cast<char>(v & 0xff)}; }

enum { SHORT = 3, LONG = 4 };

struct CEntry {
  uint32_t tag, type, count, value;
};

// Where the data after a directory of `entries` entries begins.
inline uint32_t DataOffset(size_t entries) { return static_cast<uint32_t>(8 + 2 + 12 * entries + 4); }

// The header, one directory of the entries sorted by tag, and the data.
inline std::string Tiff(std::vector<CEntry> entries, const std::string& data) {
  std::sort(entries.begin(), entries.end(), [](const CEntry& a, const CEntry& b) { return a.tag < b.tag; });
  std::string file = std::string("II*\0", 4) + Le32(8) + Le16(static_cast<uint32_t>(entries.size()));
  for (const CEntry& e : entries) file += Le16(e.tag) + Le16(e.type) + Le32(e.count) + Le32(e.value);
  return file + Le32(0) + data;
}

// The entries of a w x h grey picture of 8 bits, one sample a pixel.
inline std::vector<CEntry> Grey(uint32_t w, uint32_t h, uint32_t compression) {
  return {{256, SHORT, 1, w}, {257, SHORT, 1, h}, {258, SHORT, 1, 8}, {259, SHORT, 1, compression},
          {262, SHORT, 1, 1}, {277, SHORT, 1, 1}, {284, SHORT, 1, 1}};
}

// An 8 x 8 picture of one uncompressed strip, and `unknown` tags libtiff
// does not know (60000 on, each a SHORT): it warns once for each.
inline std::string TiffUnknownTags(uint32_t unknown) {
  std::vector<CEntry> entries = Grey(8, 8, 1);
  for (uint32_t i = 0; i < unknown; ++i) entries.push_back({60000 + i, SHORT, 1, i});
  const uint32_t data = DataOffset(entries.size() + 3);
  entries.push_back({273, LONG, 1, data});
  entries.push_back({278, SHORT, 1, 8});
  entries.push_back({279, LONG, 1, 64});
  return Tiff(entries, std::string(64, '\x40'));
}

// Bytes in a zlib stream of stored blocks (at most 65,535 bytes).
inline std::string ZlibStored(const std::string& bytes) {
  uint32_t a = 1, b = 0;
  for (unsigned char c : bytes) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  return std::string("\x78\x01\x01", 3) + Le16(n) + Le16(~n & 0xffff) + bytes + Be16(b) + Be16(a);
}

// A w x h picture of 16 x 16 Deflate tiles (at least two), the first one
// whole, every other one of no bytes: libtiff reports each of them, "tile
// N" in its text.
inline std::string TiffEmptyTiles(uint32_t w, uint32_t h, uint32_t unknown = 0) {
  const uint32_t tiles = ((w + 15) / 16) * ((h + 15) / 16);
  std::vector<CEntry> entries = Grey(w, h, 8);
  for (uint32_t i = 0; i < unknown; ++i) entries.push_back({60000 + i, SHORT, 1, i});
  const uint32_t offsets = DataOffset(entries.size() + 4);
  const uint32_t counts = offsets + 4 * tiles;
  const uint32_t first = counts + 4 * tiles;
  const std::string tile = ZlibStored(std::string(256, '\x40'));
  entries.push_back({322, SHORT, 1, 16});
  entries.push_back({323, SHORT, 1, 16});
  entries.push_back({324, LONG, tiles, offsets});
  entries.push_back({325, LONG, tiles, counts});
  std::string data = Le32(first);
  for (uint32_t i = 1; i < tiles; ++i) data += Le32(first + static_cast<uint32_t>(tile.size()));
  data += Le32(static_cast<uint32_t>(tile.size()));
  for (uint32_t i = 1; i < tiles; ++i) data += Le32(0);
  return Tiff(entries, data + tile);
}

// A baseline JPEG of 8 x 1 grey pixels of one value: flat quantisation,
// one Huffman code for the DC difference 0 and one for the end of block.
// Without its end marker libjpeg warns "Premature end of JPEG file" and
// decodes it all the same.
inline std::string JpegRow(bool withEnd) {
  auto segment = [](unsigned char marker, const std::string& data) {
    return std::string("\xff", 1) + static_cast<char>(marker) + Be16(static_cast<uint32_t>(data.size() + 2)) + data;
  };
  const std::string oneCode = std::string("\x01", 1) + std::string(15, '\0') + std::string(1, '\0');
  std::string file = "\xff\xd8" + segment(0xdb, std::string(1, '\0') + std::string(64, '\x01')) +
                     segment(0xc0, "\x08" + Be16(1) + Be16(8) + std::string("\x01\x01\x11\x00", 4)) +
                     segment(0xc4, std::string(1, '\0') + oneCode) + segment(0xc4, "\x10" + oneCode) +
                     segment(0xda, std::string("\x01\x01\x00\x00\x3f\x00", 6)) + "\x3f";
  return withEnd ? file + "\xff\xd9" : file;
}

// An 8 x `strips` picture of one-row JPEG strips.
inline std::string TiffJpegStrips(uint32_t strips, bool withEnd) {
  std::vector<CEntry> entries = Grey(8, strips, 7);
  const uint32_t offsets = DataOffset(entries.size() + 3);
  const uint32_t counts = offsets + 4 * strips;
  const uint32_t first = counts + 4 * strips;
  const std::string row = JpegRow(withEnd);
  entries.push_back({273, LONG, strips, offsets});
  entries.push_back({278, SHORT, 1, 1});
  entries.push_back({279, LONG, strips, counts});
  std::string data;
  for (uint32_t i = 0; i < strips; ++i) data += Le32(first + i * static_cast<uint32_t>(row.size()));
  for (uint32_t i = 0; i < strips; ++i) data += Le32(static_cast<uint32_t>(row.size()));
  for (uint32_t i = 0; i < strips; ++i) data += row;
  return Tiff(entries, data);
}

}  // namespace tifflog
}  // namespace testing
}  // namespace vorn

#endif
