// The mixed sound itself, read back from the file SDL's disk driver writes.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"

namespace vorn {
namespace testing {
namespace {

class DiskOutputTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    UseFastDiskDriver();
  }

  // Plays the effect, waits until it has sounded and closes the device, so
  // that the output file is complete. Without a delay the disk driver mixes
  // faster than real time: the effect may be over before anyone looks, so
  // only the output tells that it played.
  std::vector<int16_t> PlayAndRecord(const std::string& parameters, const std::string& effect) {
    EXPECT_NE(StartAudio(parameters), nullptr);
    Run("Audio::PlayEffect( \"" + effect + "\" )");
    EXPECT_TRUE(WaitForSilence());
    StopAudio();
    return ReadSamples(dir.File("out.raw"));
  }
};

// Upward zero crossings per second of one channel of interleaved samples.
double MeasureFrequency(const std::vector<int16_t>& samples, size_t first, size_t frames, int stride,
                        int rate) {
  int crossings = 0;
  for (size_t i = 1; i < frames; ++i) {
    if (samples[(first + i - 1) * stride] < 0 && samples[(first + i) * stride] >= 0) ++crossings;
  }
  return static_cast<double>(crossings) * rate / static_cast<double>(frames);
}

double MeasureRms(const std::vector<int16_t>& samples, size_t first, size_t frames, int stride, int channel) {
  double sum = 0;
  for (size_t i = 0; i < frames; ++i) {
    const double s = samples[(first + i) * stride + channel];
    sum += s * s;
  }
  return std::sqrt(sum / static_cast<double>(frames));
}

size_t FirstSoundingFrame(const std::vector<int16_t>& samples, int stride) {
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) return i / stride;
  }
  return samples.size();
}

TEST_F(DiskOutputTest, EffectToneAppearsSampleExactOnABufferBoundaryAndThenSilence) {
  const int rate = 22050;
  const int frames = rate / 2;
  const CTone left{441.0, 12000.0};
  const CTone right{1102.5, 3000.0};
  WriteToneWav("tone.wav", rate, {left, right}, frames);

  const std::vector<int16_t> out = PlayAndRecord("", "tone.wav");
  ASSERT_TRUE(log.Contains("Using audiodriver: disk"));
  const size_t start = FirstSoundingFrame(out, 2);
  ASSERT_LT(start + frames, out.size() / 2) << "the tone is not in the output whole";

  // Channels start playing with the next mixing buffer of the chunk size.
  EXPECT_EQ(0u, start % 1024) << "starts at frame " << start;
  int wrong = 0;
  for (int i = 0; i < frames; ++i) {
    if (out[(start + i) * 2] != ToneSample(left, rate, i)) ++wrong;
    if (out[(start + i) * 2 + 1] != ToneSample(right, rate, i)) ++wrong;
  }
  EXPECT_EQ(0, wrong);
  for (size_t i = (start + frames) * 2; i < out.size(); ++i) ASSERT_EQ(0, out[i]) << "at sample " << i;

  EXPECT_NEAR(441.0, MeasureFrequency(out, start, frames, 2, rate), 3.0);
  EXPECT_NEAR(12000.0 / std::sqrt(2.0), MeasureRms(out, start, frames, 2, 0), 60.0);
  EXPECT_NEAR(3000.0 / std::sqrt(2.0), MeasureRms(out, start, frames, 2, 1), 15.0);
}

TEST_F(DiskOutputTest, StartupParametersShapeTheDeviceAndTheToneKeepsItsPitch) {
  const CTone tone{500.0, 10000.0};
  WriteToneWav("tone.wav", 22050, {tone, tone}, 22050 / 4);

  const std::vector<int16_t> out = PlayAndRecord(", 44100, \"s16lsb\", 1, 512", "tone.wav");
  ASSERT_TRUE(log.Contains("Audio device opened 1 times  with parameters frequency: 44100Hz, format: S16LSB, "
                           "channels: 1"));
  // Mono at 44100 Hz: a quarter second of tone is about 11025 frames.
  const size_t start = FirstSoundingFrame(out, 1);
  EXPECT_EQ(0u, start % 512) << "starts at frame " << start;
  size_t end = out.size();
  while (end > start && out[end - 1] == 0) --end;
  EXPECT_NEAR(11025.0, static_cast<double>(end - start), 8.0);
  const size_t frames = end - start;
  EXPECT_NEAR(500.0, MeasureFrequency(out, start, frames, 1, 44100), 5.0);
  EXPECT_NEAR(10000.0 / std::sqrt(2.0), MeasureRms(out, start, frames, 1, 0), 150.0);
}

TEST_F(DiskOutputTest, EffectVolumeScalesTheLevel) {
  const CTone tone{441.0, 16000.0};
  WriteToneWav("tone.wav", 22050, {tone, tone}, 2205);
  ASSERT_NE(StartAudio(), nullptr);
  task->SetEffectVolume(0.5f);
  Run("Audio::PlayEffect( \"tone.wav\" )");
  ASSERT_TRUE(WaitForSilence());
  StopAudio();
  const std::vector<int16_t> out = ReadSamples(dir.File("out.raw"));
  const size_t start = FirstSoundingFrame(out, 2);
  ASSERT_LT(start + 2205, out.size() / 2);
  // Volume 64 of 128 halves every sample.
  EXPECT_EQ(8000, out[start * 2]);
  EXPECT_NEAR(8000.0 / std::sqrt(2.0), MeasureRms(out, start, 2205, 2, 0), 40.0);
}

