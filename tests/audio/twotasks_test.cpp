// Two audio tasks share SDL_mixer's one device: a second one opened with
// other channels reopens it, and the first to end closes it under the other.
// The other then goes on and ends without touching the closed mixer.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace testing
}  // namespace vorn
