// FluidSynth's messages reach the engine's log through a bounded store:
// in order, at their levels, escaped, repeats counted and a flood dropped
// with a count; from another thread while the main thread flushes; and
// through the real library, from fluid_log and from MIDI music that floods
// FluidSynth's event queue, with nothing on standard error.

#include <fcntl.h>
#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "audio/audiofixture.h"
#include "audio/soundformats/midifiles.h"
#include "support/stderrcapture.h"
#include "vorn/tasks/task_sdlmixer/cfluidsynthlog.h"
#include "vorn/tasks/task_sdlmixer/cfluidsynthloghook.h"
#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"

namespace vorn {
namespace testing {
namespace {

const std::string thePrefix = "FluidSynth: ";

struct CLine {
  std::string text;
  int level;
  bool operator==(const CLine& other) const { return text == other.text && level == other.level; }
};

std::ostream& operator<<(std::ostream& out, const CLine& line) {
  return out << "{" << line.level << ", \"" << line.text << "\"}";
}

// The FluidSynth lines of a log capture.
std::vector<CLine> FluidSynthLines(const CLogCapture& log) {
  std::vector<CLine> found;
  for (size_t i = 0; i < log.lines.size(); ++i) {
    if (log.lines[i].compare(0, thePrefix.size(), thePrefix) == 0) found.push_back({log.lines[i], log.levels[i]});
  }
  return found;
}

const int W = CLogger::LEVEL_WARNING;

CLine Message(const std::string& text, int level = W) { return {thePrefix + text, level}; }

CLine Repeated(uint64_t more, const std::string& text, int level = W) {
  return {thePrefix + "repeated " + std::to_string(more) + " more times: " + text, level};
}

CLine Dropped(uint64_t count) {
  return {thePrefix + std::to_string(count) + " more messages dropped: " + std::to_string(LIBRARY_LOG_PENDING) +
              " lines were already waiting to be logged",
          W};
}

class FluidSynthLogTest : public ::testing::Test {
 protected:
  void Post(int fluidLevel, const std::string& text) { FluidSynthLogFunction(fluidLevel, text.c_str(), store.get()); }
  void PostMany(int fluidLevel, const std::string& text, size_t times) {
    for (size_t i = 0; i < times; ++i) Post(fluidLevel, text);
  }
  std::vector<CLine> Flush(bool final) {
    log.Clear();
    store->Flush(final);
    return FluidSynthLines(log);
  }

