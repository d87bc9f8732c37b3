// Two audio tasks share SDL_mixer's one device: a second one opened with
// other channels reopens it, and the first to end closes it under the other.
// The other then goes on and ends without touching the closed mixer.
// Device rates so low that one chunk lasts minutes are raised.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "audio/audiofixture.h"

namespace vorn {
namespace testing {
namespace {

TEST_F(AudioTest, TheAudioTaskLeftWhenTheOtherClosedTheDeviceGoesOnAndEnds) {
  WriteToneWav("e.wav", 22050, {{440, 1000}}, 2205);
  for (const char* first : {"Audio", "Second"}) {
    Run("starttask( \"audio\", \"Audio\", 10, 22050, \"S16LSB\", 1 )");
    Run("starttask( \"audio\", \"Second\", 10, 22050, \"S16LSB\", 2 )");
    CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
    CTask* audio = factory->FindTask("Audio");
    CTask* second = factory->FindTask("Second");
    ASSERT_NE(nullptr, audio);
    ASSERT_NE(nullptr, second);
    CTask* other = std::string(first) == "Audio" ? second : audio;
    Run("Audio::PlayEffect( \"e.wav\" )");
    Run("Second::PlayEffect( \"e.wav\" )");
    factory->StopTask(first);
    EXPECT_EQ(0, Mix_QuerySpec(nullptr, nullptr, nullptr)) << first;
    // The one left plays nothing (no device), pauses, resumes, updates and ends.
    Run(other->GetName() + "::PlayEffect( \"e.wav\" )");
    CTaskManager* manager = CTaskManager::GetSingletonPtr();
    manager->PauseTask(other);
    manager->ResumeTask(other);
    other->Update();
    factory->StopTask(other->GetName());
    EXPECT_TRUE(audio->IsDead());
    EXPECT_TRUE(second->IsDead());
    factory->DeleteDeadTasks();
    *GetLogger() << std::endl;
  }
}

// SDL's dummy driver waits a chunk's time between chunks, and closing the
// device waits for that wait: at 2 Hz, 1024 samples take eight minutes.
TEST_F(AudioTest, RatesBelowTheLowestAreRaisedSoThatClosingDoesNotHang) {
  for (int frequency : {2, 7999}) {
    ASSERT_NE(nullptr, StartAudio(", " + std::to_string(frequency) + ", \"S16LSB\", 2, 1024"));
    int opened = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(0, Mix_QuerySpec(&opened, &format, &channels));
    EXPECT_EQ(AUDIO_MIN_FREQUENCY, opened) << frequency;
    EXPECT_TRUE(log.Contains("Audio frequency " + std::to_string(frequency) + " Hz is below " +
                        std::to_string(AUDIO_MIN_FREQUENCY) + " Hz: the device is opened at " +
                        std::to_string(AUDIO_MIN_FREQUENCY) + " Hz"))
        << frequency;
    const auto start = std::chrono::steady_clock::now();
    StopAudio();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << frequency;
  }
}

TEST_F(AudioTest, RatesAboveTheHighestAreLoweredSoThatClosingDoesNotHang) {
  for (int frequency : {AUDIO_MAX_FREQUENCY + 1, 2147483647}) {
    SCOPED_TRACE(frequency);
    ASSERT_NE(nullptr, StartAudio(", " + std::to_string(frequency) + ", \"S16LSB\", 2, 1024"));
    int opened = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(0, Mix_QuerySpec(&opened, &format, &channels));
    EXPECT_EQ(AUDIO_MAX_FREQUENCY, opened);
    EXPECT_TRUE(log.Contains("Audio frequency " + std::to_string(frequency) + " Hz is above " +
                             std::to_string(AUDIO_MAX_FREQUENCY) + " Hz: the device is opened at " +
                             std::to_string(AUDIO_MAX_FREQUENCY) + " Hz"));
    const auto start = std::chrono::steady_clock::now();
    StopAudio();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
}

// SDL_mixer allocates every mixing channel at once.
TEST_F(AudioTest, MixingChannelsBeyondTheLimitAreLowered) {
  ASSERT_NE(nullptr, StartAudio(", 22050, \"S16LSB\", 2, 1024, 2147483647"));
  EXPECT_EQ(AUDIO_MAX_MIXING_CHANNELS, Mix_AllocateChannels(-1));
  EXPECT_TRUE(log.Contains("Audio mixing channels 2147483647 are more than " +
                           std::to_string(AUDIO_MAX_MIXING_CHANNELS) + ": " +
                           std::to_string(AUDIO_MAX_MIXING_CHANNELS) + " are allocated"));
  StopAudio();
  log.Clear();
  ASSERT_NE(nullptr, StartAudio(", 22050, \"S16LSB\", 2, 1024, " + std::to_string(AUDIO_MAX_MIXING_CHANNELS)));
  EXPECT_EQ(AUDIO_MAX_MIXING_CHANNELS, Mix_AllocateChannels(-1));
  EXPECT_FALSE(log.Contains("Audio mixing channels"));
}

// SDL keeps 16 bits of the chunk size (-1 is 65535 samples) and closing
// waits a chunk's time: eight seconds at 8000 Hz.
TEST_F(AudioTest, ChunkSizesBeyondTheLimitsAreBroughtWithinSoThatClosingDoesNotHang) {
  const struct {
    int chunk, opened;
  } cases[] = {{-1, 1}, {0, 1}, {65535, AUDIO_MAX_CHUNK_SIZE}, {2147483647, AUDIO_MAX_CHUNK_SIZE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chunk);
    ASSERT_NE(nullptr, StartAudio(", 8000, \"S16LSB\", 2, " + std::to_string(c.chunk)));
    EXPECT_EQ(c.opened, task->GetChunkSize());
    EXPECT_TRUE(log.Contains("Audio chunk size " + std::to_string(c.chunk) + " is not within 1 to " +
                             std::to_string(AUDIO_MAX_CHUNK_SIZE) + " samples: the device is opened with " +
                             std::to_string(c.opened)));
    const auto start = std::chrono::steady_clock::now();
    StopAudio();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
  // Sizes within the limits are kept without a word.
  log.Clear();
  ASSERT_NE(nullptr, StartAudio(", 8000, \"S16LSB\", 2, " + std::to_string(AUDIO_MAX_CHUNK_SIZE)));
  EXPECT_EQ(AUDIO_MAX_CHUNK_SIZE, task->GetChunkSize());
  EXPECT_FALSE(log.Contains("Audio chunk size"));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
