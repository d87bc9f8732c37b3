// Loading an animated sprite file through the sprite factory, by the number
// of frames in its one animation: the time per frame (items_per_second) must
// stay about the same from row to row. Freed memory is kept in the process
// and one untimed load comes first, so that the rows measure the reading and
// not the operating system handing out fresh pages (which some virtual
// machines make cost more than the reading itself).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/csprite.h"

namespace {

using namespace vorn;

// An animated sprite file in the form the engine writes, with `frames`
// rectangle frames, in the temporary folder.
std::string WriteSpriteFile(int64_t frames) {
  const std::string name = "/tmp/vorn_bench_frames_" + std::to_string(getpid()) + "_" +
                           std::to_string(frames) + ".xml";
  std::ofstream out(name.c_str());
  out << "<Sprite type=\"sprite_animated\" >\n"
      << "  <ImageRect h=\"16\" w=\"16\" x=\"0\" y=\"0\" >\n  </ImageRect>\n"
      << "  <CurrentAnimation>\n    play\n  </CurrentAnimation>\n"
      << "  <Animation loop=\"1\" name=\"play\" >\n";
  for (int64_t i = 0; i < frames; ++i) {
    out << "    <Frame type=\"frame_rect\" >\n"
        << "      <Rect h=\"16\" w=\"16\" x=\"" << (i % 64) * 16 << "\" y=\"0\" >\n      </Rect>\n"
        << "      <FrameLength>\n        40\n      </FrameLength>\n"
        << "    </Frame>\n";
  }
  out << "  </Animation>\n</Sprite>\n";
  return name;
}

// Keeps freed memory in the process while it exists.
class CWarmHeap {
 public:
  CWarmHeap() {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
  }
  ~CWarmHeap() {
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
  }
};

void BM_SpriteFileFrames(benchmark::State& state) {
  const std::string file = WriteSpriteFile(state.range(0));
  CWarmHeap warm;
  delete CSpriteFactory::GetSingletonPtr()->LoadSprite(file);
  for (auto _ : state) {
    CSprite* sprite = CSpriteFactory::GetSingletonPtr()->LoadSprite(file);
    benchmark::DoNotOptimize(sprite);
    delete sprite;
  }
  std::remove(file.c_str());
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SpriteFileFrames)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

