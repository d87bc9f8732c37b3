// What a GIF costs through the engine's picture load (the check, then
// SDL_image), by the clear codes its LZW data holds: files that clear the
// table before every pixel (at code size 2 and at code size 0) and one
// whose single data block ends the file (SDL_image decodes that block over
// and over until the frame is full), beside the dearest GIF the check lets
// through (an uncompressed writer's layout at code size 2: a clear every
// two codes, as netpbm's pamtogif -nolzw writes a two-colour picture), a
// real file of its pixels and a real file of about its size, both written
// by Pillow.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/gfx/pictureformats/giffiles.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/ipixel.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"
#include "vorn/utils/logger/clogger.h"

namespace {

using namespace vorn;
namespace pictures = vorn::testing::pictures;

// The display and the image factory; the files in a folder of their own.
class CGifScene {
 public:
  CGifScene() : myFolder("/tmp/vorn_gif_bench_" + std::to_string(getpid())) {
    GetLogger()->RemoveListener(CLogListenerForConsole::GetInstance());
    GetLogger()->SetFileMinLevel(CLogger::LEVEL_ERROR + 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE);
    Gfx::SetGfxFactory(new CGfxFactorySDL);
    mkdir(myFolder.c_str(), 0755);
  }
  ~CGifScene() {
    Gfx::DeleteGfxFactory();
    SDL_Quit();
    std::system(("rm -rf '" + myFolder + "'").c_str());
  }
  std::string File(const std::string& name) const { return myFolder + "/" + name; }

 private:
  std::string myFolder;
};

CGifScene& Scene() {
  static CGifScene scene;
  return scene;
}

// The file made once by `make` (false when it cannot be made), by name.
template <class Make>
std::string Made(const std::string& name, Make make) {
  const std::string file = Scene().File(name);
  if (access(file.c_str(), F_OK) != 0 && !make(file)) return "";
  return file;
}

bool Write(const std::string& file, const std::string& bytes) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// Pillow writes into the current folder.
bool WritePillow(const std::string& file, unsigned w, unsigned h, unsigned colours) {
  char old[4096];
  if (getcwd(old, sizeof(old)) == nullptr || chdir(Scene().File("").c_str()) != 0) return false;
  const std::string name = file.substr(file.rfind('/') + 1);
  const bool made = pictures::WritePillowPicture(name, w, h, colours);
  return chdir(old) == 0 && made;
}

void Load(benchmark::State& state, const std::string& file) {
  if (file.empty()) {
    state.SkipWithError("the file could not be made (Pillow missing?)");
    return;
  }
  struct stat info;
  stat(file.c_str(), &info);
  bool loaded = false;
  for (auto _ : state) {
    IPixel* image = Gfx::LoadImage(file, COLOR_KEY);
    loaded = !image->IsNullBuffer();
    Gfx::FreeImage(image);
  }
  state.counters["bytes"] = static_cast<double>(info.st_size);
  state.counters["loaded"] = loaded ? 1 : 0;
}

// About 1 MB: 1,400,000 clears of 6 bits with their pixels.
void BM_GifClearEveryPixelCodeSize2(benchmark::State& state) {
  Load(state, Made("clears2.gif", [](const std::string& f) {
         return Write(f, pictures::GifClearEveryPixel(2, 1400, 1000));
       }));
}

// 250 KB: 1,000,000 clears of 2 bits with their pixels.
void BM_GifClearEveryPixelCodeSize0(benchmark::State& state) {
  Load(state, Made("clears0.gif", [](const std::string& f) {
         return Write(f, pictures::GifClearEveryPixel(0, 1000, 1000));
       }));
}

// 286 bytes: one block of clears and pixels, decoded for 1,000,000 pixels.
void BM_GifEndlessBlock(benchmark::State& state) {
  Load(state, Made("endless.gif", [](const std::string& f) {
         return Write(f, pictures::GifEndlessBlock(2, 1000, 1000));
       }));
}

// 565 KB, 1000 x 1000: 499,999 clears, one every two codes (refused: more
// than one every 64 pixels and 4096).
void BM_GifUncompressedTwoColours(benchmark::State& state) {
  Load(state, Made("uncompressed2.gif", [](const std::string& f) {
         return Write(f, pictures::GifUncompressed(2, 2, 1000, 1000));
       }));
}

// 1000 x 1000 of 1,000,000 codes and 19,721 clears: one every 64 pixels
// and 4096 more.
void BM_GifDearestPassing(benchmark::State& state) {
  Load(state, Made("dearest.gif", [](const std::string& f) {
         return Write(f, pictures::GifClears(2, 1000000, 19721, 1000, 1000));
       }));
}

// 1000 x 1000 of two colours (Pillow writes code size 8).
void BM_GifRealOfItsPixels(benchmark::State& state) {
  Load(state, Made("pixels.gif", [](const std::string& f) { return WritePillow(f, 1000, 1000, 2); }));
}

// 640 x 640 of 256 colours: about 564 KB.
void BM_GifRealOfItsSize(benchmark::State& state) {
  Load(state, Made("size.gif", [](const std::string& f) { return WritePillow(f, 640, 640, 256); }));
}

BENCHMARK(BM_GifClearEveryPixelCodeSize2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifClearEveryPixelCodeSize0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifEndlessBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifUncompressedTwoColours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifDearestPassing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifRealOfItsPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifRealOfItsSize)->Unit(benchmark::kMillisecond);

}  // namespace
