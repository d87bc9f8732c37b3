#ifndef VORN_TESTS_GFX_PICTUREFORMATS_PNGFILES_H
#define VORN_TESTS_GFX_PICTUREFORMATS_PNGFILES_H

// PNG chunks for the checks of what libpng reads before the image data:
// text and profile chunks compressed with zlib, ICC profiles laid out as
// the ICC format asks, and whole PNGs of each colour type.

#include <string>

#include <zlib.h>

#include "gfx/pictureformats/picturefiles.h"

namespace vorn {
namespace testing {
namespace pictures {

// The bytes zlib's compress makes of these (its default level).
inline std::string Deflated(const std::string& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(bytes.data()),
           static_cast<uLong>(bytes.size()));
  out.resize(size);
  return out;
}

// A zlib stream of `count` bytes of 'a', made a megabyte at a time.
inline std::string DeflatedRun(unsigned long long count) {
  z_stream s{};
  deflateInit(&s, 1);
  const std::string piece(1 << 20, 'a');
  std::string out;
  unsigned char buffer[65536];
  for (unsigned long long left = count;;) {
    const unsigned long long now = left < piece.size() ? left : piece.size();
    left -= now;
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    s.avail_in = static_cast<uInt>(now);
    int ret;
    do {
      s.next_out = buffer;
      s.avail_out = sizeof buffer;
      ret = deflate(&s, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      out.append(reinterpret_cast<char*>(buffer), sizeof buffer - s.avail_out);
    } while (s.avail_out == 0);
    if (left == 0 && ret == Z_STREAM_END) break;
  }
  deflateEnd(&s);
  return out;
}

// A zTXt chunk of `count` bytes of text under the keyword.
inline std::string ZtxtChunk(std::size_t count, const std::string& keyword = "Comment") {
  return PngChunk("zTXt", keyword + std::string(2, '\0') + Deflated(std::string(count, 'a')));
}

// An ICC profile of `length` bytes for RGB pixels (or grey ones), of
// `tags` tags of 12 bytes each at 4-byte steps after the table, the first
// `misaligned` of them a byte off.
inline std::string IccProfile(unsigned long length, unsigned long tags = 1, unsigned long misaligned = 0,
                              bool rgb = true) {
  std::string p = Be32(length) + "lcms" + Be32(0x04300000) + "mntr" + (rgb ? "RGB " : "GRAY") + "XYZ " +
                  std::string(12, '\0') + "acsp" + std::string(24, '\0') + Be32(0) +
                  // D50, as the PCS illuminant
                  Be32(0x0000F6D6) + Be32(0x00010000) + Be32(0x0000D32D) + std::string(48, '\0') + Be32(tags);
  const unsigned long data = 132 + 12 * tags;
  for (unsigned long i = 0; i < tags; ++i) p += "tg" + Be16(i) + Be32(data + 4 * i + (i < misaligned ? 1 : 0)) + Be32(2);
  // 100 bytes that do not compress, so that its iCCP chunk is as long as libpng asks (92 bytes).
  for (unsigned long i = 0, v = 1; i < 100 && p.size() < length; ++i, v = v * 1103515245UL + 12345UL)
    p += static_cast<char>((v >> 16) & 0xff);
  return p + std::string(length - p.size(), '\x11');
}

// An iCCP chunk holding the profile.
inline std::string IccpChunk(const std::string& profile, const std::string& keyword = "ICC profile") {
  return PngChunk("iCCP", keyword + std::string(2, '\0') + Deflated(profile));
}

// A whole PNG of w x h of the colour type and bit depth (rows of one
// value, compressed by zlib, Adam7 passes when interlaced). For colour
// type 3 a PLTE of two colours goes between `before` and `after`; the
// chunks of both go before the IDAT.
inline std::string PngOf(unsigned colourType, unsigned depth, unsigned long w, unsigned long h,
                         const std::string& before = "", const std::string& after = "", unsigned interlace = 0) {
  const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  std::string raw;
  auto rows = [&](unsigned long pw, unsigned long ph) {
    for (unsigned long y = 0; pw > 0 && y < ph; ++y)
      raw += std::string(1, '\0') + std::string((pw * channels * depth + 7) / 8, '\x01');
  };
  if (interlace == 0) rows(w, h);
  // The seven passes of Adam7: where each starts and its steps.
  const unsigned long passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  for (int p = 0; interlace != 0 && p < 7; ++p) {
    const unsigned long* q = passes[p];
    rows(w > q[0] ? (w - q[0] + q[2] - 1) / q[2] : 0, h > q[1] ? (h - q[1] + q[3] - 1) / q[3] : 0);
  }
  const std::string palette = colourType == 3 ? PngChunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60", 6)) : "";
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", Be32(w) + Be32(h) + static_cast<char>(depth) + static_cast<char>(colourType) +
                              std::string(2, '\0') + static_cast<char>(interlace)) +
         before + palette + after + PngChunk("IDAT", Deflated(raw)) + PngChunk("IEND", "");
}

// The same chunk with its CRC broken.
inline std::string BadCrc(std::string chunk) {
  chunk.back() = static_cast<char>(chunk.back() ^ 1);
  return chunk;
}

inline std::string Repeated(const std::string& chunk, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += chunk;
  return all;
}

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
