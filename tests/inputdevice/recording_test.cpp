// Recording the hub's mouse events and playing them back on the recorded
// clock, and the round trip through SDL's event queue.

#include <algorithm>
#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "recordingfixture.h"
#include "support/manualtimesource.h"
#include "support/tempdir.h"
#include "vorn/inputdevice/cinputplayer.h"
#include "vorn/inputdevice/cinputrecorder.h"
#include "vorn/tasks/task_sdl/ctaskeventsdl.h"

namespace vorn {
namespace testing {
namespace {

CEventManager* Hub() { return CEventManager::GetSingletonPtr(); }

TEST(InputRecorder, WritesTheSeedAndOneLinePerEventWithTheEngineClock) {
  CTempDir dir;
  CManualTime time(1000);
  const long long before = static_cast<long long>(std::time(nullptr));
  CInputRecorder* recorder = new CInputRecorder("rec.txt");
  const long long after = static_cast<long long>(std::time(nullptr));
  const double drawn = RandomUnit();

  time->Set(1500);
  Hub()->OnMouseMove(10, 20);
  time->Set(1600);
  Hub()->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
  time->Set(1700);
  Hub()->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
  Hub()->OnMouseButtonDown(3);  // no single button
  Hub()->OnMouseButtonUp(MOUSE_BUTTON_WHEELDOWN);
  EXPECT_TRUE(recorder->IsWriting());
  const std::vector<std::string> lines = ReadLines("rec.txt");
  delete recorder;
  Hub()->OnMouseMove(1, 1);

  ASSERT_EQ(6u, lines.size());
  const long long seed = std::atoll(lines[0].c_str());
  EXPECT_GE(seed, before);
  EXPECT_LE(seed, after);
  EXPECT_EQ(FirstDrawAfterSeed(static_cast<double>(seed)), drawn) << "the generator got the seed";
  EXPECT_EQ("1500 mm 10 20", lines[1]);
  EXPECT_EQ("1600 md 1", lines[2]);
  EXPECT_EQ("1700 mu 1", lines[3]);
  EXPECT_EQ("1700 md 0", lines[4]);
  EXPECT_EQ("1700 mu 16", lines[5]);
  EXPECT_EQ(lines, ReadLines("rec.txt")) << "nothing is recorded after the recorder went";
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsReportedOnce) {
  CTempDir dir;
  CLogLines log;
  CInputRecorder recorder("no/such/folder/rec.txt");
  EXPECT_FALSE(recorder.IsWriting());
  Hub()->OnMouseMove(3, 4);
  Hub()->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
  Hub()->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
  EXPECT_EQ(1, log.CountAt(CLogger::LEVEL_ERROR));
  EXPECT_TRUE(log.Has("no/such/folder/rec.txt"));
}

TEST(InputRecorder, AFileThatStopsTakingLinesIsReported) {
  CTempDir dir;
  CLogLines log;
  CInputRecorder recorder("rec.txt");
  EXPECT_TRUE(recorder.IsWriting());
  ASSERT_EQ(0, std::system("rm rec.txt && mkdir rec.txt"));  // appending fails now
  Hub()->OnMouseMove(3, 4);
  Hub()->OnMouseMove(5, 6);
  EXPECT_FALSE(recorder.IsWriting());
  EXPECT_EQ(1, log.CountAt(CLogger::LEVEL_ERROR));
}

TEST(InputRecorder, TheEnginesLogFileIsRefusedByAnyNameThatLeadsToIt) {
  CTempDir dir;
  ASSERT_EQ("log.txt", GetLogger()->GetLogFileName());
  GetLogger()->Write("the log goes on here\n");  // the log file of this folder
  ASSERT_EQ(0, ::mkdir("sub", 0700));
  ASSERT_EQ(0, ::symlink("log.txt", "link.txt"));
  ASSERT_EQ(0, ::link("log.txt", "hard.txt"));
  const std::string cases[] = {"log.txt", "./log.txt", dir.Path() + "/log.txt", "sub/../log.txt",
                               "link.txt", "hard.txt", dir.Path() + "//sub/./../log.txt"};
  for (const std::string& name : cases) {
    SCOPED_TRACE(name);
    const std::vector<std::string> before = ReadLines("log.txt");
    ASSERT_FALSE(before.empty());
    CLogLines log;
    {
      CInputRecorder recorder(name);
      EXPECT_FALSE(recorder.IsWriting());
      Hub()->OnMouseMove(3, 4);
    }
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_EQ("CInputRecorder - \"" + name + "\" is the engine's log file, nothing is recorded\n",
              log.lines[0].first);
    EXPECT_EQ(CLogger::LEVEL_ERROR, log.lines[0].second);
    // The log kept every line and got only the error line.
    const std::vector<std::string> after = ReadLines("log.txt");
    ASSERT_EQ(before.size() + 1, after.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  }
  // A file beside it, or one of the same name elsewhere, records.
  for (const char* name : {"log.txt.rec", "sub/log.txt"}) {
    SCOPED_TRACE(name);
    CInputRecorder recorder(name);
    EXPECT_TRUE(recorder.IsWriting());
    Hub()->OnMouseMove(3, 4);
    EXPECT_EQ(2u, ReadLines(name).size());
  }
}

// Nothing a recording would cut short is written over: the start-up script
// (also before it exists, by any name that leads to it), data, folders and
// FIFOs (which would block the open). An earlier recording and an empty
// file are recorded over.
TEST(InputRecorder, RecordsOverEarlierRecordingsOnlyAndRefusesTheRestWithALine) {
  CTempDir dir;
  CManualTime time(1000);
  ASSERT_EQ(0, ::mkdir("sub", 0700));
  ASSERT_EQ(0, ::mkfifo("fifo", 0600));
  const char* const script = "starttask( \"unittest\" )\n";
  struct Case {
    const char* name;
    const char* content;  // written first; nullptr: not made here
    const char* refusal;  // "" records
  };
  const Case cases[] = {
      {"autoexec.txt", script, "is the start-up script"},
      {"./autoexec.txt", script, "is the start-up script"},
      {"sub/../autoexec.txt", script, "is the start-up script"},
      {"link-to-script", nullptr, "is the start-up script"},
      {"data.xml", "<sprite_base>\n</sprite_base>\n", "holds something other than a recording (its first line is no seed)"},
      {"numbers.txt", "12 34\n", "holds something other than a recording (its first line is no seed)"},
      {"blank-first.txt", "\n1234\n", "holds something other than a recording (its first line is no seed)"},
      {"fifo", nullptr, "is not a regular file"},
      {"sub", nullptr, "is not a regular file"},
      {"earlier.rec", "1234\n10 mm 1 2\n20 md 1\n", ""},
      {"earlier-crlf.rec", "-77\r\n5 mu 1\r\n", ""},
      {"empty.rec", "", ""},
      {"sub/autoexec.txt", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    if (name == "link-to-script") {
      ASSERT_EQ(0, ::unlink("autoexec.txt"));
      ASSERT_EQ(0, ::symlink("autoexec.txt", "link-to-script"));  // dangling: no script yet
    } else if (c.content != nullptr) {
      WriteFile(name, c.content);
    }
    const std::string before = c.content != nullptr ? ReadFile(name) : "";
    CLogLines log;
    {
      CInputRecorder recorder(name);
      EXPECT_EQ(std::string(c.refusal).empty(), recorder.IsWriting());
      Hub()->OnMouseMove(3, 4);
    }
    if (std::string(c.refusal).empty()) {
      EXPECT_EQ(0, log.CountAt(CLogger::LEVEL_ERROR));
      const std::vector<std::string> lines = ReadLines(name);
      ASSERT_EQ(2u, lines.size());
      EXPECT_EQ("1000 mm 3 4", lines[1]);
    } else {
      ASSERT_EQ(1u, log.lines.size());
      EXPECT_EQ("CInputRecorder - \"" + name + "\" " + c.refusal + ", nothing is recorded\n", log.lines[0].first);
      EXPECT_EQ(CLogger::LEVEL_ERROR, log.lines[0].second);
      if (name == "link-to-script") {
        EXPECT_FALSE(FileExists("autoexec.txt")) << "no script was made";
      } else if (c.content != nullptr) {
        EXPECT_EQ(before, ReadFile(name)) << "untouched";
      }
    }
  }
}

// Each row: the real clock before an update, then what the update injected
// and the engine clock after it.
TEST(InputPlayer, TheClockFollowsRealTimeButNeverPassesAPendingEvent) {
  CTempDir dir;
  WriteFile("rec.txt", "1\n1500 mm 10 20\n1500 md 1\n2000 mu 1\n");
  CManualTime time(777);
  CMouseJournal journal;
  vorn::testing::CManualTimeSource* real = new vorn::testing::CManualTimeSource(0);
  CInputPlayer player("rec.txt", real);
  EXPECT_EQ(0u, GetTicks()) << "the engine clock stands at 0 until the first update";
  const struct {
    types::ticks real;
    size_t injected;
    types::ticks clock;
  } steps[] = {
      {1000, 0, 1000}, {1600, 0, 1500}, {1700, 2, 1700}, {1800, 2, 1800},
      {2500, 2, 2000}, {2600, 3, 2600}, {2700, 3, 2700},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.real);
    real->Set(s.real);
    player.Update();
    EXPECT_EQ(s.injected, journal.entries.size());
    EXPECT_EQ(s.clock, GetTicks());
  }
  ASSERT_EQ(3u, journal.entries.size());
  EXPECT_EQ(0u, journal.entries[0].find("t=1500 move 10,20"));
  EXPECT_EQ(0u, journal.entries[1].find("t=1500 down 1")) << "same time, same update, file order";
  EXPECT_EQ(0u, journal.entries[2].find("t=2000 up 1"));
}

TEST(InputPlayer, DeletingThePlayerPutsThePreviousClockBack) {
  CTempDir dir;
  WriteFile("rec.txt", "1\n5000 mm 1 1\n");
  CManualTime time(1234);
  {
    CInputPlayer player("rec.txt", new vorn::testing::CManualTimeSource(100));
    player.Update();
    EXPECT_EQ(100u, GetTicks());
  }
  time->Set(4321);
  EXPECT_EQ(4321u, GetTicks()) << "the engine clock runs again";

  // A clock installed after the player stays when the player goes.
  CSmartPtr<ITimeSource> later(new vorn::testing::CManualTimeSource(99));
  {
    CInputPlayer player("rec.txt", new vorn::testing::CManualTimeSource(100));
    SetTimeSource(later);
  }
  EXPECT_EQ(99u, GetTicks());
}

TEST(InputPlayer, AFileWithTheSeedAloneInjectsNothing) {
  CTempDir dir;
  WriteFile("rec.txt", "42\n");
  CManualTime time(1000);
  CMouseJournal journal;
  vorn::testing::CManualTimeSource* real = new vorn::testing::CManualTimeSource(0);
  CInputPlayer player("rec.txt", real);
  const double drawn = RandomUnit();
  EXPECT_EQ(FirstDrawAfterSeed(42), drawn) << "reseeded";
  for (types::ticks t : {0u, 10u, 5000u}) {
    real->Set(t);
    player.Update();
    EXPECT_EQ(t, GetTicks()) << "the manual clock equals the real one";
  }
  EXPECT_TRUE(journal.entries.empty());
}

// A session of SDL events drained by the event task into the hub: every
// listener must see the same events at the same clock values, and draw the
// same random numbers, when the recording is played back.
TEST(InputRoundTrip, PlaybackGivesTheListenersWhatTheRecordingSaw) {
  CTempDir dir;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO)) << SDL_GetError();
  ASSERT_NE(nullptr, SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE)) << SDL_GetError();
  while (SDL_PollEvent(nullptr)) {
    SDL_Event drop;
    SDL_PollEvent(&drop);
  }

