// Loading the dearest JPEG the picture check lets through, beside a real
// progressive file of its pixels and a real file of its size, through the
// check and SDL_image, as the engine's picture load does. Each load is one
// iteration: the largest take seconds.

#include <benchmark/benchmark.h>

#include <SDL/SDL_image.h>

#include <string>
#include <vector>

#include "gfx/pictureformats/jpegfiles.h"
#include "vorn/gfx/sdl/pictureformats/picturecheck.h"

namespace {

using namespace vorn::testing::pictures;

// An 8000 x 8000 CMYK progressive file: a DC scan, then AC refinements of
// the full band over the parts in turn.
std::string Refinements(int count) {
  std::vector<JpegScan> scans = {{{0, 1, 2, 3}, 0, 0, 0, 0, JpegScan::NO_DATA}};
  for (int i = 0; i < count; ++i) scans.push_back(AcRefine(i % 4));
  return JpegFile(8000, 8000, CMYK, 0xC2, scans);
}

void Decode(benchmark::State& state, const std::string& bytes) {
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  benchmark::DoNotOptimize(surface);
  if (surface == nullptr) state.SkipWithError("SDL_image did not load it");
  else SDL_FreeSurface(surface);
}

void LoadPicture(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    if (!vorn::MayDecodePicture("bench.jpg", bytes, "jpg")) {
      state.SkipWithError("the check refused it");
      break;
    }
    Decode(state, bytes);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// The dearest that passes now: 39 refinements (40 are refused).
void BM_JpegDearestPassing(benchmark::State& state) {
  static const std::string bytes = Refinements(39);
  LoadPicture(state, bytes);
}
BENCHMARK(BM_JpegDearestPassing)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the check let through before, at most 500 scans: 499 refinements
// after the DC scan. Loaded without the check, which refuses it now.
void BM_JpegDearestPassingBefore(benchmark::State& state) {
  static const std::string bytes = Refinements(499);
  for (auto _ : state) Decode(state, bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_JpegDearestPassingBefore)->Unit(benchmark::kMillisecond)->Iterations(1);

// A real progressive CMYK file of the same pixels by libjpeg's encoder, of
// gradients (1.4 MB, as Pillow writes such a picture) and of textured
// shades (92 MB).
void BM_JpegRealOfItsPixels(benchmark::State& state) {
  static const std::string bytes = [] {
    RealJpegOptions o;
    o.parts = 4;
    o.progressive = true;
    o.smooth = true;
    return RealJpeg(8000, 8000, o);
  }();
  LoadPicture(state, bytes);
}
BENCHMARK(BM_JpegRealOfItsPixels)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_JpegRealOfItsPixelsTextured(benchmark::State& state) {
  static const std::string bytes = [] {
    RealJpegOptions o;
    o.parts = 4;
    o.progressive = true;
    return RealJpeg(8000, 8000, o);
  }();
  LoadPicture(state, bytes);
}
BENCHMARK(BM_JpegRealOfItsPixelsTextured)->Unit(benchmark::kMillisecond)->Iterations(1);

// A real progressive file of about the dearest one's bytes.
void BM_JpegRealOfItsSize(benchmark::State& state) {
  static const std::string bytes = [] {
    RealJpegOptions o;
    o.parts = 4;
    o.progressive = true;
    return RealJpeg(56, 46, o);
  }();
  LoadPicture(state, bytes);
}
BENCHMARK(BM_JpegRealOfItsSize)->Unit(benchmark::kMillisecond);

}  // namespace