TEST_F(DiskOutputTest, EffectVolumeReachesEveryChannelItPlaysOn) {
  // One effect sounds only on the left, the other only on the right, so
  // each output side shows one effect's level however the two line up.
  const int rate = 22050;
  const int frames = rate / 10;
  const CTone left{441.0, 16000.0};
  const CTone right{1102.5, 12000.0};
  WriteToneWav("left.wav", rate, {left, {0, 0}}, frames);
  WriteToneWav("right.wav", rate, {{0, 0}, right}, frames);
  ASSERT_NE(StartAudio(), nullptr);
  task->SetEffectVolume(0.5f);
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    EXPECT_EQ(64, Mix_Volume(channel, -1)) << "channel " << channel;
  }
  // Both start in the same mixing pass, on two channels.
  SDL_LockAudio();
  Run("Audio::PlayEffect( \"left.wav\" )");
  Run("Audio::PlayEffect( \"right.wav\" )");
  EXPECT_EQ(2, Mix_Playing(-1));
  SDL_UnlockAudio();
  ASSERT_TRUE(WaitForSilence());
  StopAudio();

  const std::vector<int16_t> out = ReadSamples(dir.File("out.raw"));
  size_t leftStart = 0, rightStart = 0;
  while (2 * leftStart < out.size() && out[2 * leftStart] == 0) ++leftStart;
  while (2 * rightStart + 1 < out.size() && out[2 * rightStart + 1] == 0) ++rightStart;
  ASSERT_LT(leftStart + frames, out.size() / 2);
  EXPECT_EQ(leftStart, rightStart);
  // Volume 64 of 128 halves every sample of both (the mixer truncates).
  EXPECT_EQ(8000, out[2 * leftStart]);
  EXPECT_EQ(6000, out[2 * rightStart + 1]);
  int wrong = 0;
  for (int i = 0; i < frames; ++i) {
    if (out[2 * (leftStart + i)] != ToneSample(left, rate, i) * 64 / 128) ++wrong;
    if (out[2 * (rightStart + i) + 1] != ToneSample(right, rate, i) * 64 / 128) ++wrong;
  }
  EXPECT_EQ(0, wrong);
  EXPECT_NEAR(8000.0 / std::sqrt(2.0), MeasureRms(out, leftStart, frames, 2, 0), 40.0);
  EXPECT_NEAR(6000.0 / std::sqrt(2.0), MeasureRms(out, rightStart, frames, 2, 1), 30.0);
}

// The largest magnitude of the left channel over frames [first, first + count).
int Peak(const std::vector<int16_t>& samples, size_t first, size_t count) {
  int peak = 0;
  for (size_t i = first; i < first + count && 2 * i < samples.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(samples[2 * i])));
  }
  return peak;
}

TEST_F(DiskOutputTest, FirstMusicFadesInOverThreeSecondsAndTheNextStartsAtFullLevel) {
  const int rate = 22050;
  WriteToneWav("song.wav", rate, {{441, 10000}, {441, 10000}}, rate * 4);
  WriteToneWav("next.wav", rate, {{441, 10000}, {441, 10000}}, rate / 2);
  ASSERT_NE(StartAudio(), nullptr);
  Run("Audio::PlayMusic( \"song.wav\" )");
  for (int i = 0; i < 5000 && Mix_PlayingMusic(); ++i) SDL_Delay(1);
  Run("Audio::PlayMusic( \"next.wav\" )");
  for (int i = 0; i < 5000 && Mix_PlayingMusic(); ++i) SDL_Delay(1);
  StopAudio();
  const std::vector<int16_t> out = ReadSamples(dir.File("out.raw"));

  const size_t start = FirstSoundingFrame(out, 2);
  ASSERT_LT(start + rate * 4, out.size() / 2);
  const size_t tenth = rate / 10;
  // Rising through the fade, full from three seconds on.
  EXPECT_LT(Peak(out, start, tenth), 1000);
  const int atOne = Peak(out, start + rate, tenth);
  const int atTwo = Peak(out, start + 2 * rate, tenth);
  EXPECT_NEAR(10000.0 / 3, atOne, 800.0);
  EXPECT_NEAR(20000.0 / 3, atTwo, 800.0);
  EXPECT_EQ(10000, Peak(out, start + 3 * rate + tenth, tenth));

  // The second music sounds after the first without a fade.
  size_t second = start + rate * 4;
  while (second < out.size() / 2 && out[2 * second] == 0) ++second;
  ASSERT_LT(second + tenth, out.size() / 2);
  EXPECT_EQ(10000, out[2 * second]);
  EXPECT_EQ(10000, Peak(out, second, tenth));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