  CTaskEventSDL events;
  ASSERT_TRUE(events.Init());
  auto motion = [](int x, int y) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
  };
  auto button = [](Uint8 type, Uint8 b) {
    SDL_Event e = {};
    e.type = type;
    e.button.button = b;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
  };
  const struct {
    types::ticks advance;
    std::vector<SDL_Event> push;
  } script[] = {
      {120, {motion(10, 20)}},
      {33, {motion(11, 22), motion(12, 24)}},
      {0, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)}},
      {250, {motion(40, 30), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)}},
      {1, {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)}},
      {999, {button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP)}},
      {17, {motion(0, 0)}},
  };

  std::vector<std::string> recorded;
  {
    CManualTime time(5000);
    CMouseJournal journal;
    CInputRecorder recorder("session.txt");
    for (const auto& step : script) {
      time->Advance(step.advance);
      for (SDL_Event e : step.push) ASSERT_EQ(0, SDL_PushEvent(&e));
      events.Update();
    }
    recorded = journal.entries;
  }
  ASSERT_EQ(10u, recorded.size());

  std::vector<std::string> replayed;
  {
    CManualTime time(0);
    CMouseJournal journal;
    vorn::testing::CManualTimeSource* real = new vorn::testing::CManualTimeSource(0);
    CInputPlayer player("session.txt", real);
    for (int pass = 0; pass < 2000 && !player.GetEvents().empty(); ++pass) {
      real->Advance(7);
      player.Update();
      if (!player.GetEvents().empty()) {
        EXPECT_LE(GetTicks(), player.GetEvents().front().time) << "never past a pending event";
      }
    }
    EXPECT_TRUE(player.GetEvents().empty());
    replayed = journal.entries;
  }
  EXPECT_EQ(recorded, replayed);
  events.Exit();
  SDL_Quit();
}

}  // namespace
}  // namespace testing
}  // namespace vorn
