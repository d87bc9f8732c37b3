#ifndef VORN_TESTS_GFX_PICTUREFORMATS_JPEGFILES_H
#define VORN_TESTS_GFX_PICTUREFORMATS_JPEGFILES_H

// JPEG files and JPEG TIFFs for the scan-work checks: ones written byte by
// byte, whose scans cover every block in a few bytes (end-of-band runs),
// and real ones written by libjpeg and libtiff through their own encoders.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>

#include "gfx/pictureformats/picturefiles.h"

namespace vorn {
namespace testing {
namespace pictures {

// A scan of the parts listed (indexes from 0), its band and bit positions.
// Its data: end-of-band runs over all its blocks, a zero bit a block (a DC
// scan), or nothing at all.
struct JpegScan {
  enum Data { EOB_RUNS, ZERO_BITS, NO_DATA };
  std::vector<int> parts;
  int ss, se, ah, al;
  Data data;
};

inline JpegScan DcFirst(std::vector<int> parts) { return {parts, 0, 0, 0, 0, JpegScan::ZERO_BITS}; }
inline JpegScan AcRefine(int part, int ss = 1, int se = 63) { return {{part}, ss, se, 1, 0, JpegScan::EOB_RUNS}; }

struct JpegBits {
  std::string out;
  unsigned acc = 0;
  int n = 0;
  void Put(unsigned long v, int count) {
    for (int i = count - 1; i >= 0; --i) {
      acc = acc << 1 | ((v >> i) & 1);
      if (++n == 8) {
        out += static_cast<char>(acc);
        if (acc == 0xFF) out += '\0';
        acc = 0;
        n = 0;
      }
    }
  }
  std::string Done() {
    if (n != 0) Put((1UL << (8 - n)) - 1, 8 - n);
    return out;
  }
};

inline std::string JpegSegment(unsigned char marker, const std::string& data) {
  return std::string("\xff", 1) + static_cast<char>(marker) + Be16(static_cast<unsigned long>(data.size() + 2)) + data;
}

// A JPEG of w x h whose parts have the given sampling (across, down), a
// frame of the given kind (0xC2 progressive, 0xC0/0xC1 sequential, 0xCA
// arithmetic progressive), one quantisation table, a DC table of one 1-bit
// code and an AC table of the 15 end-of-band runs, then the scans and EOI.
// `restart` adds a DRI segment before the scans.
inline std::string JpegFile(unsigned w, unsigned h, const std::vector<std::pair<int, int>>& sampling,
                            unsigned char frameKind, const std::vector<JpegScan>& scans, unsigned restart = 0) {
  std::string frame = "\x08" + Be16(h) + Be16(w) + static_cast<char>(sampling.size());
  int hMax = 1, vMax = 1;
  for (std::size_t i = 0; i < sampling.size(); ++i) {
    frame += std::string{static_cast<char>(i + 1), static_cast<char>(sampling[i].first << 4 | sampling[i].second), 0};
    hMax = sampling[i].first > hMax ? sampling[i].first : hMax;
    vMax = sampling[i].second > vMax ? sampling[i].second : vMax;
  }
  std::string acTable = std::string("\x10\0\0\0\x0f", 5) + std::string(12, '\0');
  for (int r = 0; r < 15; ++r) acTable += static_cast<char>(r << 4);
  std::string file = "\xff\xd8" + JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
                     JpegSegment(frameKind, frame) +
                     JpegSegment(0xC4, std::string("\x00\x01", 2) + std::string(15, '\0') + std::string(1, '\0')) +
                     JpegSegment(0xC4, acTable);
  if (restart != 0) file += JpegSegment(0xDD, Be16(restart));
  const unsigned long mcus = (w + 8 * hMax - 1) / (8 * hMax) * ((h + 8 * vMax - 1) / (8 * vMax));
  for (const JpegScan& s : scans) {
    std::string header(1, static_cast<char>(s.parts.size()));
    for (int p : s.parts) header += std::string{static_cast<char>(p + 1), 0};
    header += std::string{static_cast<char>(s.ss), static_cast<char>(s.se), static_cast<char>(s.ah << 4 | s.al)};
    file += JpegSegment(0xDA, header);
    unsigned long blocks = 0;
    if (s.parts.size() == 1) {
      const auto& sp = sampling[s.parts[0]];
      const unsigned long pw = (w * sp.first + hMax - 1) / hMax, ph = (h * sp.second + vMax - 1) / vMax;
      blocks = (pw + 7) / 8 * ((ph + 7) / 8);
    } else {
      for (int p : s.parts) blocks += mcus * sampling[p].first * sampling[p].second;
    }
    JpegBits bits;
    if (s.data == JpegScan::ZERO_BITS) {
      for (unsigned long i = 0; i < blocks; ++i) bits.Put(0, 1);
    } else if (s.data == JpegScan::EOB_RUNS) {
      for (unsigned long left = blocks; left > 0;) {
        const unsigned long run = left < 32767 ? left : 32767;
        int r = 0;
        while ((run >> (r + 1)) != 0) ++r;
        bits.Put(static_cast<unsigned long>(r), 4);
        if (r != 0) bits.Put(run - (1UL << r), r);
        left -= run;
      }
    }
    file += bits.Done();
  }
  return file + "\xff\xd9";
}

const std::vector<std::pair<int, int>> GRAY = {{1, 1}};
const std::vector<std::pair<int, int>> CMYK = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};

// A gray progressive JPEG of w x h: a DC scan, then `refinements` AC
// refinement scans over the whole band.
inline std::string RefinedJpeg(unsigned w, unsigned h, int refinements) {
  std::vector<JpegScan> scans = {DcFirst({0})};
  for (int i = 0; i < refinements; ++i) scans.push_back(AcRefine(0));
  return JpegFile(w, h, GRAY, 0xC2, scans);
}

// The pixels of a real picture: smooth shades with a little texture.
inline unsigned char Shade(unsigned x, unsigned y, unsigned c) {
  return static_cast<unsigned char>((x * 3 + y * 2 + c * 60 + ((x * 7) ^ (y * 13)) % 23) & 0xFF);
}
// Gradients across the whole picture, a different one each part: what
// libjpeg codes in the fewest bytes.
inline unsigned char Gradient(unsigned x, unsigned y, unsigned c, unsigned w, unsigned h) {
  const unsigned long long across = 255ULL * x / (w > 1 ? w - 1 : 1), down = 255ULL * y / (h > 1 ? h - 1 : 1);
  return static_cast<unsigned char>(c % 2 == 0 ? (c == 0 ? across : 255 - across) : (c == 1 ? down : 255 - down));
}

struct RealJpegOptions {
  int parts = 3;             // 1 gray, 3 colour, 4 CMYK
  bool progressive = false;  // libjpeg's own progressive script
  bool optimize = false;     // Huffman tables made for the picture
  bool subsampled = false;   // colour at half resolution each way
  int restartRows = 0;       // a restart marker every so many MCU rows
  bool smooth = false;       // Gradient's pixels instead of Shade's
};

// A JPEG of w x h written by libjpeg's encoder.
inline std::string RealJpeg(unsigned w, unsigned h, const RealJpegOptions& o) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = o.parts;
  c.in_color_space = o.parts == 1 ? JCS_GRAYSCALE : o.parts == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 90, TRUE);
  if (o.parts == 3 && !o.subsampled) c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
  if (o.progressive) jpeg_simple_progression(&c);
  c.optimize_coding = o.optimize ? TRUE : FALSE;
  c.restart_in_rows = o.restartRows;
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * o.parts);
  while (c.next_scanline < h) {
    for (unsigned x = 0; x < w; ++x)
      for (int k = 0; k < o.parts; ++k)
        row[x * o.parts + k] = o.smooth ? Gradient(x, c.next_scanline, k, w, h) : Shade(x, c.next_scanline, k);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string file(reinterpret_cast<char*>(out), size);
  std::free(out);
  return file;
}

