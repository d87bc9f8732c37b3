// Loading the dearest JPEG TIFF the picture check lets through, beside a
// real JPEG TIFF of its pixels and one of its size, through the check and
// SDL_image.

#include <benchmark/benchmark.h>

#include <SDL/SDL_image.h>

#include <string>
#include <vector>

#include "gfx/pictureformats/jpegfiles.h"
#include "vorn/gfx/sdl/pictureformats/picturecheck.h"

namespace {

using namespace vorn::testing::pictures;

void LoadTiff(benchmark::State& state, const std::string& bytes, bool check) {
  for (auto _ : state) {
    if (check && !vorn::MayDecodePicture("bench.tif", bytes, "tif")) {
      state.SkipWithError("the check refused it");
      break;
    }
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    benchmark::DoNotOptimize(surface);
    if (surface == nullptr) state.SkipWithError("SDL_image did not load it");
    else SDL_FreeSurface(surface);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// 8000 x 8000 gray in 4 strips of 2000 rows, each its own JPEG of a DC scan
// and `refinements` AC refinements.
std::string OwnStrips(int refinements) {
  std::vector<JpegScan> scans = {{{0}, 0, 0, 0, 0, JpegScan::NO_DATA}};
  for (int i = 0; i < refinements; ++i) scans.push_back(AcRefine(0));
  const std::string jpeg = JpegFile(8000, 2000, GRAY, 0xC2, scans);
  std::vector<std::string> own;
  for (int i = 0; i < 4; ++i) own.push_back(jpeg.substr(0, 2) + JpegSegment(0xFE, std::to_string(i)) + jpeg.substr(2));
  return JpegTiff(8000, 8000, 1, 2000, 0, own, 4);
}

// The dearest that passes now: 4 strips of 10 refinements each (11 are refused).
void BM_TiffJpegDearestPassing(benchmark::State& state) {
  static const std::string bytes = OwnStrips(10);
  LoadTiff(state, bytes, true);
}
BENCHMARK(BM_TiffJpegDearestPassing)->Unit(benchmark::kMillisecond)->Iterations(1);

// What passed before: 4 strips naming one JPEG of 99 scans. Loaded without
// the check, which refuses it now.
void BM_TiffJpegDearestPassingBefore(benchmark::State& state) {
  static const std::string bytes = [] {
    std::vector<JpegScan> scans = {DcFirst({0})};
    for (int i = 0; i < 98; ++i) scans.push_back(AcRefine(0));
    return JpegTiff(8000, 8000, 1, 2000, 0, {JpegFile(8000, 2000, GRAY, 0xC2, scans)}, 4);
  }();
  LoadTiff(state, bytes, false);
}
BENCHMARK(BM_TiffJpegDearestPassingBefore)->Unit(benchmark::kMillisecond)->Iterations(1);

// A real gray JPEG TIFF of the same pixels (gradients, strips of 8 rows),
// by libtiff.
void BM_TiffJpegRealOfItsPixels(benchmark::State& state) {
  static const std::string bytes =
      RealJpegTiff("/tmp/vorn_bench_real.tif", 8000, 8000, 8, 0, false, 1, true);
  LoadTiff(state, bytes, true);
}
BENCHMARK(BM_TiffJpegRealOfItsPixels)->Unit(benchmark::kMillisecond)->Iterations(1);

// A real gray JPEG TIFF of about the dearest one's bytes.
void BM_TiffJpegRealOfItsSize(benchmark::State& state) {
  static const std::string bytes = RealJpegTiff("/tmp/vorn_bench_small.tif", 64, 48, 16, 0, false, 1);
  LoadTiff(state, bytes, true);
}
BENCHMARK(BM_TiffJpegRealOfItsSize)->Unit(benchmark::kMillisecond);

}  // namespace
