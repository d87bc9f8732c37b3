// The dearest pictures the engine loads, at the picture limits: 8000 x 8000
// (MAX_PICTURE_PIXELS) as a 16-bit RGBA interlaced PNG, a 24-plane LBM, an
// RLE XCF of 8 such layers (its drawn-pixel limit), an RLE TGA and LZMA and
// zstd TIFFs, each loaded through the image factory (the check, SDL_image,
// the conversion to the display) on an 800 x 600 x 32 dummy display. Each
// load takes seconds: run these by hand, e.g.
//   build/vorn_bench --benchmark_filter=PictureAtTheLimit --benchmark_repetitions=5
// The files are written once per run into the temporary folder (about
// 300 MB, most of it the LBM) and removed at its end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <tiffio.h>
#include <unistd.h>
#include <zlib.h>

#include "vorn/gfx/gfx.h"
#include "vorn/gfx/ipixel.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/utils/color/ccolor.h"

namespace {

using namespace vorn;

const unsigned SIDE = 8000;

void Be16(std::string& s, unsigned v) {
  s += static_cast<char>(v >> 8);
  s += static_cast<char>(v);
}
void Be32(std::string& s, unsigned long v) {
  Be16(s, static_cast<unsigned>(v >> 16) & 0xffff);
  Be16(s, static_cast<unsigned>(v & 0xffff));
}
void Le16(std::string& s, unsigned v) {
  s += static_cast<char>(v);
  s += static_cast<char>(v >> 8);
}
void PutBe32(std::string& s, size_t at, unsigned long v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
}

// The picture's channels at (x, y), 0 to 65535: two crossing gradients and
// their sum, half opaque to opaque.
unsigned Channel(unsigned c, unsigned x, unsigned y) {
  const unsigned long long s = SIDE;
  switch (c) {
    case 0: return static_cast<unsigned>(x * 65535ULL / s);
    case 1: return static_cast<unsigned>(y * 65535ULL / s);
    case 2: return static_cast<unsigned>((x + y) * 65535ULL / (2 * s));
    default: return static_cast<unsigned>(32768 + x * 32767ULL / s);
  }
}

void PngChunk(std::string& file, const char* type, const std::string& data) {
  Be32(file, data.size());
  const std::string body = type + data;
  file += body;
  Be32(file, crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

// 16-bit RGBA, Adam7, deflated row by row.
std::string Png16Interlaced() {
  std::string idat;
  z_stream z = {};
  deflateInit(&z, Z_BEST_SPEED);
  std::vector<unsigned char> out(1 << 20);
  const auto pump = [&](const unsigned char* in, size_t n, int flush) {
    z.next_in = const_cast<unsigned char*>(in);
    z.avail_in = static_cast<uInt>(n);
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      idat.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
  };
  const unsigned x0[] = {0, 4, 0, 2, 0, 1, 0}, y0[] = {0, 0, 4, 0, 2, 0, 1};
  const unsigned dx[] = {8, 8, 4, 4, 2, 2, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
  std::vector<unsigned char> row;
  for (int pass = 0; pass < 7; ++pass) {
    for (unsigned y = y0[pass]; y < SIDE; y += dy[pass]) {
      row.assign(1, 1);  // filtered as Sub, as encoders do for gradients
      for (unsigned x = x0[pass]; x < SIDE; x += dx[pass]) {
        for (unsigned c = 0; c < 4; ++c) {
          const unsigned v = Channel(c, x, y);
          row.push_back(static_cast<unsigned char>(v >> 8));
          row.push_back(static_cast<unsigned char>(v));
        }
      }
      for (size_t i = row.size() - 1; i > 8; --i) row[i] = static_cast<unsigned char>(row[i] - row[i - 8]);
      if (row.size() > 1) pump(row.data(), row.size(), Z_NO_FLUSH);
    }
  }
  pump(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  std::string header;
  Be32(header, SIDE);
  Be32(header, SIDE);
  header += std::string("\x10\x06\x00\x00\x01", 5);
  std::string file("\x89PNG\r\n\x1a\n", 8);
  PngChunk(file, "IHDR", header);
  PngChunk(file, "IDAT", idat);
  PngChunk(file, "IEND", "");
  return file;
}

// An ILBM of 24 planes (8 bits of red, green, blue), uncompressed.
std::string Lbm24() {
  const unsigned rowBytes = (SIDE + 15) / 16 * 2;
  const unsigned long bodyBytes = static_cast<unsigned long>(rowBytes) * 24 * SIDE;
  std::string file = "FORM";
  Be32(file, 4 + 8 + 20 + 8 + bodyBytes);
  file += "ILBMBMHD";
  Be32(file, 20);
  Be16(file, SIDE);
  Be16(file, SIDE);
  Be32(file, 0);
  file += std::string("\x18\x00\x00\x00", 4);  // planes, no mask, no compression
  Be16(file, 0);
  file += "\x01\x01";
  Be16(file, SIDE);
  Be16(file, SIDE);
  file += "BODY";
  Be32(file, bodyBytes);
  file.reserve(file.size() + bodyBytes);
  std::vector<unsigned char> plane(rowBytes);
  for (unsigned y = 0; y < SIDE; ++y) {
    for (unsigned p = 0; p < 24; ++p) {
      std::fill(plane.begin(), plane.end(), 0);
      for (unsigned x = 0; x < SIDE; ++x) {
        if ((Channel(p / 8, x, y) >> (8 + p % 8)) & 1) plane[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
      }
      file.append(reinterpret_cast<const char*>(plane.data()), plane.size());
    }
  }
  return file;
}

// An XCF of a SIDE x SIDE canvas and 8 visible RGBA layers as large, RLE:
// each tile's channels constant along its rows.
std::string Xcf8Layers() {
  const unsigned layers = 8, tiles = (SIDE + 63) / 64;
  std::string f("gimp xcf file\0", 14);
  Be32(f, SIDE);
  Be32(f, SIDE);
  Be32(f, 0);
  Be32(f, 17);  // compression: RLE
  Be32(f, 1);
  f += '\x01';
  Be32(f, 0);
  Be32(f, 0);
  const size_t list = f.size();
  for (unsigned i = 0; i < layers + 2; ++i) Be32(f, 0);  // layers, their end, no channels
  for (unsigned l = 0; l < layers; ++l) {
    PutBe32(f, list + 4 * l, f.size());
    Be32(f, SIDE);
    Be32(f, SIDE);
    Be32(f, 1);
    Be32(f, 2);
    f += std::string("L\0", 2);
    Be32(f, 8);  // visible
    Be32(f, 4);
    Be32(f, 1);
    Be32(f, 0);
    Be32(f, 0);
    const size_t hierarchy = f.size();
    Be32(f, 0);
    Be32(f, 0);  // no mask
    PutBe32(f, hierarchy, f.size());
    Be32(f, SIDE);
    Be32(f, SIDE);
    Be32(f, 4);
    const size_t level = f.size();
    Be32(f, 0);
    Be32(f, 0);
    PutBe32(f, level, f.size());
    Be32(f, SIDE);
    Be32(f, SIDE);
    const size_t offsets = f.size();
    for (unsigned i = 0; i <= tiles * tiles; ++i) Be32(f, 0);
    for (unsigned t = 0; t < tiles * tiles; ++t) {
      PutBe32(f, offsets + 4 * t, f.size());
      const unsigned x = t % tiles * 64, y = t / tiles * 64;
      const unsigned w = SIDE - x < 64 ? SIDE - x : 64, h = SIDE - y < 64 ? SIDE - y : 64;
      for (unsigned c = 0; c < 4; ++c) {
        for (unsigned r = 0; r < h; ++r) {
          f += static_cast<char>(w - 1);  // one run a row
          f += static_cast<char>(Channel(c, x, y + r) >> 8);
        }
      }
    }
  }
  return f;
}

// A 32-bit TGA, RLE, bottom-up, as runs of at most 128 equal pixels.
std::string TgaRle() {
  std::string f(2, '\0');
  f += '\x0a';
  f += std::string(9, '\0');
  Le16(f, SIDE);
  Le16(f, SIDE);
  f += "\x20\x08";
  for (unsigned y = 0; y < SIDE; ++y) {
    for (unsigned x = 0; x < SIDE;) {
      unsigned n = 1;
      while (x + n < SIDE && n < 128 && Channel(0, x + n, y) >> 8 == Channel(0, x, y) >> 8 &&
             Channel(3, x + n, y) >> 8 == Channel(3, x, y) >> 8)
        ++n;
      f += static_cast<char>(0x80 | (n - 1));
      for (unsigned c : {2u, 1u, 0u, 3u}) f += static_cast<char>(Channel(c, x, y) >> 8);
      x += n;
    }
  }
  return f;
}

// An RGBA TIFF through libtiff, strips of 64 rows, in the given compression.
std::string Tiff(unsigned compression) {
  const std::string name = "/tmp/vorn_bench_limit_" + std::to_string(getpid()) + ".tif";
  TIFF* t = TIFFOpen(name.c_str(), "w");
  if (t == nullptr) return "";
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, SIDE);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, SIDE);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
  const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
  TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 64);
  const bool set = TIFFSetField(t, TIFFTAG_COMPRESSION, compression) == 1;
  std::vector<unsigned char> row(SIDE * 4);
  for (unsigned y = 0; set && y < SIDE; ++y) {
    for (unsigned x = 0; x < SIDE; ++x)
      for (unsigned c = 0; c < 4; ++c) row[x * 4 + c] = static_cast<unsigned char>(Channel(c, x, y) >> 8);
    if (TIFFWriteScanline(t, row.data(), y, 0) < 0) break;
  }
  TIFFClose(t);
  std::string file;
  if (FILE* in = std::fopen(name.c_str(), "rb")) {
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), in)) > 0;) file.append(buffer, n);
    std::fclose(in);
  }
  std::remove(name.c_str());
  return set ? file : "";
}