// A JPEG-compressed TIFF of w x h RGB (YCbCr with subsampling when asked,
// gray for 1 sample) of Shade's pixels (Gradient's when smooth) written by
// libtiff, in strips of `rows` or in tiles of tile x tile, to the file
// `path`; returns its bytes.
inline std::string RealJpegTiff(const char* path, unsigned w, unsigned h, unsigned rows, unsigned tile = 0,
                                bool ycbcr = false, unsigned samples = 3, bool smooth = false) {
  TIFF* tif = TIFFOpen(path, "w");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
               samples == 1 ? PHOTOMETRIC_MINISBLACK : ycbcr ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
  if (ycbcr) {
    TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
  }
  TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 90);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * samples);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x)
      for (unsigned k = 0; k < samples; ++k)
        pixels[(static_cast<std::size_t>(y) * w + x) * samples + k] = smooth ? Gradient(x, y, k, w, h) : Shade(x, y, k);
  if (tile != 0) {
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, tile);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, tile);
    std::vector<unsigned char> block(static_cast<std::size_t>(tile) * tile * samples);
    for (unsigned ty = 0; ty < h; ty += tile) {
      for (unsigned tx = 0; tx < w; tx += tile) {
        for (unsigned y = 0; y < tile; ++y)
          for (unsigned x = 0; x < tile; ++x)
            for (unsigned k = 0; k < samples; ++k)
              block[(y * tile + x) * samples + k] =
                  ty + y < h && tx + x < w ? pixels[((ty + y) * static_cast<std::size_t>(w) + tx + x) * samples + k] : 0;
        TIFFWriteTile(tif, block.data(), tx, ty, 0, 0);
      }
    }
  } else {
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rows);
    for (unsigned y = 0; y < h; ++y) TIFFWriteScanline(tif, &pixels[static_cast<std::size_t>(y) * w * samples], y, 0);
  }
  TIFFClose(tif);
  std::string file;
  if (FILE* f = std::fopen(path, "rb")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) file.append(buffer, n);
    std::fclose(f);
  }
  return file;
}