  CTempDir dir;
  CLogCapture log;
  std::unique_ptr<CFluidSynthLog> store{new CFluidSynthLog};
};

TEST_F(FluidSynthLogTest, TheLimitsAreTheOnesNamed) {
  EXPECT_EQ(1023u, LIBRARY_LOG_TEXT);
  EXPECT_EQ(5u, LIBRARY_LOG_REPEATS);
  EXPECT_EQ(16u, LIBRARY_LOG_RECENT);
  EXPECT_EQ(64u, LIBRARY_LOG_PENDING);
}

TEST_F(FluidSynthLogTest, MessagesAreLoggedInOrderAtTheirLevels) {
  Post(FLUID_WARN, "Ringbuffer full");
  Post(FLUID_PANIC, "panic");
  Post(FLUID_ERR, "error");
  Post(FLUID_INFO, "info");
  Post(FLUID_DBG, "debug");
  Post(LAST_LOG_LEVEL, "no level");
  Post(-1, "below the levels");
  FluidSynthLogFunction(FLUID_WARN, nullptr, store.get());
  EXPECT_EQ((std::vector<CLine>{Message("Ringbuffer full"), Message("panic", CLogger::LEVEL_ERROR),
                                Message("error", CLogger::LEVEL_ERROR), Message("info", CLogger::LEVEL_NORMAL),
                                Message("debug", CLogger::LEVEL_DEBUG), Message("no level", CLogger::LEVEL_NORMAL),
                                Message("below the levels", CLogger::LEVEL_NORMAL), Message("")}),
            Flush(false));
  EXPECT_EQ(std::vector<CLine>{}, Flush(false));
  EXPECT_EQ(std::vector<CLine>{}, Flush(true));
}

// Each message: LIBRARY_LOG_REPEATS lines, others between them or not,
// then one count at the exit.
TEST_F(FluidSynthLogTest, RepeatsAreLoggedUpToTheBoundThenCounted) {
  const size_t n = LIBRARY_LOG_REPEATS;
  for (size_t times : {size_t(1), n - 1, n, n + 1, 3 * n + 2}) {
    SCOPED_TRACE(times);
    for (size_t i = 0; i < times; ++i) {
      Post(FLUID_WARN, "same");
      Post(FLUID_WARN, "other");
    }
    std::vector<CLine> expected;
    for (size_t i = 0; i < std::min(times, n); ++i) {
      expected.push_back(Message("same"));
      expected.push_back(Message("other"));
    }
    EXPECT_EQ(expected, Flush(false));
    expected.clear();
    if (times > n) expected = {Repeated(times - n, "same"), Repeated(times - n, "other")};
    EXPECT_EQ(expected, Flush(true));
  }
}

TEST_F(FluidSynthLogTest, CountsGoOnOverFlushesUntilTheExit) {
  const size_t n = LIBRARY_LOG_REPEATS;
  PostMany(FLUID_WARN, "same", n - 1);
  EXPECT_EQ(std::vector<CLine>(n - 1, Message("same")), Flush(false));
  // The last line logged, then only counts.
  PostMany(FLUID_WARN, "same", 2);
  EXPECT_EQ(std::vector<CLine>{Message("same")}, Flush(false));
  PostMany(FLUID_WARN, "same", 1000);
  EXPECT_EQ(std::vector<CLine>{}, Flush(false));
  // The same text at another level is another message.
  PostMany(FLUID_ERR, "same", n + 6);
  EXPECT_EQ(std::vector<CLine>(n, Message("same", CLogger::LEVEL_ERROR)), Flush(false));
  Post(FLUID_WARN, "same");
  EXPECT_EQ((std::vector<CLine>{Repeated(6, "same", CLogger::LEVEL_ERROR), Repeated(1002, "same")}), Flush(true));
  // After the exit each message starts afresh.
  PostMany(FLUID_WARN, "same", n + 1);
  std::vector<CLine> again(n, Message("same"));
  again.push_back(Repeated(1, "same"));
  EXPECT_EQ(again, Flush(true));
}

// A message is remembered among the LIBRARY_LOG_RECENT latest different
// ones: after that many others its count is written, and it is logged
// afresh.
TEST_F(FluidSynthLogTest, AMessageIsForgottenAfterTheBoundOfOthers) {
  const size_t n = LIBRARY_LOG_REPEATS;
  const size_t r = LIBRARY_LOG_RECENT;
  for (size_t others : {r - 1, r}) {
    SCOPED_TRACE(others);
    PostMany(FLUID_WARN, "same", n + 2);
    for (size_t i = 0; i < others; ++i) Post(FLUID_WARN, "other " + std::to_string(i));
    Post(FLUID_WARN, "same");
    std::vector<CLine> expected(n, Message("same"));
    for (size_t i = 0; i + 1 < others; ++i) expected.push_back(Message("other " + std::to_string(i)));
    if (others < r) {
      expected.push_back(Message("other " + std::to_string(others - 1)));
      expected.push_back(Repeated(3, "same"));
    } else {
      expected.push_back(Repeated(2, "same"));
      expected.push_back(Message("other " + std::to_string(others - 1)));
      expected.push_back(Message("same"));
    }
    EXPECT_EQ(expected, Flush(true));
  }
}

std::vector<CLine> Numbered(size_t first, size_t count) {
  std::vector<CLine> lines;
  for (size_t i = first; i < first + count; ++i) lines.push_back(Message("message " + std::to_string(i)));
  return lines;
}

TEST_F(FluidSynthLogTest, AtMostTheBoundOfLinesWaitAndTheRestAreCountedAsDropped) {
  const size_t p = LIBRARY_LOG_PENDING;
  for (size_t posted : {p - 1, p, p + 1, size_t(1000000)}) {
    SCOPED_TRACE(posted);
    for (size_t i = 0; i < posted; ++i) Post(FLUID_WARN, "message " + std::to_string(i));
    std::vector<CLine> expected = Numbered(0, std::min(posted, p));
    if (posted > p) expected.push_back(Dropped(posted - p));
    EXPECT_EQ(expected, Flush(false));
    // A flush makes room again, and the count starts afresh.
    Post(FLUID_WARN, "after");
    EXPECT_EQ(std::vector<CLine>{Message("after")}, Flush(true));
  }
}

// Lines that find no room are dropped, and so are counted repeats when
// their line finds none.
TEST_F(FluidSynthLogTest, CountsThatFindTheStoreFullAreCountedAsDropped) {
  const size_t p = LIBRARY_LOG_PENDING;
  const size_t n = LIBRARY_LOG_REPEATS;
  for (size_t i = 0; i + 1 < p; ++i) Post(FLUID_WARN, "message " + std::to_string(i));
  PostMany(FLUID_WARN, "same", n + 3);
  std::vector<CLine> expected = Numbered(0, p - 1);
  expected.push_back(Message("same"));
  expected.push_back(Dropped(n - 1 + 3));
  EXPECT_EQ(expected, Flush(true));

  // The count line at the last place, and one past it.
  for (size_t before : {p - n - 1, p - n}) {
    SCOPED_TRACE(before);
    for (size_t i = 0; i < before; ++i) Post(FLUID_WARN, "message " + std::to_string(i));
    PostMany(FLUID_WARN, "same", n + 3);
    expected = Numbered(0, before);
    for (size_t i = 0; i < n; ++i) expected.push_back(Message("same"));
    expected.push_back(before + n < p ? Repeated(3, "same") : Dropped(3));
    EXPECT_EQ(expected, Flush(true));
  }
}

// A line end inside a message would start a forged line of its own.
TEST_F(FluidSynthLogTest, LongTextsAreCutAndControlCharactersEscaped) {
  const std::string longest(LIBRARY_LOG_TEXT, 'x');
  struct Case {
    const char* name;
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"a line end", "Ringbuffer full\nFluidSynth: forged", "Ringbuffer full\\x0aFluidSynth: forged"},
      {"a carriage return", "a\rb", "a\\x0db"},
      {"a tab and an escape", "a\tb\x1b[2J", "a\\x09b\\x1b[2J"},
      {"a backslash", "C:\\x0a", "C:\\\\x0a"},
      {"delete and UTF-8", "\x7f\xc3\xa9", "\\x7f\\xc3\\xa9"},
      {"the longest kept", longest, longest},
      {"one byte more", longest + "y", longest + "..."},
      {"far more", longest + std::string(100000, 'y'), longest + "..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Post(FLUID_WARN, c.text);
    EXPECT_EQ(std::vector<CLine>{Message(c.line)}, Flush(true));
  }
  // A cut message and the whole one it starts like are two messages.
  PostMany(FLUID_WARN, longest, LIBRARY_LOG_REPEATS);
  Post(FLUID_WARN, longest + "y");
  std::vector<CLine> expected(LIBRARY_LOG_REPEATS, Message(longest));
  expected.push_back(Message(longest + "..."));
  EXPECT_EQ(expected, Flush(true));
}

// How many messages a flushed line stands for.
uint64_t MessagesOf(const CLine& line) {
  const std::string repeated = thePrefix + "repeated ";
  if (line.text.compare(0, repeated.size(), repeated) == 0) return std::stoull(line.text.substr(repeated.size()));
  if (line.text.find(" more messages dropped: ") != std::string::npos ||
      line.text.find(" more messages not logged: ") != std::string::npos) {
    return std::stoull(line.text.substr(thePrefix.size()));
  }
  return 1;
}

// Run under the sanitizer build too. Every message posted is a line, a
// counted repeat or a dropped one: none is lost or counted twice.
TEST_F(FluidSynthLogTest, MessagesFromAnotherThreadWhileTheMainThreadFlushes) {
  const uint64_t total = 200000;
  std::atomic<bool> done(false);
  std::thread writer([&] {
    for (uint64_t i = 0; i < total; ++i) {
      if (i % 1000 < 10) {
        Post(FLUID_WARN, "distinct " + std::to_string(i));
      } else {
        Post(i % 2000 < 1000 ? FLUID_WARN : FLUID_ERR, "Ringbuffer full, try increasing synth.polyphony!");
      }
    }
    done = true;
  });
  log.Clear();
  size_t flushes = 0;
  while (!done) {
    store->Flush(false);
    ++flushes;
  }
  writer.join();
  store->Flush(true);
  uint64_t counted = 0;
  for (const CLine& line : FluidSynthLines(log)) counted += MessagesOf(line);
  EXPECT_EQ(total, counted) << flushes << " flushes";
  EXPECT_EQ(std::vector<CLine>{}, Flush(true));
}

// --- through the library and the audio task ----------------------------------------

class FluidSynthLogTaskTest : public AudioTest {
 protected:
  std::vector<CLine> Lines() const { return FluidSynthLines(log); }
};

TEST_F(FluidSynthLogTaskTest, FluidSynthLogsIntoTheLogFromInitToExit) {
  const size_t n = LIBRARY_LOG_REPEATS;
  {
    CStderrCapture before(dir.File("before.txt"));
    fluid_log(FLUID_WARN, "before the task");
    EXPECT_EQ("fluidsynth: warning: before the task\n", before.Stop());
  }
  ASSERT_NE(nullptr, StartAudio());
  CStderrCapture during(dir.File("during.txt"));
  for (int i = 0; i < 1000; ++i) fluid_log(FLUID_WARN, "Ringbuffer full, try increasing synth.polyphony!");
  fluid_log(FLUID_ERR, "%s\n%s", "bad", "FluidSynth: forged");
  fluid_log(FLUID_INFO, "info %d", 3);
  fluid_log(FLUID_PANIC, "panic");
  fluid_log(FLUID_DBG, "debug");
  EXPECT_EQ(std::vector<CLine>{}, Lines());
  log.Clear();
  task->Update();
  std::vector<CLine> expected(n, Message("Ringbuffer full, try increasing synth.polyphony!"));
  expected.push_back(Message("bad\\x0aFluidSynth: forged", CLogger::LEVEL_ERROR));
  expected.push_back(Message("info 3", CLogger::LEVEL_NORMAL));
  expected.push_back(Message("panic", CLogger::LEVEL_ERROR));
  expected.push_back(Message("debug", CLogger::LEVEL_DEBUG));
  EXPECT_EQ(expected, Lines());

  // The counts are written at the exit, each on a line of its own after
  // the factory's stop line.
  log.Clear();
  for (int i = 0; i < 20; ++i) fluid_log(FLUID_WARN, "late");
  StopAudio();
  expected.assign(n, Message("late"));
  expected.push_back(Repeated(1000 - n, "Ringbuffer full, try increasing synth.polyphony!"));
  expected.push_back(Repeated(20 - n, "late"));
  EXPECT_EQ(expected, Lines());
  EXPECT_EQ("", during.Stop());

  // FluidSynth's own function is back.
  CStderrCapture after(dir.File("after.txt"));
  log.Clear();
  fluid_log(FLUID_WARN, "after the task");
  EXPECT_EQ("fluidsynth: warning: after the task\n", after.Stop());
  EXPECT_EQ(std::vector<CLine>{}, Lines());
}

// Two audio tasks share the hook: the one left still logs.
TEST_F(FluidSynthLogTaskTest, TheLastAudioTaskToEndPutsFluidSynthsFunctionBack) {
  CTaskFactory* factory = CTaskFactory::GetSingletonPtr();
  for (const char* first : {"Audio", "Second"}) {
    SCOPED_TRACE(first);
    Run("starttask( \"audio\", \"Audio\", 10 )");
    Run("starttask( \"audio\", \"Second\", 10 )");
    const std::string other = std::string(first) == "Audio" ? "Second" : "Audio";
    factory->StopTask(first);
    *GetLogger() << std::endl;
    CStderrCapture capture(dir.File("stderr.txt"));
    log.Clear();
    fluid_log(FLUID_WARN, "one left");
    factory->FindTask(other)->Update();
    EXPECT_EQ(std::vector<CLine>{Message("one left")}, Lines());
    factory->StopTask(other);
    fluid_log(FLUID_WARN, "none left");
    EXPECT_EQ("fluidsynth: warning: none left\n", capture.Stop());
    factory->DeleteDeadTasks();
    *GetLogger() << std::endl;
  }
}

// A MIDI file of `notes` note-ons of one key at one instant, then a
// note-off a beat later.
std::string MidiNoteOnsAtOnce(uint32_t notes) {
  std::string events("\x00\xc0\x00\x00\x90\x3c\x64", 7);
  for (uint32_t i = 1; i < notes; ++i) events.append("\x00\x3c\x64", 3);
  events.append("\x60\x3c\x00", 3);
  return MidiHeader(0, 1) + MidiTrack(events + MIDI_END_OF_TRACK);
}

class FluidSynthLogMusicTest : public FluidSynthLogTaskTest {
 protected:
  void SetUp() override {
    FluidSynthLogTaskTest::SetUp();
    UseFastDiskDriver();
  }
};

// FluidSynth's queue of voice events takes some 150 note-ons of one
// instant; past them it warns hundreds of times for each, from the audio
// thread. Such music then plays on for ever: it is stopped once two
// seconds of it are out, long after the flood.
TEST_F(FluidSynthLogMusicTest, MusicThatFloodsFluidSynthLogsABoundedFewLines) {
  const std::string flood = "Ringbuffer full, try increasing synth.polyphony!";
  WriteFile("flood.mid", MidiNoteOnsAtOnce(300));
  ASSERT_NE(nullptr, StartAudio());
  const size_t twoSeconds = 2 * 22050 * 2 * 2;
  CStderrCapture capture(dir.File("stderr.txt"));
  // The check refuses such a file (too many note-ons of one channel at
  // once): handed to SDL_mixer past it, it floods FluidSynth.
  ASSERT_NE("", CheckMidiHeader(MidiNoteOnsAtOnce(300)));
  Mix_Music* music = nullptr;
  {
    CMidiLoadLeaksIgnored ignored;
    music = Mix_LoadMUS(dir.File("flood.mid").c_str());
    ASSERT_NE(nullptr, music) << Mix_GetError();
    ASSERT_EQ(0, Mix_PlayMusic(music, 0)) << Mix_GetError();
  }
  for (int i = 0; i < 10000 && ReadFile(dir.File("out.raw")).size() < twoSeconds; ++i) {
    task->Update();
    SDL_Delay(1);
  }
  EXPECT_GE(ReadFile(dir.File("out.raw")).size(), twoSeconds);
  task->Update();
  Mix_HaltMusic();
  Mix_FreeMusic(music);
  StopAudio();
  EXPECT_EQ("", capture.Stop());

  // Each text at most LIBRARY_LOG_REPEATS times, and one count for each
  // of the three the flood repeats.
  const std::vector<CLine> lines = Lines();
  std::map<std::string, size_t> times;
  std::vector<std::string> counted;
  uint64_t repeats = 0;
  for (const CLine& line : lines) {
    SCOPED_TRACE(line.text);
    ++times[line.text];
    EXPECT_EQ(std::string::npos, line.text.find(" more messages dropped: "));
    if (MessagesOf(line) == 1) continue;
    counted.push_back(line.text.substr(line.text.find(": ", thePrefix.size()) + 2));
    if (line.text == Repeated(MessagesOf(line), flood).text) repeats = MessagesOf(line);
  }
  for (const auto& text : times) EXPECT_LE(text.second, LIBRARY_LOG_REPEATS) << text.first;
  EXPECT_EQ(LIBRARY_LOG_REPEATS, times[Message(flood).text]);
  EXPECT_EQ((std::vector<std::string>{flood, "Polyphony exceeded, trying to kill a voice",
                                      "Failed to allocate a synthesis process. (chan=0,key=60)"}),
            counted);
  // Hundreds for each note-on past the first 150 or so.
  EXPECT_GT(repeats, 100u * 150);
  EXPECT_LE(lines.size(), 3 * (LIBRARY_LOG_REPEATS + 1) + 4) << lines.size() << " lines";
}

}  // namespace
}  // namespace testing
}  // namespace vorn