// The display and the image factory, and each picture's file, made when
// first asked for and removed at the end of the run.
class CLimitPictures {
 public:
  static CLimitPictures& Get() {
    static CLimitPictures pictures;
    return pictures;
  }
  // The file's name, "" when it could not be written.
  std::string File(const std::string& extension, const std::function<std::string()>& make) {
    std::string& name = myFiles[extension];
    if (!name.empty()) return name;
    const std::string bytes = make();
    if (bytes.empty()) return "";
    name = "/tmp/vorn_bench_limit_" + std::to_string(getpid()) + "_" + std::to_string(myFiles.size()) + "." +
           extension;
    FILE* out = std::fopen(name.c_str(), "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) name.clear();
    if (out != nullptr) std::fclose(out);
    return name;
  }

 private:
  CLimitPictures() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(800, 600, 32, SDL_SWSURFACE);
    Gfx::SetGfxFactory(new CGfxFactorySDL);
  }
  ~CLimitPictures() {
    for (const auto& file : myFiles) std::remove(file.second.c_str());
    Gfx::DeleteGfxFactory();
    SDL_Quit();
  }
  std::map<std::string, std::string> myFiles;
};

void LoadAtTheLimit(benchmark::State& state, const std::string& extension, const std::function<std::string()>& make) {
  const std::string file = CLimitPictures::Get().File(extension, make);
  if (file.empty()) {
    state.SkipWithError("the file could not be written");
    return;
  }
  for (auto _ : state) {
    IPixel* picture = Gfx::LoadImage(file, CColor(255, 0, 255, 255));
    const bool loaded = !picture->IsNullBuffer();
    Gfx::FreeImage(picture);
    if (!loaded) {
      state.SkipWithError("refused or not loaded: see log.txt");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * SIDE * SIDE);
}

void BM_PictureAtTheLimit_Png16Interlaced(benchmark::State& state) { LoadAtTheLimit(state, "png", Png16Interlaced); }
void BM_PictureAtTheLimit_Lbm24Planes(benchmark::State& state) { LoadAtTheLimit(state, "iff", Lbm24); }
void BM_PictureAtTheLimit_Xcf8Layers(benchmark::State& state) { LoadAtTheLimit(state, "xcf", Xcf8Layers); }
void BM_PictureAtTheLimit_TgaRle(benchmark::State& state) { LoadAtTheLimit(state, "tga", TgaRle); }
void BM_PictureAtTheLimit_TiffLzma(benchmark::State& state) {
  LoadAtTheLimit(state, "tif", [] { return Tiff(COMPRESSION_LZMA); });
}
void BM_PictureAtTheLimit_TiffZstd(benchmark::State& state) {
  LoadAtTheLimit(state, "tiff", [] { return Tiff(COMPRESSION_ZSTD); });
}

BENCHMARK(BM_PictureAtTheLimit_Png16Interlaced)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PictureAtTheLimit_Lbm24Planes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PictureAtTheLimit_Xcf8Layers)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PictureAtTheLimit_TgaRle)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PictureAtTheLimit_TiffLzma)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PictureAtTheLimit_TiffZstd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
