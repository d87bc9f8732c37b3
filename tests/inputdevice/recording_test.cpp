// Recording the hub's mouse events and playing them back on the recorded
// clock, and the round trip through SDL's event queue.

#include <algorithm>
#include <ctime>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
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

// A file that may be written but not read could be anything: it is not
// emptied. Root reads every file, so the recorder runs as nobody then.
TEST(InputRecorder, AFileThatCannotBeReadIsNotWrittenOver) {
  CTempDir dir;
  const std::string content = "what only its owner may read\n";
  WriteFile("write-only.dat", content);
  ASSERT_EQ(0, ::chmod("write-only.dat", 0200));
  const uid_t nobody = 65534;
  if (::geteuid() == 0) {
    ASSERT_EQ(0, ::chown(dir.Path().c_str(), nobody, nobody));
    ASSERT_EQ(0, ::chown("write-only.dat", nobody, nobody));
  }
  const pid_t child = ::fork();
  ASSERT_NE(-1, child);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(2);
    const bool refused = RecordingRefusal("write-only.dat") == "cannot be read to tell whether it is a recording";
    CInputRecorder recorder("write-only.dat");
    ::_exit(refused && !recorder.IsWriting() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "refused, with nothing recorded";
  ASSERT_EQ(0, ::chmod("write-only.dat", 0600));
  EXPECT_EQ(content, ReadFile("write-only.dat")) << "untouched";
}

// The refusal of a file that holds something else from the given line on.
std::string NoEventLine(const std::string& name, long line) {
  return "CInputRecorder - \"" + name + "\" holds something other than a recording (line " +
         std::to_string(line) + " is no event), nothing is recorded\n";
}

// Records one move over a file made from content: "" when it recorded,
// else the one line logged (the file then untouched).
std::string RecordOver(const std::string& name, const std::string& content) {
  WriteFile(name, content);
  CLogLines log;
  {
    CInputRecorder recorder(name);
    Hub()->OnMouseMove(3, 4);
  }
  if (log.lines.empty()) {
    const std::vector<std::string> lines = ReadLines(name);
    EXPECT_EQ(2u, lines.size());
    if (lines.size() == 2) {
      EXPECT_EQ("1000 mm 3 4", lines[1]);
    }
    return "";
  }
  EXPECT_EQ(1u, log.lines.size());
  EXPECT_EQ(CLogger::LEVEL_ERROR, log.lines[0].second);
  EXPECT_EQ(content, ReadFile(name)) << "untouched";
  return log.lines[0].first;
}

// A recording is its seed line and event lines (blank lines aside); the
// start of an event line, with its time and the blank after it, may end it
// without a line end, as a write cut short on a full disk leaves it.
TEST(InputRecorder, AFileCountsAsARecordingOnlyWhenEveryLineAfterItsSeedIsAnEvent) {
  CTempDir dir;
  CManualTime time(1000);
  const std::string events = "1234\n10 mm 1 2\n";
  const struct {
    const char* what;
    std::string content;
    long refusedAt;  // the line named in the refusal; 0 records
  } cases[] = {
      {"a list of numbers", "12\n34\n56\n", 2},
      {"two numbers", "800\n600\n", 2},
      {"two numbers without a last line end", "800\n600", 2},
      {"text after events", events + "hello\n20 md 1\n", 3},
      {"a number after an event", "1\n10 md 1\n2\n", 3},
      {"the start of an event line before others", events + "20 m\n30 md 1\n", 3},
      {"the start of an event line with its line end", events + "20 m\n", 3},
      {"the start of an event line with a lone CR", "1234\r10 mm 1 2\r20 m\r", 3},
      {"a start that goes wrong", events + "20 mm 1 -x", 3},
      {"a start without the blank", events + "20", 3},
      {"a line past the player's limit", events + std::string(5000, '7') + "\n20 md 1\n", 3},
      {"a tab", "1234\n\t\n", 2},
      {"control bytes", "1234\n" + std::string("\0\x7f", 2) + "\n", 2},
      {"events and blank lines", "1234\n\n10 mm 1 2\n   \n20 md 1\n", 0},
      {"CR LF", "1234\r\n10 mm 1 2\r\n20 mu 1\r\n", 0},
      {"lone CRs", "1234\r10 mm 1 2\r20 mu 1\r", 0},
      {"cut after the time", events + "20 ", 0},
      {"cut in the kind", events + "20 m", 0},
      {"cut at a minus", events + "20 mm -", 0},
      {"cut in the coordinates", events + "20 mm 3 -1", 0},
      {"cut after a button kind", events + "20 mu", 0},
      {"the first event cut", "1234\n20 md ", 0},
      {"the seed cut", "17000", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.refusedAt == 0 ? std::string() : NoEventLine("file.txt", c.refusedAt),
              RecordOver("file.txt", c.content));
  }
}

// What lies past a player's limit is not read for the check either: a long
// recording followed by anything there is written over, a line that is no
// event inside the limit is found.
TEST(InputRecorder, AnEarlierRecordingIsCheckedAsFarAsAPlayerReadsIt) {
  CTempDir dir;
  const std::string line = "1500 mm 100 200\n";
  const std::size_t margin = 64 * line.size();
  std::string events = "1234\n";
  events.reserve(CInputPlayer::MAX_FILE_SIZE + 2 * margin);
  while (events.size() < CInputPlayer::MAX_FILE_SIZE + margin) events += line;
  const std::size_t inside = events.size() - 2 * margin;  // a line's start
  const auto writeWithJunkAt = [&](std::size_t at) {
    std::ofstream out("long.rec", std::ios::binary);
    out.write(events.data(), static_cast<std::streamsize>(at));
    out << "junk\n" << line;
  };
  writeWithJunkAt(inside);
  const long junkLine = static_cast<long>(std::count(events.begin(), events.begin() + inside, '\n')) + 1;
  EXPECT_EQ("holds something other than a recording (line " + std::to_string(junkLine) + " is no event)",
            RecordingRefusal("long.rec"));
  writeWithJunkAt(events.size());
  EXPECT_EQ("", RecordingRefusal("long.rec"));
}

// A line of the player's longest is judged as the player reads it, as an
// event or as the start of one that ends the file; one byte more is no
// event.
TEST(InputRecorder, ALineOfThePlayersLongestIsJudgedAndOneByteMoreIsRefused) {
  CTempDir dir;
  const std::string events = "1234\n10 mm 1 2\n";
  const std::size_t longest = CInputPlayer::MAX_LINE;
  // An event line and the start of one (its time has leading zeros), each of `size` bytes.
  const auto event = [](std::size_t size) { return "20 md" + std::string(size - 6, ' ') + "1"; };
  const auto start = [](std::size_t size) { return std::string(size - 4, '0') + "20 m"; };
  const struct {
    const char* what;
    std::string content;
    long refusedAt;  // 0 records
  } cases[] = {
      {"an event line of the longest", events + event(longest) + "\n30 mu 1\n", 0},
      {"an event line one byte longer", events + event(longest + 1) + "\n30 mu 1\n", 3},
      {"the longest event line last, without its line end", events + event(longest), 0},
      {"one byte longer, without its line end", events + event(longest + 1), 3},
      {"the start of an event line of the longest, without its line end", events + start(longest), 0},
      {"the start of an event line one byte longer, without its line end", events + start(longest + 1), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("long-line.rec", c.content);
    EXPECT_EQ(c.refusedAt == 0 ? std::string()
                               : "holds something other than a recording (line " + std::to_string(c.refusedAt) +
                                     " is no event)",
              RecordingRefusal("long-line.rec"));
  }
}

// A recording's lines as far as a player reads them: the first
// MAX_FILE_SIZE bytes, of which a line whose line end lies past them is
// not read. A line starting at the limit, or crossing it, is not judged
// (whatever its line ends), one ending just inside it is; the start of an
// event line may end a file of exactly the limit.
TEST(InputRecorder, TheLinesJudgedEndWhereAPlayerStopsReading) {
  CTempDir dir;
  const std::size_t limit = CInputPlayer::MAX_FILE_SIZE;
  // The seed and event lines, `size` bytes in all, with the given line end.
  const auto made = [limit](const std::string& end) {
    const std::string line = "1500 mm 100 200" + end;
    std::string events = "1234" + end;
    events.reserve(limit + 2 * line.size());
    while (events.size() < limit + line.size()) events += line;
    return events;
  };
  const std::string lfEvents = made("\n"), crlfEvents = made("\r\n");
  // Writes them, `size` bytes in all: whole lines, then one padded with
  // blanks. Returns how many lines it wrote.
  const auto writeEventsUpTo = [&](std::ofstream& out, std::size_t size, const std::string& end) {
    const std::size_t seed = 4 + end.size(), line = 15 + end.size();
    const std::size_t lines = (size - seed) / line - 1;
    out.write((end == "\n" ? lfEvents : crlfEvents).data(), static_cast<std::streamsize>(seed + lines * line));
    out << "1500 mm 1" << std::string(size - seed - lines * line - 11 - end.size(), ' ') << " 2" << end;
    return static_cast<long>(lines) + 2;
  };
  const struct {
    const char* what;
    std::size_t headSize;  // of events with the line end
    const char* end;
    std::string tail;      // then an event line after a tail with its line end
    bool refused;          // at the tail's first line
  } cases[] = {
      {"the start of an event line ending a file of the limit", limit - 4, "\n", "20 m", false},
      {"the start of an event line whose line end lies past the limit", limit - 4, "\n", "20 m\n", false},
      {"the start of an event line with its line end just inside the limit", limit - 5, "\n", "20 m\n1500 mm 1 2",
       true},
      {"junk ending its line just inside the limit", limit - 5, "\n", "junk\n", true},
      {"junk crossing the limit", limit - 1, "\n", "junk\n", false},
      {"junk starting at the limit", limit, "\n", "junk\n", false},
      {"junk starting at the limit after CR LF lines", limit, "\r\n", "junk\r\n", false},
      {"junk ending its CR LF just inside the limit", limit - 6, "\r\n", "junk\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    long tailLine = 0;
    {
      std::ofstream out("long.rec", std::ios::binary);
      tailLine = writeEventsUpTo(out, c.headSize, c.end) + 1;
      out << c.tail;
      if (c.tail.back() == '\n') out << "1500 mm 1 2\n";
    }
    struct stat written;
    ASSERT_EQ(0, ::stat("long.rec", &written));
    ASSERT_EQ(c.headSize + c.tail.size() + (c.tail.back() == '\n' ? 12 : 0), static_cast<std::size_t>(written.st_size));
    EXPECT_EQ(c.refused ? "holds something other than a recording (line " + std::to_string(tailLine) + " is no event)"
                        : std::string(),
              RecordingRefusal("long.rec"));
  }
}

// Any length of a file the recorder wrote, as a crash or a full disk may
// leave it, still counts, unless the cut falls inside an event's time.
TEST(InputRecorder, EveryLengthOfAFileItWroteCountsButACutInsideATime) {
  CTempDir dir;
  CManualTime time(1000);
  {
    CInputRecorder recorder("made.rec");
    time->Set(1500);
    Hub()->OnMouseMove(10, -20);
    time->Set(21600);
    Hub()->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
    Hub()->OnMouseButtonUp(MOUSE_BUTTON_WHEELDOWN);
  }
  const std::string made = ReadFile("made.rec");
  ASSERT_EQ(4u, ReadLines("made.rec").size());
  int refused = 0;
  for (std::size_t length = 1; length <= made.size(); ++length) {
    const std::string cut = made.substr(0, length);
    SCOPED_TRACE(cut);
    WriteFile("cut.rec", cut);
    const std::string::size_type lastEnd = cut.rfind('\n');
    const std::string last = lastEnd == std::string::npos ? "" : cut.substr(lastEnd + 1);
    const bool inATime = !last.empty() && last.find(' ') == std::string::npos;
    const long lineNumber = static_cast<long>(std::count(cut.begin(), cut.end(), '\n')) + 1;
    EXPECT_EQ(inATime ? "holds something other than a recording (line " + std::to_string(lineNumber) +
                            " is no event)"
                      : "",
              RecordingRefusal("cut.rec"));
    refused += inATime ? 1 : 0;
  }
  EXPECT_EQ(4 + 5 + 5, refused) << "the cuts inside 1500, 21600 and 21600";
}

// A link is followed to the file it leads to, which is judged as the name
// itself would be: an earlier recording is written over and the link stays;
// a link that leads to no file yet makes it, as a new name does, where the
// link points; a link into no folder or in a loop gets the error line.
TEST(InputRecorder, RecordsThroughALinkIntoTheFileItLeadsTo) {
  CTempDir dir;
  CManualTime time(1000);
  ASSERT_EQ(0, ::mkdir("sub", 0700));
  WriteFile("earlier.rec", "1234\n10 mm 1 2\n");
  WriteFile("data.txt", "12\n34\n");
  const struct {
    const char* link;
    const char* target;  // as the link holds it
    const char* file;    // the file recorded into, seen from here; nullptr: refused
    const char* refusal;
  } cases[] = {
      {"to-earlier", "earlier.rec", "earlier.rec", nullptr},
      {"sub/to-to-earlier", "../to-earlier", "earlier.rec", nullptr},
      {"sub/dangling", "../made.rec", "made.rec", nullptr},
      {"dangling-abs", nullptr, "made-abs.rec", nullptr},
      {"to-data", "data.txt", nullptr,
       "CInputRecorder - \"to-data\" holds something other than a recording (line 2 is no event), "
       "nothing is recorded\n"},
      {"into-no-folder", "no/such/folder/x.rec", nullptr,
       "CInputRecorder - could not write the recording file \"into-no-folder\", nothing is recorded\n"},
      {"loop-a", "loop-b", nullptr,
       "CInputRecorder - could not write the recording file \"loop-a\", nothing is recorded\n"},
  };
  ASSERT_EQ(0, ::symlink("loop-a", "loop-b"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string target = c.target != nullptr ? c.target : dir.Path() + "/made-abs.rec";
    ASSERT_EQ(0, ::symlink(target.c_str(), c.link));
    const std::string before = c.file != nullptr && FileExists(c.file) ? ReadFile(c.file) : "";
    CLogLines log;
    {
      CInputRecorder recorder(c.link);
      Hub()->OnMouseMove(3, 4);
    }
    struct stat link;
    ASSERT_EQ(0, ::lstat(c.link, &link));
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays a link";
    if (c.file != nullptr) {
      EXPECT_TRUE(log.lines.empty());
      const std::vector<std::string> lines = ReadLines(c.file);
      ASSERT_EQ(2u, lines.size()) << "was: " << before;
      EXPECT_EQ("1000 mm 3 4", lines[1]);
    } else {
      ASSERT_EQ(1u, log.lines.size());
      EXPECT_EQ(c.refusal, log.lines[0].first);
    }
  }
  EXPECT_EQ("12\n34\n", ReadFile("data.txt"));
  EXPECT_FALSE(FileExists("no")) << "no folder made";
  EXPECT_FALSE(FileExists("sub/made.rec")) << "made where the link points, not beside it";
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

// Played back later in the run that recorded it, the real clock is past
// every event: none waits for its time, each update plays the events of the
// next recorded clock value, and the engine clock jumps to it.
TEST(InputPlayer, PlayedLateEachUpdatePlaysTheNextRecordedClockValueAtOnce) {
  CTempDir dir;
  WriteFile("rec.txt", "1\n100 mm 1 1\n100 md 1\n250 mu 1\n900 mm 2 2\n");
  CManualTime time(0);
  CMouseJournal journal;
  CInputPlayer player("rec.txt", new vorn::testing::CManualTimeSource(60000));
  const struct {
    size_t injected;
    types::ticks clock;
  } updates[] = {{0, 100}, {2, 250}, {3, 900}, {4, 60000}};
  for (const auto& u : updates) {
    SCOPED_TRACE(u.clock);
    player.Update();
    EXPECT_EQ(u.injected, journal.entries.size());
    EXPECT_EQ(u.clock, GetTicks());
  }
  ASSERT_EQ(4u, journal.entries.size());
  EXPECT_EQ(0u, journal.entries[2].find("t=250 up 1"));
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
