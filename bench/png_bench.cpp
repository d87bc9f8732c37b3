// Loading a PNG through the engine's picture load (the check, then
// SDL_image and libpng) on a dummy display: the dearest files the PNG check
// lets pass, at its bound on what libpng inflates, beside a real file of
// their pixels and one of their size, and the files that cost libpng most
// before the check bounded its compressed chunks and CRCs. libpng's
// standard error goes to /dev/null while they load.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <SDL.h>

#include "gfx/pictureformats/pngfiles.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/ipixel.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"

namespace {

using namespace vorn;

using testing::pictures::Be32;
using testing::pictures::Deflated;

std::string Chunk(const std::string& name, const std::string& data) { return testing::pictures::PngChunk(name, data); }

// A w x h PNG, grey or RGB, of the given rows (filter byte included), with
// `before` before its image data.
std::string Png(unsigned long w, unsigned long h, bool rgb, const std::string& rows, const std::string& before) {
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         Chunk("IHDR", Be32(w) + Be32(h) + "\x08" + (rgb ? "\x02" : std::string(1, '\0')) + std::string(3, '\0')) +
         before + Chunk("IDAT", Deflated(rows)) + Chunk("IEND", "");
}

std::string OnePixel(const std::string& before, bool rgb = false) {
  return Png(1, 1, rgb, std::string(1, '\0') + std::string(rgb ? 3 : 1, '\x70'), before);
}

// A grey picture of noise that does not compress, of about `bytes` bytes.
std::string Noise(unsigned long bytes) {
  unsigned long side = 1;
  while ((side + 1) * (side + 2) < bytes) ++side;
  std::string rows;
  unsigned long v = 7;
  for (unsigned long y = 0; y < side; ++y) {
    rows += '\0';
    for (unsigned long x = 0; x < side; ++x, v = v * 1103515245UL + 12345UL) rows += static_cast<char>((v >> 16) & 0xff);
  }
  return Png(side, side, false, rows, "");
}

std::string Ztxt(unsigned long count) {
  return Chunk("zTXt", std::string("Comment\0\0", 9) + Deflated(std::string(count, 'a')));
}

// An ICC profile of `length` bytes for RGB pixels, as libpng checks it.
std::string Iccp(unsigned long length) {
  std::string p = Be32(length) + "lcms" + Be32(0x04300000) + "mntr" + "RGB " + "XYZ " + std::string(12, '\0') +
                  "acsp" + std::string(28, '\0') + Be32(0x0000F6D6) + Be32(0x00010000) + Be32(0x0000D32D) +
                  std::string(48, '\0') + Be32(0);
  unsigned long v = 1;
  for (int i = 0; i < 100; ++i, v = v * 1103515245UL + 12345UL) p += static_cast<char>((v >> 16) & 0xff);
  p += std::string(length - p.size(), '\x11');
  return Chunk("iCCP", std::string("ICC profile\0\0", 13) + Deflated(p));
}

std::string Repeated(const std::string& chunk, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += chunk;
  return all;
}

std::string BadCrc(std::string chunk) {
  chunk.back() = static_cast<char>(chunk.back() ^ 1);
  return chunk;
}

std::string Made(const std::string& kind) {
  if (kind == "ztxt_4000000") return OnePixel(Ztxt(4000000));
  if (kind == "profile_8000000") return OnePixel(Iccp(8000000), true);
  if (kind == "pixels_1x1") return OnePixel("");
  if (kind == "noise_4k") return Noise(4000);
  if (kind == "noise_8k") return Noise(8000);
  if (kind == "ztxt_10_of_7990000") return OnePixel(Repeated(Ztxt(7990000), 10));
  if (kind == "crc_10000") return OnePixel(Repeated(BadCrc(Chunk("prIv", "")), 10000));
  if (kind == "profiles_10_of_8000000") return OnePixel(Repeated(Iccp(8000000), 10), true);
  return "";
}

// The display and the image factory, and standard error sent away.
class CPictureLoad {
 public:
  CPictureLoad() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE);
    Gfx::SetGfxFactory(new CGfxFactorySDL);
    fflush(stderr);
    mySaved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
  }
  ~CPictureLoad() {
    fflush(stderr);
    dup2(mySaved, 2);
    close(mySaved);
    Gfx::DeleteGfxFactory();
    SDL_Quit();
  }

 private:
  int mySaved = -1;
};

void BM_PngLoad(benchmark::State& state, const char* kind) {
  const std::string bytes = Made(kind);
  const std::string name = "/tmp/vorn_bench_png_" + std::to_string(getpid()) + "_" + kind + ".png";
  std::ofstream(name.c_str(), std::ios::binary) << bytes;
  CPictureLoad load;
  bool loaded = false;
  for (auto _ : state) {
    IPixel* image = Gfx::LoadImage(name, COLOR_KEY);
    loaded = !image->IsNullBuffer();
    Gfx::FreeImage(image);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.counters["loaded"] = loaded ? 1 : 0;
  std::remove(name.c_str());
}

// The dearest that pass, at the bound.
BENCHMARK_CAPTURE(BM_PngLoad, ztxt_4000000, "ztxt_4000000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngLoad, profile_8000000, "profile_8000000")->Unit(benchmark::kMillisecond);
// Real files of their pixels and of their size.
BENCHMARK_CAPTURE(BM_PngLoad, pixels_1x1, "pixels_1x1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngLoad, noise_4k, "noise_4k")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngLoad, noise_8k, "noise_8k")->Unit(benchmark::kMillisecond);
// What the check let through before: compressed text and profiles past the
// bound, and chunks whose CRC fails.
BENCHMARK_CAPTURE(BM_PngLoad, ztxt_10_of_7990000, "ztxt_10_of_7990000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngLoad, profiles_10_of_8000000, "profiles_10_of_8000000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PngLoad, crc_10000, "crc_10000")->Unit(benchmark::kMillisecond);

}  // namespace
