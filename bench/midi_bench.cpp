// What the dearest MIDI files the check passes cost: the check's own time,
// and in SDL_mixer with FluidSynth (the shipped soundfont, the game's
// device of 22050 Hz and 1024-sample chunks, SDL's disk driver writing to
// /dev/null as fast as it can) the time from the game's copy of the bytes
// through the load to the end of the audio callback that parses the file
// and plays its first instant, with the peak of resident memory over it
// (counter peak_MiB: VmHWM reset through /proc/self/clear_refs, the game's
// copy, SDL_mixer's, FluidSynth's and its synthesizer with the soundfont
// among it) and the longest of the next 200 callbacks (longest_ms). The
// files: the most events, the most data FluidSynth copies with the most
// events, one system exclusive event of the largest file, and the most the
// check lets fall due at every instant until the events run out.

#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <thread>

#include "tests/audio/soundformats/midifiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"

namespace {

using vorn::testing::MidiBE;
using vorn::testing::MidiHeader;
using vorn::testing::MidiTrack;

const int RATE = 22050;
const int CHUNK = 1024;
const int CALLBACKS_AFTER = 200;

const std::string& MostEvents() {
  static const std::string bytes = vorn::testing::MidiManyEvents(static_cast<uint32_t>(vorn::MIDI_MAX_EVENTS));
  return bytes;
}

const std::string& MostData() {
  static const std::string bytes = vorn::testing::MidiDataFile(static_cast<uint32_t>(vorn::MIDI_MAX_EVENTS),
                                                               static_cast<uint32_t>(vorn::MIDI_MAX_FILE_BYTES));
  return bytes;
}

const std::string& OneSysex() {
  static const std::string bytes = vorn::testing::MidiDataFile(2, static_cast<uint32_t>(vorn::MIDI_MAX_FILE_BYTES));
  return bytes;
}

// A track a channel and one of GM System On events: at every instant (2
// ticks apart, 10.4 ms at 96 ticks a beat and 120 beats a minute) each
// channel's work at its limit, the note-ons shared out to theirs, and the
// universal system exclusive events at theirs, until the events run out.
const std::string& BusiestInstants() {
  static const std::string bytes = [] {
    const uint64_t channels = 16;
    const uint64_t notes = vorn::MIDI_MAX_NOTES_AT_ONCE / channels;
    const uint64_t perInstant = channels * vorn::MIDI_MAX_CHANNEL_WORK_AT_ONCE + vorn::MIDI_MAX_UNIVERSAL_SYSEX_AT_ONCE;
    const uint64_t instants = (vorn::MIDI_MAX_EVENTS - 2 * (channels + 1)) / perInstant;
    std::string file = MidiHeader(1, static_cast<unsigned>(channels + 1));
    for (uint64_t c = 0; c < channels; ++c) {
      std::string body;
      for (uint64_t t = 0; t < instants; ++t) {
        for (uint64_t i = 0; i < vorn::MIDI_MAX_CHANNEL_WORK_AT_ONCE; ++i) {
          body += static_cast<char>(i == 0 && t > 0 ? 2 : 0);
          if (i < notes) {
            body += static_cast<char>(0x90 | c);
            body += static_cast<char>(24 + (t * 7 + c * 5 + i) % 84);
            body += '\x64';
          } else {
            body += static_cast<char>(0xb0 | c);
            body += '\x07';
            body += static_cast<char>(100 - (t + i) % 2);
          }
        }
      }
      file += MidiTrack(body + vorn::testing::MIDI_END_OF_TRACK);
    }
    std::string body;
    const std::string gmOn("\xf0\x05\x7e\x7f\x09\x01\xf7", 7);
    for (uint64_t t = 0; t < instants; ++t) {
      for (uint64_t i = 0; i < vorn::MIDI_MAX_UNIVERSAL_SYSEX_AT_ONCE; ++i) {
        body += static_cast<char>(i == 0 && t > 0 ? 2 : 0) + gmOn;
      }
    }
    return file + MidiTrack(body + vorn::testing::MIDI_END_OF_TRACK);
  }();
  return bytes;
}

void Check(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    const std::string refused = vorn::CheckMidiHeader(bytes);
    if (!refused.empty()) {
      state.SkipWithError(refused.c_str());
      break;
    }
    benchmark::DoNotOptimize(refused);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_CheckMidiMostEvents(benchmark::State& state) { Check(state, MostEvents()); }
BENCHMARK(BM_CheckMidiMostEvents)->Unit(benchmark::kMillisecond);
void BM_CheckMidiMostData(benchmark::State& state) { Check(state, MostData()); }
BENCHMARK(BM_CheckMidiMostData)->Unit(benchmark::kMillisecond);
void BM_CheckMidiOneSysex(benchmark::State& state) { Check(state, OneSysex()); }
BENCHMARK(BM_CheckMidiOneSysex)->Unit(benchmark::kMillisecond);
void BM_CheckMidiBusiestInstants(benchmark::State& state) { Check(state, BusiestInstants()); }
BENCHMARK(BM_CheckMidiBusiestInstants)->Unit(benchmark::kMillisecond);

// A field of /proc/self/status in KiB.
long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::string key = std::string(field) + ":";
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  }
  return -1;
}