// A little-endian TIFF of w x h with `parts` samples of 8 bits whose
// strips (of `rows`) or tiles (tile x tile) each name one of the JPEG
// datastreams, in turn; photometric 1 (gray) or 2 (RGB) by the parts.
inline std::string JpegTiff(unsigned long w, unsigned long h, unsigned long parts, unsigned long rows,
                            unsigned long tile, const std::vector<std::string>& jpegs, unsigned long blocks) {
  std::string data;
  std::vector<unsigned long> at, count;
  const unsigned long dataAt = 8;
  std::vector<unsigned long> starts;
  for (const std::string& j : jpegs) {
    starts.push_back(dataAt + static_cast<unsigned long>(data.size()));
    data += j;
  }
  for (unsigned long i = 0; i < blocks; ++i) {
    at.push_back(starts[i % starts.size()]);
    count.push_back(static_cast<unsigned long>(jpegs[i % jpegs.size()].size()));
  }
  const unsigned long offsetsAt = dataAt + static_cast<unsigned long>(data.size());
  for (unsigned long v : at) data += Le32(v);
  const unsigned long countsAt = dataAt + static_cast<unsigned long>(data.size());
  for (unsigned long v : count) data += Le32(v);
  const unsigned long bitsAt = dataAt + static_cast<unsigned long>(data.size());
  for (unsigned long i = 0; i < parts; ++i) data += Le16(8);
  std::vector<TiffEntry> entries = {{258, 3, parts, parts > 2 ? bitsAt : 8},
                                    {259, 3, 1, 7},
                                    {262, 3, 1, parts >= 3 ? 2UL : 1UL},
                                    {277, 3, 1, parts}};
  const unsigned long offsetsValue = blocks == 1 ? at[0] : offsetsAt, countsValue = blocks == 1 ? count[0] : countsAt;
  if (tile != 0) {
    entries.push_back({322, 4, 1, tile});
    entries.push_back({323, 4, 1, tile});
    entries.push_back({324, 4, blocks, offsetsValue});
    entries.push_back({325, 4, blocks, countsValue});
  } else {
    entries.push_back({273, 4, blocks, offsetsValue});
    entries.push_back({278, 4, 1, rows});
    entries.push_back({279, 4, blocks, countsValue});
  }
  // TiffWith puts its directory at 8 and the data after it: the data goes
  // first here, and the directory after it.
  std::string directory = TiffWith(w, h, entries).substr(8);
  const unsigned long directoryAt = dataAt + static_cast<unsigned long>(data.size());
  return std::string("II*\0", 4) + Le32(directoryAt) + data + directory;
}

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
