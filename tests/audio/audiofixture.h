#ifndef VORN_TESTS_AUDIO_AUDIOFIXTURE_H
#define VORN_TESTS_AUDIO_AUDIOFIXTURE_H

// Helpers for the audio tests: test tones written as WAV files, and a
// fixture that starts the audio task under the name "Audio" through the
// basic console, in a scratch folder, with the log captured.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "support/tempdir.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/taskcore/ctaskmanager.h"
#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"

namespace vorn {
namespace testing {

// One channel of a test tone: a cosine, so its first sample is its peak.
struct CTone {
  double frequency;
  double amplitude;
};

inline int16_t ToneSample(const CTone& tone, int rate, int i) {
  const double pi = 3.14159265358979323846;
  return static_cast<int16_t>(std::lround(tone.amplitude * std::cos(2 * pi * tone.frequency * i / rate)));
}

inline void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out += static_cast<char>((value >> (8 * b)) & 0xff);
}

// A 16-bit PCM WAV file of frames sample frames, one tone per channel.
inline void WriteToneWav(const std::string& name, int rate, const std::vector<CTone>& channels,
                         int frames) {
  const uint32_t count = static_cast<uint32_t>(channels.size());
  const uint32_t dataBytes = static_cast<uint32_t>(frames) * count * 2;
  std::string out = "RIFF";
  PutLE(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, count, 2);
  PutLE(out, static_cast<uint32_t>(rate), 4);
  PutLE(out, static_cast<uint32_t>(rate) * count * 2, 4);
  PutLE(out, count * 2, 2);
  PutLE(out, 16, 2);
  out += "data";
  PutLE(out, dataBytes, 4);
  for (int i = 0; i < frames; ++i) {
    for (const CTone& tone : channels) PutLE(out, static_cast<uint16_t>(ToneSample(tone, rate, i)), 2);
  }
  WriteFile(name, out);
}

// Signed 16-bit little-endian samples of a raw file.
inline std::vector<int16_t> ReadSamples(const std::string& name) {
  const std::string bytes = ReadFile(name);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    const unsigned lo = static_cast<unsigned char>(bytes[2 * i]);
    const unsigned hi = static_cast<unsigned char>(bytes[2 * i + 1]);
    samples[i] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  return samples;
}

// Starts "audio" as "Audio" with the given start-up parameter text
// (e.g. ", 44100, \"s16lsb\"") and removes it again at the end.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The suite runs under the dummy driver unless a test asks for another.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Basic()->Execute("taskload( \"sdl_mixer\" )");
  }
  void TearDown() override { StopAudio(); }

  CAppConsole* Basic() { return CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace(); }

  CTaskSDLMixer* StartAudio(const std::string& parameters = "") {
    Basic()->Execute("starttask( \"audio\", \"Audio\", 10" + parameters + " )");
    task = dynamic_cast<CTaskSDLMixer*>(CTaskFactory::GetSingletonPtr()->FindTask("Audio"));
    return task;
  }

  void StopAudio() {
    if (task == nullptr) return;
    CTaskFactory::GetSingletonPtr()->StopTask("Audio");
    CTaskFactory::GetSingletonPtr()->DeleteDeadTasks();
    // The factory leaves its stop line open.
    *GetLogger() << std::endl;
    task = nullptr;
  }

  // The disk driver without its delay: the audio thread mixes as fast as
  // it can, into out.raw in the scratch folder.
  void UseFastDiskDriver() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", dir.File("out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  }

  // Runs a line as other code does: through the basic console.
  void Run(const std::string& line) { Basic()->Execute(line); }

  // Waits until no channel plays (at most two seconds); true when silent.
  static bool WaitForSilence() {
    for (int i = 0; i < 2000; ++i) {
      if (Mix_Playing(-1) == 0) return true;
      SDL_Delay(1);
    }
    return false;
  }

  CTempDir dir;
  CLogCapture log;
  CTaskSDLMixer* task = nullptr;
};

}  // namespace testing
}  // namespace vorn

#endif