// The peak of resident memory starts again from what is resident now, the
// heap's free pages handed back first (a load would take them again
// unseen).
bool ResetPeak() {
  malloc_trim(0);
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  out.flush();
  return static_cast<bool>(out);
}

using Clock = std::chrono::steady_clock;

// Counts the mixer's callbacks and keeps the longest since asked; SDL_mixer
// calls it at the end of each, after the music's share.
std::atomic<int> theCallbacks{0};
std::atomic<int64_t> theLastEnd{0};
std::atomic<int64_t> theLongest{0};

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void PostMix(void*, Uint8*, int) {
  const int64_t now = Now();
  const int64_t took = now - theLastEnd.exchange(now);
  if (took > theLongest.load()) theLongest = took;
  ++theCallbacks;
}

void WaitForCallbacks(int count) {
  const int until = theCallbacks.load() + count;
  while (theCallbacks.load() < until) std::this_thread::yield();
}

// SDL's disk driver into /dev/null without a pause: the audio thread runs
// whenever the mixer is free, so each callback takes what it costs.
class CDiskAudio {
 public:
  CDiskAudio() {
    Keep("SDL_AUDIODRIVER", "disk");
    Keep("SDL_DISKAUDIOFILE", "/dev/null");
    Keep("SDL_DISKAUDIODELAY", "0");
    myOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(RATE, AUDIO_S16LSB, 2, CHUNK) == 0;
    if (myOpen) Mix_SetPostMix(PostMix, nullptr);
  }
  ~CDiskAudio() {
    if (myOpen) {
      Mix_SetPostMix(nullptr, nullptr);
      Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (int i = 0; i < myKept; ++i) {
      if (myWas[i].empty()) {
        unsetenv(myNames[i]);
      } else {
        setenv(myNames[i], myWas[i].c_str(), 1);
      }
    }
  }
  bool Open() const { return myOpen; }

 private:
  void Keep(const char* name, const char* value) {
    const char* was = std::getenv(name);
    myNames[myKept] = name;
    myWas[myKept++] = was == nullptr ? "" : was;
    setenv(name, value, 1);
  }
  const char* myNames[3] = {};
  std::string myWas[3];
  int myKept = 0;
  bool myOpen = false;
};

void Play(benchmark::State& state, const std::string& bytes) {
  CDiskAudio audio;
  if (!audio.Open()) {
    state.SkipWithError("no audio device");
    return;
  }
  double peak = 0;
  double longest = 0;
  for (auto _ : state) {
    if (!ResetPeak()) {
      state.SkipWithError("cannot reset the peak of resident memory");
      break;
    }
    const long before = StatusKiB("VmRSS");
    const Clock::time_point start = Clock::now();
    // The game's own copy, read from the file.
    const std::string copy(bytes);
    SDL_RWops* stream = SDL_RWFromConstMem(copy.data(), static_cast<int>(copy.size()));
    Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_MID, 0);
    if (music == nullptr || Mix_PlayMusic(music, 0) < 0) {
      state.SkipWithError(Mix_GetError());
      if (music != nullptr) Mix_FreeMusic(music);
      SDL_RWclose(stream);
      break;
    }
    // Mix_PlayMusic holds the mixer: the next callback parses the file.
    WaitForCallbacks(1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    peak = static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
    theLongest = 0;
    WaitForCallbacks(CALLBACKS_AFTER);
    longest = static_cast<double>(theLongest.load()) / 1e6;
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    SDL_RWclose(stream);
  }
  state.counters["peak_MiB"] = peak;
  state.counters["longest_ms"] = longest;
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// SDL_mixer 1.2.12 keeps the buffer of every MIDI file it loads: a few
// iterations each.
void BM_PlayMidiMostEvents(benchmark::State& state) { Play(state, MostEvents()); }
BENCHMARK(BM_PlayMidiMostEvents)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
void BM_PlayMidiMostData(benchmark::State& state) { Play(state, MostData()); }
BENCHMARK(BM_PlayMidiMostData)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
void BM_PlayMidiOneSysex(benchmark::State& state) { Play(state, OneSysex()); }
BENCHMARK(BM_PlayMidiOneSysex)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
void BM_PlayMidiBusiestInstants(benchmark::State& state) { Play(state, BusiestInstants()); }
BENCHMARK(BM_PlayMidiBusiestInstants)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
