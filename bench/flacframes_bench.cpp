// What checking a FLAC file costs before it is handed to SDL_mixer: five
// minutes of 44.1 kHz 16-bit stereo, made in memory with libFLAC's encoder
// at its default level, checked as music (every frame decoded by libFLAC),
// beside what SDL_mixer's own music load of the same bytes costs; a file
// of 20000 false frame starts (which libFLAC searches past, each costing
// the rest of the file) beside music of its size; and music of 60000
// silent frames of 65535 samples (cheap to store, dear to decode: read by
// the check, and decoded every sample as the check once did) and of FIXED
// frames whose residual holds no bits (decoded to the limit, then refused)
// beside music of their size.

#include <FLAC/stream_encoder.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/audio/soundformats/codecfiles.h"
#include "tests/audio/soundformats/flacconstantfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacheader.h"

namespace {

const int RATE = 44100;
const int SECONDS = 300;

// Two tones a channel and a little noise, so that it packs about as
// tightly as recorded music: the first `samples` of it.
std::string Music(int samples) {
  FLAC__StreamEncoder* encoder = vorn::testing::NewFlacEncoder(RATE, 2, 16, static_cast<uint64_t>(samples));
  std::string out;
  vorn::testing::StartFlacEncoder(encoder, out);
  const double pi = 3.14159265358979323846;
  std::vector<FLAC__int32> second(2 * RATE);
  uint32_t noise = 1;
  for (int s = 0; s * RATE < samples; ++s) {
    const int count = samples - s * RATE < RATE ? samples - s * RATE : RATE;
    for (int i = 0; i < count; ++i) {
      const double t = (static_cast<double>(s) * RATE + i) / RATE;
      noise = noise * 1103515245u + 12345u;
      const int hiss = static_cast<int>((noise >> 16) & 1023) - 512;
      const double left = 8000 * std::sin(2 * pi * 440 * t) + 3000 * std::sin(2 * pi * 660.3 * t);
      second[2 * i] = static_cast<FLAC__int32>(left) + hiss;
      second[2 * i + 1] = static_cast<FLAC__int32>(7000 * std::sin(2 * pi * 330 * t)) + hiss;
    }
    FLAC__stream_encoder_process_interleaved(encoder, second.data(), static_cast<unsigned>(count));
  }
  FLAC__stream_encoder_finish(encoder);
  FLAC__stream_encoder_delete(encoder);
  return out;
}

const std::string& FiveMinutes() {
  static const std::string bytes = Music(RATE * SECONDS);
  return bytes;
}

// 20000 false frame starts after a short tone: about 180 KB.
const std::string& FalseStarts() {
  static const std::string bytes = vorn::testing::MakeFlacResyncFile(20000);
  return bytes;
}

// Music of the same size, as near as whole samples come.
const std::string& MusicOfFalseStartsSize() {
  static const std::string bytes = [] {
    const double perSample = static_cast<double>(FiveMinutes().size()) / (RATE * SECONDS);
    return Music(static_cast<int>(static_cast<double>(FalseStarts().size()) / perSample));
  }();
  return bytes;
}

// 60000 frames of 65535 samples of silence: about 1.1 MB.
const std::string& ConstantMusic() {
  static const std::string bytes = vorn::testing::FlacMusicOfFrames(
      60000, 65535, [](uint64_t sample, uint32_t size) { return vorn::testing::ConstantFlacFrame(sample, size); });
  return bytes;
}

// As many frames whose FIXED subframes' residual holds no bits.
const std::string& SilentFixedMusic() {
  static const std::string bytes = vorn::testing::FlacMusicOfFrames(60000, 65535, vorn::testing::SilentFixedFlacFrame);
  return bytes;
}

const std::string& MusicOfConstantSize() {
  static const std::string bytes = [] {
    const double perSample = static_cast<double>(FiveMinutes().size()) / (RATE * SECONDS);
    return Music(static_cast<int>(static_cast<double>(ConstantMusic().size()) / perSample));
  }();
  return bytes;
}

void Check(benchmark::State& state, const std::string& bytes, bool refused) {
  for (auto _ : state) {
    const std::string line = vorn::CheckFlacHeader(bytes, RATE, true);
    if (line.empty() == refused) {
      state.SkipWithError(refused ? "not refused" : line.c_str());
      break;
    }
    benchmark::DoNotOptimize(line);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_CheckFlacFalseStarts(benchmark::State& state) { Check(state, FalseStarts(), true); }
BENCHMARK(BM_CheckFlacFalseStarts)->Unit(benchmark::kMillisecond);

void BM_CheckFlacMusicOfFalseStartsSize(benchmark::State& state) { Check(state, MusicOfFalseStartsSize(), false); }
BENCHMARK(BM_CheckFlacMusicOfFalseStartsSize)->Unit(benchmark::kMillisecond);

void BM_CheckFlacConstantMusic(benchmark::State& state) { Check(state, ConstantMusic(), false); }
BENCHMARK(BM_CheckFlacConstantMusic)->Unit(benchmark::kMillisecond);

void BM_CheckFlacConstantMusicDecodingEverySample(benchmark::State& state) {
  const std::string& bytes = ConstantMusic();
  for (auto _ : state) benchmark::DoNotOptimize(vorn::CheckFlacMusicDecodingEverySample(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CheckFlacConstantMusicDecodingEverySample)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CheckFlacSilentFixedMusic(benchmark::State& state) { Check(state, SilentFixedMusic(), true); }
BENCHMARK(BM_CheckFlacSilentFixedMusic)->Unit(benchmark::kMillisecond);

void BM_CheckFlacMusicOfConstantSize(benchmark::State& state) { Check(state, MusicOfConstantSize(), false); }
BENCHMARK(BM_CheckFlacMusicOfConstantSize)->Unit(benchmark::kMillisecond);

void BM_CheckFlacMusic(benchmark::State& state) {
  const std::string& bytes = FiveMinutes();
  for (auto _ : state) {
    const std::string refused = vorn::CheckFlacHeader(bytes, RATE, true);
    if (!refused.empty()) {
      state.SkipWithError(refused.c_str());
      break;
    }
    benchmark::DoNotOptimize(refused);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_CheckFlacMusic)->Unit(benchmark::kMillisecond);

// SDL_mixer reads the metadata only; it decodes while the music plays.
void BM_LoadFlacMusicInSdlMixer(benchmark::State& state) {
  const std::string& bytes = FiveMinutes();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_AUDIO) < 0 || Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 1024) < 0) {
    state.SkipWithError("no audio device");
    return;
  }
  for (auto _ : state) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_FLAC, 0);
    // The music reads the stream until it is freed.
    if (music != nullptr) Mix_FreeMusic(music);
    SDL_RWclose(stream);
    if (music == nullptr) {
      state.SkipWithError(Mix_GetError());
      break;
    }
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_LoadFlacMusicInSdlMixer)->Unit(benchmark::kMillisecond);

}  // namespace
