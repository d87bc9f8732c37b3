// What Vorbis setup headers cost through the engine's check and SDL_mixer
// on the game's device (22050 Hz stereo, 1024-sample chunks, SDL's disk
// driver writing to /dev/null as fast as it can): an effect load (the
// check, then libvorbisfile decoding every link with the decode tables of
// each link's books built first) and a music start (the check, the load,
// and the audio callback that builds the first link's tables and decodes
// its first samples). The files: a real second of 44.1 kHz stereo with
// 222 books of 65536 entries added (refused now), the dearest setup the
// check passes (a real second with books up to the entries and values a
// setup header may hold, in books of the most entries a book may have, and
// residues up to the map it may hold), 8 such links padded to the size
// that lets a file hold them, each beside a real file of its size, and
// libvorbisenc's largest setup header (6 channels at quality 0.9).

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/audio/soundformats/vorbissetupfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.h"

namespace {

const int RATE = 22050;
const int CHUNK = 1024;

std::string Dearest(const std::string& tone, int serial = 1) {
  return vorn::testing::OggWithSetupOf(tone, 65536, 262144, 32768, serial);
}

const std::string& RealSecond() {
  static const std::string bytes = vorn::testing::MakeOggVorbis(44100, 2, 44100);
  return bytes;
}

const std::string& LargeBooks() {
  static const std::string bytes = vorn::testing::OggWith222LargeBooks();
  return bytes;
}

const std::string& DearestSetup() {
  static const std::string bytes = Dearest(RealSecond());
  return bytes;
}

// 8 links of a tenth of a second each at the dearest setup, padded to
// 8 x 8192 bytes.
const std::string& DearestChain() {
  static const std::string bytes = [] {
    const std::string tone = vorn::testing::MakeOggVorbis(44100, 2, 4410);
    std::string out;
    for (int link = 1; link <= 8; ++link) out += Dearest(tone, link);
    return out + std::string(8 * 8192 - out.size(), '\0');
  }();
  return bytes;
}

const std::string& Largest() {
  static const std::string bytes = vorn::testing::MakeOggVorbisAt(44100, 6, 0.9f, 44100);
  return bytes;
}

// A real tone of 44.1 kHz stereo of about the same bytes.
std::string RealOfSize(size_t size) {
  std::string tone = RealSecond();
  int frames = 44100;
  for (int pass = 0; pass < 3; ++pass) {
    const double scale = static_cast<double>(size) / static_cast<double>(tone.size());
    frames = static_cast<int>(static_cast<double>(frames) * scale);
    tone = vorn::testing::MakeOggVorbis(44100, 2, frames);
  }
  return tone;
}

const std::string& RealOfDearestSize() {
  static const std::string bytes = RealOfSize(DearestSetup().size());
  return bytes;
}

const std::string& RealOfChainSize() {
  static const std::string bytes = RealOfSize(DearestChain().size());
  return bytes;
}

const std::string& RealOfLargeBooksSize() {
  static const std::string bytes = RealOfSize(LargeBooks().size());
  return bytes;
}

using Clock = std::chrono::steady_clock;
std::atomic<int> theCallbacks{0};

void PostMix(void*, Uint8*, int) { ++theCallbacks; }

// SDL's disk driver into /dev/null without a pause: each callback takes
// what it costs.
class CDiskAudio {
 public:
  CDiskAudio() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    myOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(RATE, AUDIO_S16LSB, 2, CHUNK) == 0;
    if (myOpen) Mix_SetPostMix(PostMix, nullptr);
  }
  ~CDiskAudio() {
    if (myOpen) {
      Mix_SetPostMix(nullptr, nullptr);
      Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool Open() const { return myOpen; }

 private:
  bool myOpen = false;
};

void Effect(benchmark::State& state, const std::string& bytes) {
  CDiskAudio audio;
  if (!audio.Open()) {
    state.SkipWithError("no audio device");
    return;
  }
  bool refused = false;
  for (auto _ : state) {
    refused = !vorn::CheckSoundBytes(bytes, vorn::CMixerDecoder::OGG_VORBIS, vorn::CMixerLoader::EFFECT).empty();
    if (refused) continue;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
      state.SkipWithError(Mix_GetError());
      break;
    }
    Mix_FreeChunk(chunk);
  }
  state.counters["refused"] = refused ? 1 : 0;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void Music(benchmark::State& state, const std::string& bytes) {
  CDiskAudio audio;
  if (!audio.Open()) {
    state.SkipWithError("no audio device");
    return;
  }
  bool refused = false;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    refused = !vorn::CheckSoundBytes(bytes, vorn::CMixerDecoder::OGG_VORBIS, vorn::CMixerLoader::MUSIC).empty();
    if (refused) {
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
      continue;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_OGG, 0);
    if (music == nullptr || Mix_PlayMusic(music, 0) < 0) {
      state.SkipWithError(Mix_GetError());
      if (music != nullptr) Mix_FreeMusic(music);
      SDL_RWclose(stream);
      break;
    }
    // Mix_PlayMusic holds the mixer: the next whole callback decodes.
    const int until = theCallbacks.load() + 2;
    while (theCallbacks.load() < until) std::this_thread::yield();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    SDL_RWclose(stream);
  }
  state.counters["refused"] = refused ? 1 : 0;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_VorbisEffectLargeBooks(benchmark::State& state) { Effect(state, LargeBooks()); }
BENCHMARK(BM_VorbisEffectLargeBooks)->Unit(benchmark::kMillisecond);
void BM_VorbisEffectRealOfLargeBooksSize(benchmark::State& state) { Effect(state, RealOfLargeBooksSize()); }
BENCHMARK(BM_VorbisEffectRealOfLargeBooksSize)->Unit(benchmark::kMillisecond);
void BM_VorbisEffectDearestSetup(benchmark::State& state) { Effect(state, DearestSetup()); }
BENCHMARK(BM_VorbisEffectDearestSetup)->Unit(benchmark::kMillisecond);
void BM_VorbisEffectRealOfDearestSize(benchmark::State& state) { Effect(state, RealOfDearestSize()); }
BENCHMARK(BM_VorbisEffectRealOfDearestSize)->Unit(benchmark::kMillisecond);
void BM_VorbisEffectDearestChain(benchmark::State& state) { Effect(state, DearestChain()); }
BENCHMARK(BM_VorbisEffectDearestChain)->Unit(benchmark::kMillisecond);
void BM_VorbisEffectRealOfChainSize(benchmark::State& state) { Effect(state, RealOfChainSize()); }
BENCHMARK(BM_VorbisEffectRealOfChainSize)->Unit(benchmark::kMillisecond);
void BM_VorbisEffectLargestEncoderSetup(benchmark::State& state) { Effect(state, Largest()); }
BENCHMARK(BM_VorbisEffectLargestEncoderSetup)->Unit(benchmark::kMillisecond);

void BM_VorbisMusicLargeBooks(benchmark::State& state) { Music(state, LargeBooks()); }
BENCHMARK(BM_VorbisMusicLargeBooks)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_VorbisMusicDearestSetup(benchmark::State& state) { Music(state, DearestSetup()); }
BENCHMARK(BM_VorbisMusicDearestSetup)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_VorbisMusicRealOfDearestSize(benchmark::State& state) { Music(state, RealOfDearestSize()); }
BENCHMARK(BM_VorbisMusicRealOfDearestSize)->Unit(benchmark::kMillisecond)->UseManualTime();
void BM_VorbisMusicLargestEncoderSetup(benchmark::State& state) { Music(state, Largest()); }
BENCHMARK(BM_VorbisMusicLargestEncoderSetup)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
