// What checking a FLAC file costs before it is handed to SDL_mixer: five
// minutes of 44.1 kHz 16-bit stereo, made in memory with libFLAC's encoder
// at its default level, checked as music (every frame decoded by libFLAC),
// beside what SDL_mixer's own music load of the same bytes costs.

#include <FLAC/stream_encoder.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vorn/tasks/task_sdlmixer/soundformats/flacheader.h"

namespace {

const int RATE = 44100;
const int SECONDS = 300;

// Two tones a channel and a little noise, so that it packs about as
// tightly as recorded music.
const std::string& FiveMinutes() {
  static const std::string bytes = [] {
    FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(encoder, 2);
    FLAC__stream_encoder_set_bits_per_sample(encoder, 16);
    FLAC__stream_encoder_set_sample_rate(encoder, RATE);
    FLAC__stream_encoder_set_total_samples_estimate(encoder, static_cast<FLAC__uint64>(RATE) * SECONDS);
    std::string out;
    auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, unsigned, unsigned,
                    void* data) {
      static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), bytes);
      return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
    };
    if (FLAC__stream_encoder_init_stream(encoder, write, nullptr, nullptr, nullptr, &out) !=
        FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
      std::abort();
    }
    const double pi = 3.14159265358979323846;
    std::vector<FLAC__int32> second(2 * RATE);
    uint32_t noise = 1;
    for (int s = 0; s < SECONDS; ++s) {
      for (int i = 0; i < RATE; ++i) {
        const double t = (static_cast<double>(s) * RATE + i) / RATE;
        noise = noise * 1103515245u + 12345u;
        const int hiss = static_cast<int>((noise >> 16) & 1023) - 512;
        const double left = 8000 * std::sin(2 * pi * 440 * t) + 3000 * std::sin(2 * pi * 660.3 * t);
        second[2 * i] = static_cast<FLAC__int32>(left) + hiss;
        second[2 * i + 1] = static_cast<FLAC__int32>(7000 * std::sin(2 * pi * 330 * t)) + hiss;
      }
      FLAC__stream_encoder_process_interleaved(encoder, second.data(), RATE);
    }
    FLAC__stream_encoder_finish(encoder);
    FLAC__stream_encoder_delete(encoder);
    return out;
  }();
  return bytes;
}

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
