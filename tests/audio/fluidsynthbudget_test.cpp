// What FluidSynth's messages may take of the log in all: a budget of lines
// from one start of music by the game to the next, counts and drop notices
// among them, and one line with the count of the rest; through the store,
// and through the audio task with music that logs many different texts
// each time it starts, looped again and again.

#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "audio/drumkitmidi.h"
#include "support/stderrcapture.h"
#include "vorn/tasks/task_sdlmixer/cfluidsynthlog.h"
#include "vorn/tasks/task_sdlmixer/cfluidsynthloghook.h"
#include "vorn/utils/logger/clibrarylog.h"

namespace vorn {
namespace testing {
namespace {

const int W = CLogger::LEVEL_WARNING;

// The lines of a log capture that begin with the prefix.
std::vector<std::string> LinesOf(const CLogCapture& log, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : log.lines) {
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  }
  return found;
}

std::string PastBudget(uint64_t count) {
  return "FluidSynth: " + std::to_string(count) + " more messages not logged: 128 lines were logged since the music started";
}

// Different messages, flushed as the audio task would before the waiting
// lines fill up.
void PostDifferent(CLibraryLog& store, const std::string& text, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    store.Post(W, (text + std::to_string(i)).c_str());
    if (i % 50 == 49) store.Flush(false);
  }
  store.Flush(false);
}

TEST(FluidSynthBudget, AStartOfMusicLogs128LinesAndTheConclusionCountsTheRest) {
  for (size_t posted : {size_t(127), size_t(128), size_t(129), size_t(5000)}) {
    SCOPED_TRACE(posted);
    CLogCapture log;
    std::unique_ptr<CFluidSynthLog> store(new CFluidSynthLog);
    PostDifferent(*store, "message ", posted);
    std::vector<std::string> expected;
    for (size_t i = 0; i < posted && i < 128; ++i) expected.push_back("FluidSynth: message " + std::to_string(i));
    EXPECT_EQ(expected, LinesOf(log, "FluidSynth: "));
    log.Clear();
    store->Conclude();
    expected.clear();
    if (posted > 128) expected.push_back(PastBudget(posted - 128));
    EXPECT_EQ(expected, LinesOf(log, "FluidSynth: "));
    // The whole budget again.
    log.Clear();
    PostDifferent(*store, "again ", 129);
    store->Conclude();
    const std::vector<std::string> again = LinesOf(log, "FluidSynth: ");
    ASSERT_EQ(129u, again.size());
    EXPECT_EQ("FluidSynth: again 127", again[127]);
    EXPECT_EQ(PastBudget(1), again[128]);
  }
}

// A store of a small budget, its lines and how much of the budget each
// kind of line takes.
class LibraryBudgetTest : public ::testing::Test {
 protected:
  void Post(const std::string& text, size_t times = 1) {
    for (size_t i = 0; i < times; ++i) store->Post(W, text.c_str());
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines = LinesOf(log, "lib: ");
    log.Clear();
    return lines;
  }
  std::unique_ptr<CLibraryLog> Store(size_t budget) {
    return std::unique_ptr<CLibraryLog>(new CLibraryLog("lib: ", budget, "in the test"));
  }
  static std::string Past(uint64_t count, size_t budget) {
    return "lib: " + std::to_string(count) + " more messages not logged: " + std::to_string(budget) +
           " lines were logged in the test";
  }

  CLogCapture log;
  std::unique_ptr<CLibraryLog> store;
};

// 5 lines of a text, then at the conclusion the count of its repeats, on
// the line after them or past the budget.
TEST_F(LibraryBudgetTest, ACountOfRepeatsTakesALineOfTheBudget) {
  const std::string same = "lib: same";
  for (size_t budget : {size_t(6), size_t(5)}) {
    SCOPED_TRACE(budget);
    store = Store(budget);
    Post("same", 7);
    store->Flush(false);
    EXPECT_EQ(std::vector<std::string>(5, same), Lines());
    store->Conclude();
    EXPECT_EQ(std::vector<std::string>{budget == 6 ? "lib: repeated 2 more times: same" : Past(2, 5)}, Lines());
  }
}

// 64 lines wait at most: the drop notice of the 65th and 66th takes the
// budget's last line, or they come past a budget of 64.
TEST_F(LibraryBudgetTest, ADropNoticeTakesALineOfTheBudget) {
  for (size_t budget : {size_t(65), size_t(64)}) {
    SCOPED_TRACE(budget);
    store = Store(budget);
    for (int i = 0; i < 66; ++i) Post("message " + std::to_string(i));
    store->Flush(false);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(budget, lines.size());
    EXPECT_EQ("lib: message 63", lines[63]);
    if (budget == 65) {
      EXPECT_EQ("lib: 2 more messages dropped: 64 lines were already waiting to be logged", lines[64]);
    }
    Post("after");
    store->Flush(false);
    EXPECT_EQ(std::vector<std::string>{}, Lines());
    store->Conclude();
    EXPECT_EQ(std::vector<std::string>{Past(budget == 65 ? 1 : 3, budget)}, Lines());
  }
}

// Past the budget nothing is logged until the conclusion, however many
// flushes come between; its count follows the repeats it took in. One
// conclusion writes at once, the other at the next flush.
TEST_F(LibraryBudgetTest, MessagesPastTheBudgetWaitForTheConclusion) {
  for (bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce ? "Conclude" : "ConcludeAtNextFlush");
    store = Store(3);
    Post("a");
    Post("b");
    Post("b");
    Post("b", 10);
    Post("d");
    for (int i = 0; i < 5; ++i) {
      Post("flood " + std::to_string(i), 1000);
      store->Flush(false);
    }
    EXPECT_EQ((std::vector<std::string>{"lib: a", "lib: b", "lib: b"}), Lines());
    store->Flush(false);
    EXPECT_EQ(std::vector<std::string>{}, Lines());
    if (atOnce) {
      store->Conclude();
    } else {
      store->ConcludeAtNextFlush();
      EXPECT_EQ(std::vector<std::string>{}, Lines());
      store->Flush(false);
    }
    EXPECT_EQ(std::vector<std::string>{Past(3 + 7 + 1 + 5000, 3)}, Lines());
    // Afresh: the whole budget, a text logged again.
    Post("a");
    store->Conclude();
    EXPECT_EQ(std::vector<std::string>{"lib: a"}, Lines());
  }
}

