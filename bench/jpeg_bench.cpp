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

void LoadPicture(benchmark::State& state, const std::string& bytes, const char* extension) {
  for (auto _ : state) {
    if (!vorn::MayDecodePicture("bench.jpg", bytes, extension)) {
      state.SkipWithError("the check refused it");
      break;
    }
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    benchmark::DoNotOptimize(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// The dearest that passes now: 97 refinements (98 are refused).
void BM_JpegDearestPassing(benchmark::State& state) {
  static const std::string bytes = Refinements(97);
  LoadPicture(state, bytes, "jpg");
}
BENCHMARK(BM_JpegDearestPassing)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the check let through before: 500 scans, here refinements.
void BM_JpegDearestPassingBefore(benchmark::State& state) {
  static const std::string bytes = Refinements(499);
  for (auto _ : state) {
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    benchmark::DoNotOptimize(surface);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_JpegDearestPassingBefore)->Unit(benchmark::kMillisecond)->Iterations(1);

// A real progressive CMYK file of the same pixels, by libjpeg's encoder.
void BM_JpegRealOfItsPixels(benchmark::State& state) {
  static const std::string bytes = [] {
    RealJpegOptions o;
    o.parts = 4;
    o.progressive = true;
    return RealJpeg(8000, 8000, o);
  }();
  LoadPicture(state, bytes, "jpg");
}
BENCHMARK(BM_JpegRealOfItsPixels)->Unit(benchmark::kMillisecond)->Iterations(1);

// A real progressive file of about the dearest one's bytes.
void BM_JpegRealOfItsSize(benchmark::State& state) {
  static const std::string bytes = [] {
    RealJpegOptions o;
    o.parts = 4;
    o.progressive = true;
    return RealJpeg(64, 48, o);
  }();
  LoadPicture(state, bytes, "jpg");
}
BENCHMARK(BM_JpegRealOfItsSize)->Unit(benchmark::kMillisecond);

}  // namespace
