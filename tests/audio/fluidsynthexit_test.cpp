// How FluidSynth's log ends: the audio task ends its hook only once the
// players and the device have closed, and only the flush of an exit begins
// with a line end (it closes the task factory's stop line).

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "audio/drumkitmidi.h"
#include "support/stderrcapture.h"
#include "vorn/tasks/task_sdlmixer/cfluidsynthlog.h"

namespace vorn {
namespace testing {
namespace {

const std::string thePrefix = "FluidSynth: ";

bool IsFluidSynthLine(const std::string& line) { return line.compare(0, thePrefix.size(), thePrefix) == 0; }

// Whether the device was still open when the first FluidSynth line came,
// and whether the music had been freed by then (its debug line).
class CStateAtFirstLine : public ILogListener {
 public:
  CStateAtFirstLine() { GetLogger()->AddListener(this); }
  ~CStateAtFirstLine() override { GetLogger()->RemoveListener(this); }

  void Write(const std::string& line, int) override {
    if (line.find("freed CSDLMixerMusicData") != std::string::npos) musicFreed = true;
    if (seen || !IsFluidSynthLine(line)) return;
    seen = true;
    musicFreedBefore = musicFreed;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    deviceOpen = Mix_QuerySpec(&frequency, &format, &channels) != 0;
  }

  bool seen = false;
  bool musicFreed = false;
  bool musicFreedBefore = false;
  bool deviceOpen = true;
};

class FluidSynthExitTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    UseFastDiskDriver();
  }
};

// Music of 200,000 program changes through the drum kits, 20 every 10 ms
// for 104 s, still plays, logging from the audio thread, when the task
// ends. Ended first, the hook would hand what comes after it to standard
// error.
TEST_F(FluidSynthExitTest, TheHookEndsAfterThePlayersAndTheDevice) {
  WriteFile("kits.mid", MidiDrumKitChanges(10000, 20, 2));
  ASSERT_NE(nullptr, StartAudio());
  CStderrCapture capture(dir.File("stderr.txt"));
  CMidiLoadLeaksIgnored ignored;
  Run("Audio::PlayMusic( \"kits.mid\" )");
  for (int i = 0; i < 20; ++i) {
    task->Update();
    SDL_Delay(1);
  }
  ASSERT_NE(0, Mix_PlayingMusic());
  // Something for the exit's flush to write, whatever the music left.
  fluid_log(FLUID_WARN, "late");
  log.Clear();
  CStateAtFirstLine state;
  StopAudio();
  ASSERT_TRUE(state.seen);
  EXPECT_TRUE(state.musicFreedBefore);
  EXPECT_FALSE(state.deviceOpen);
  EXPECT_EQ("", capture.Stop());
}

// The lines of a log capture from the first FluidSynth line or blank line
// on: what a flush wrote.
std::vector<std::string> Written(const CLogCapture& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log.lines) {
    if (!lines.empty() || line.empty() || IsFluidSynthLine(line)) lines.push_back(line);
  }
  return lines;
}

TEST(FluidSynthLineEnds, OnlyTheExitsFlushEndsTheOpenLine) {
  struct Case {
    const char* name;
    void (*write)(CLibraryLog&);
    bool lineEnd;
  };
  const Case cases[] = {
      {"a flush", [](CLibraryLog& store) { store.Flush(false); }, false},
      {"a conclusion", [](CLibraryLog& store) { store.Conclude(); }, false},
      {"a conclusion at the next flush",
       [](CLibraryLog& store) {
         store.ConcludeAtNextFlush();
         store.Flush(false);
       },
       false},
      {"the exit's flush", [](CLibraryLog& store) { store.Flush(true); }, true},
  };
  const std::string over = thePrefix + "1 more messages not logged: 128 lines were logged since the music started";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLogCapture log;
    std::unique_ptr<CFluidSynthLog> store(new CFluidSynthLog);
    // Nothing to write: no line at all.
    c.write(*store);
    EXPECT_EQ(std::vector<std::string>{}, Written(log));
    for (int batch = 0; batch < 2; ++batch) {
      log.Clear();
      // The exit's first batch finds the task factory's stop line open, its
      // second none: it ends the open line, and makes no blank one.
      const bool open = c.lineEnd && batch == 0;
      if (open) *GetLogger() << "Stopping task Audio";
      store->Post(CLogger::LEVEL_WARNING, ("batch " + std::to_string(batch)).c_str());
      c.write(*store);
      std::vector<std::string> expected{thePrefix + "batch " + std::to_string(batch)};
      if (open) expected.insert(expected.begin(), "Stopping task Audio");
      EXPECT_EQ(expected, log.lines);
    }
    // A conclusion whose one line counts what came past the budget.
    store->Conclude();
    for (int i = 0; i < 129; ++i) {
      store->Post(CLogger::LEVEL_WARNING, ("message " + std::to_string(i)).c_str());
      if (i % 50 == 49) store->Flush(false);
    }
    store->Flush(false);
    log.Clear();
    c.write(*store);
    if (std::string(c.name) != "a flush") {
      EXPECT_EQ(std::vector<std::string>{over}, Written(log));
    } else {
      EXPECT_EQ(std::vector<std::string>{}, Written(log));
    }
  }
}

// The audio task's flush at every update writes no blank line before what
// FluidSynth logged.
TEST_F(FluidSynthExitTest, TheTasksUpdateWritesNoBlankLine) {
  ASSERT_NE(nullptr, StartAudio());
  for (int batch = 0; batch < 3; ++batch) {
    SCOPED_TRACE(batch);
    log.Clear();
    fluid_log(FLUID_WARN, "batch %d", batch);
    task->Update();
    EXPECT_EQ(std::vector<std::string>{thePrefix + "batch " + std::to_string(batch)}, Written(log));
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