// With 64 lines waiting, the count of what came past the budget is counted
// among the drops, in the next budget's drop notice.
TEST_F(LibraryBudgetTest, ACountThatFindsTheStoreFullIsCountedAsDropped) {
  store = Store(64);
  for (int i = 0; i < 100; ++i) Post("message " + std::to_string(i));
  store->ConcludeAtNextFlush();
  store->Flush(false);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(65u, lines.size());
  EXPECT_EQ("lib: message 63", lines[63]);
  EXPECT_EQ("lib: 36 more messages dropped: 64 lines were already waiting to be logged", lines[64]);
}

// --- through the audio task ------------------------------------------------------

class FluidSynthBudgetMusicTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    UseFastDiskDriver();
  }

  // Updates the task until the music player has started the music again
  // `restarts` times (when it had ended); false if it did not.
  bool UpdateUntilRestarted(int restarts) {
    int seen = 0;
    for (int i = 0; i < 200000 && seen < restarts; ++i) {
      const bool playing = Mix_PlayingMusic() != 0;
      task->Update();
      if (!playing && Mix_PlayingMusic() != 0) ++seen;
      SDL_Delay(1);
    }
    return seen == restarts;
  }

  std::vector<std::string> Lines() const { return LinesOf(log, "FluidSynth: "); }
};

// 2,000 program changes through the kits, 20 at an instant, in 4 KB: each
// start makes FluidSynth warn some 1,900 times. Without the budget the
// log grows by a hundred lines or more at every restart of the loop.
TEST_F(FluidSynthBudgetMusicTest, MusicThatLogsAtEveryStartLogsTheBudgetUntilTheGameStartsMusicAgain) {
  const std::string kits = MidiDrumKitChanges(100, 20, 1);
  EXPECT_GT(4100u, kits.size());
  WriteFile("kits.mid", kits);
  ASSERT_NE(nullptr, StartAudio());
  CStderrCapture capture(dir.File("stderr.txt"));
  CMidiLoadLeaksIgnored ignored;
  Run("Audio::PlayMusic( \"kits.mid\" )");
  ASSERT_TRUE(UpdateUntilRestarted(10));
  task->Update();
  // The restarts share the first start's budget.
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(128u, lines.size());
  for (const std::string& line : lines) EXPECT_EQ(std::string::npos, line.find("not logged")) << line;

  // The game starts music: at the next update one line counts the rest of
  // what the last one logged, and the new start has the whole budget.
  log.Clear();
  Run("Audio::PlayMusic( \"kits.mid\" )");
  EXPECT_EQ(std::vector<std::string>{}, Lines());
  ASSERT_TRUE(UpdateUntilRestarted(3));
  task->Update();
  lines = Lines();
  ASSERT_EQ(129u, lines.size());
  const std::string more = "FluidSynth: ";
  const uint64_t counted = std::stoull(lines[0].substr(more.size()));
  EXPECT_EQ(PastBudget(counted), lines[0]);
  // Eleven starts of more than a thousand warnings each.
  EXPECT_LT(10u * 1000, counted);
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(std::string::npos, lines[i].find("not logged")) << lines[i];
  log.Clear();
  StopAudio();
  lines = Lines();
  ASSERT_EQ(1u, lines.size());
  EXPECT_EQ(PastBudget(std::stoull(lines[0].substr(more.size()))), lines[0]);
  EXPECT_EQ("", capture.Stop());
}

}  // namespace
}  // namespace testing
}  // namespace vorn
