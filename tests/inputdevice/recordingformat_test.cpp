// Recording files: the event lines as written and read, and whole files
// with their seed line, malformed lines and CR LF line ends.

#include <gtest/gtest.h>

#include "recordingfixture.h"
#include "support/manualtimesource.h"
#include "support/tempdir.h"
#include "vorn/inputdevice/cinputplayer.h"
#include "vorn/inputdevice/crecordedinputevent.h"

namespace vorn {
namespace testing {
namespace {

// Short alias so the tables fit; E takes time, kind, x, y and button, and the cases fill x and y
// only for moves and button only for presses and releases.
typedef CRecordedInputEvent E;

// Each case pairs a line with the event FromLine must produce: runs of blanks, a trailing CR,
// missing trailing fields read as zero, the extremes of the unsigned time and of int coordinates,
// and words past the last field, which are ignored.
TEST(RecordingFormat, GoodLinesAreRead) {
  const struct {
    const char* line;
    E event;
  } cases[] = {
      {"1500 mm 10 20", E(1500, E::KIND_MOVE, 10, 20, 0)},
      {"1600 md 1", E(1600, E::KIND_BUTTON_DOWN, 0, 0, 1)},
      {"1700 mu 1", E(1700, E::KIND_BUTTON_UP, 0, 0, 1)},
      {"0 mm -5 -7", E(0, E::KIND_MOVE, -5, -7, 0)},
      {"4294967295 md 16", E(4294967295u, E::KIND_BUTTON_DOWN, 0, 0, 16)},
      {"12  mm   3  4", E(12, E::KIND_MOVE, 3, 4, 0)},
      {"  12 mu 4  ", E(12, E::KIND_BUTTON_UP, 0, 0, 4)},
      {"1500 mm 10 20\r", E(1500, E::KIND_MOVE, 10, 20, 0)},
      {"1600 md 2\r", E(1600, E::KIND_BUTTON_DOWN, 0, 0, 2)},
      {"10 md", E(10, E::KIND_BUTTON_DOWN, 0, 0, 0)},
      {"10 mm", E(10, E::KIND_MOVE, 0, 0, 0)},
      {"10 mm -2147483648 2147483647", E(10, E::KIND_MOVE, INT32_MIN, INT32_MAX, 0)},
      {"10 mu 0 extra", E(10, E::KIND_BUTTON_UP, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Starts from values no case expects, so a field FromLine failed to write, such as x when only
    // a button is given, would show as 1, 2 or 3 instead of zero.
    E read(99, E::KIND_BUTTON_UP, 1, 2, 3);
    ASSERT_TRUE(E::FromLine(c.line, read));
    EXPECT_EQ(c.event.time, read.time);
    EXPECT_EQ(c.event.kind, read.kind);
    EXPECT_EQ(c.event.x, read.x);
    EXPECT_EQ(c.event.y, read.y);
    EXPECT_EQ(c.event.button, read.button);
  }
}

// Every line here must make FromLine return false and leave its output untouched, so a caller
// keeps whatever event it held before the failed read.
TEST(RecordingFormat, MalformedLinesAreRefusedAndLeaveTheEventAlone) {
  const char* const lines[] = {
      "",                         // the empty line after the last line break
      "   ",                      //
      "\r",                       //
      "1500",                     // no kind
      "mm 10 20",                 // no time
      "1500 xx 1 2",              // unknown kind
      "1500 MM 1 2",              // kinds are lower case
      "-1 mm 1 2",                // times are unsigned
      "4294967296 mm 1 2",        // beyond 32 bits
      "15a mm 1 2",               //
      "1.5 md 1",                 //
      "1500 mm ten 20",           //
      "1500 mm ten",              // a lone coordinate too
      "1500 mm -",                //
      "1500 mm 10 2x",            //
      "1500 mm 99999999999 1",    // beyond int
      "1500 mm 2147483648 1",     //
      "1500 mm 1 -2147483649",    //
      "1500 md -1",               // buttons are unsigned
      "1500 md left",             //
      "1500\tmm 1 2",             // fields are cut at blanks only
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    E read(99, E::KIND_BUTTON_UP, 1, 2, 3);
    EXPECT_FALSE(E::FromLine(line, read));
    // Compares the whole event with operator== against its starting value, so a field written
    // before the line was refused would fail the check.
    EXPECT_TRUE(read == E(99, E::KIND_BUTTON_UP, 1, 2, 3));
  }
}

// ToLine writes only the fields the kind uses, a press as "1600 md 1" with no coordinates, and
// FromLine must rebuild an equal event from that text.
TEST(RecordingFormat, WrittenLinesReadBackTheSame) {
  const E events[] = {E(1500, E::KIND_MOVE, 10, 20, 0), E(1600, E::KIND_BUTTON_DOWN, 0, 0, 1),
                      E(1700, E::KIND_BUTTON_UP, 0, 0, 1), E(0, E::KIND_MOVE, -3, -4, 0),
                      E(4294967295u, E::KIND_BUTTON_DOWN, 0, 0, 16)};
  const char* const texts[] = {"1500 mm 10 20", "1600 md 1", "1700 mu 1", "0 mm -3 -4",
                               "4294967295 md 16"};
  for (size_t i = 0; i < sizeof(events) / sizeof(events[0]); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(texts[i], events[i].ToLine());
    E read;
    ASSERT_TRUE(E::FromLine(events[i].ToLine(), read));
    EXPECT_TRUE(read == events[i]);
  }
  // RecordedButton expects one button bit: 3 has two bits set and gives 0, 32 also gives 0, and
  // MOUSE_BUTTON_WHEELUP gives 8.
  EXPECT_EQ(0u, RecordedButton(3)) << "no single button";
  EXPECT_EQ(0u, RecordedButton(32));
  EXPECT_EQ(8u, RecordedButton(MOUSE_BUTTON_WHEELUP));
}

// What a write cut short leaves of an event line: every start of a line
// as written, from the blank after its time on, and nothing else.
TEST(RecordingFormat, TheStartsOfEventLinesAreKnown) {
  // Each written line is cut at every length from just past its first blank to its full size, so
  // "0 mu 1" yields "0 ", "0 m", "0 mu", "0 mu " and "0 mu 1", and all must count as starts.
  for (const char* written : {"1500 mm 10 -20", "4294967295 md 16", "0 mu 1", "7 mm -2147483648 0"}) {
    const std::string line = written;
    for (std::size_t length = line.find(' ') + 1; length <= line.size(); ++length) {
      SCOPED_TRACE(line.substr(0, length));
      EXPECT_TRUE(IsStartOfEventLine(line.substr(0, length)));
    }
  }
  // None of these can grow into a valid line: a leading blank, doubled blanks, a tab, an unknown
  // or upper case kind, a third coordinate, a second button, a blank after the last field, or a
  // stray sign.
  const char* const others[] = {
      "",          "1500",       " 1500 m",     "-1 m",           "15a m",       "1500  mm",
      "1500 mx",   "1500 MM",    "1500 mm  1",  "1500 mm 1 2 3",  "1500 mm 1 2 ", "1500 mm --1",
      "1500 md -", "1500 md -1", "1500 md 1 2", "1500\tmm",       "mm 1 2",      "1500 mm 1-",
  };
  for (const char* line : others) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(IsStartOfEventLine(line));
  }
}

TEST(RecordingFormat, FilesLoadTheirSeedAndEvents) {
  const std::vector<E> three = {E(1500, E::KIND_MOVE, 10, 20, 0), E(1600, E::KIND_BUTTON_DOWN, 0, 0, 1),
                                E(1700, E::KIND_BUTTON_UP, 0, 0, 1)};
  // A seed that can't be read, being past 64 bits, not a number, or absent in an empty file, is
  // expected to seed with 0 and warn once. Malformed event lines warn and are dropped, later lines
  // still load, and an empty line is dropped without a warning.
  const struct {
    const char* what;
    std::string content;
    double seed;
    std::vector<E> events;
    int warnings;
  } cases[] = {
      {"plain", "123\n1500 mm 10 20\n1600 md 1\n1700 mu 1\n", 123, three, 0},
      {"CR LF", "123\r\n1500 mm 10 20\r\n1600 md 1\r\n1700 mu 1\r\n", 123, three, 0},
      {"no last line end", "123\n1500 mm 10 20\n1600 md 1\n1700 mu 1", 123, three, 0},
      {"the seed alone", "123\n", 123, {}, 0},
      {"a negative seed", "-42\n", -42, {}, 0},
      {"a 64-bit seed", "9999999999999\n", 9999999999999.0, {}, 0},
      {"the largest seed", "9223372036854775807\n", 9223372036854775807.0, {}, 0},
      {"the smallest seed", "-9223372036854775808\n", -9223372036854775808.0, {}, 0},
      {"a seed past 64 bits", "9223372036854775808\n", 0, {}, 1},
      {"a seed between blanks", "  77 \r\n", 77, {}, 0},
      {"a seed that is no number", "junk\n1500 mm 10 20\n", 0,
       {E(1500, E::KIND_MOVE, 10, 20, 0)}, 1},
      {"an empty file", "", 0, {}, 1},
      {"malformed lines are skipped",
       "5\n1500 mm 10 20\nbad line\n1550 zz 1\n\n1600 md 1\n1700 mu 1\n", 5, three, 2},
      {"same times keep file order", "5\n10 md 1\n10 mu 1\n", 5,
       {E(10, E::KIND_BUTTON_DOWN, 0, 0, 1), E(10, E::KIND_BUTTON_UP, 0, 0, 1)}, 0},
  };
  CTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("recording.txt", c.content);
    CLogLines log;
    // The constructor alone must read the file and reseed the generator, since the draw below
    // comes right after it.
    CInputPlayer player("recording.txt", new vorn::testing::CManualTimeSource(0));
    const double drawn = RandomUnit();
    // The next draw after construction must equal the first draw after SetRandomSeed(seed), which
    // checks the seed line without asking the player for it.
    EXPECT_EQ(FirstDrawAfterSeed(c.seed), drawn) << "seeded from the first line";
    ASSERT_EQ(c.events.size(), player.GetEvents().size());
    // Events keep file order, even when their times are equal as in the last case.
    for (size_t i = 0; i < c.events.size(); ++i) EXPECT_TRUE(c.events[i] == player.GetEvents()[i]) << i;
    EXPECT_EQ(c.warnings, log.CountAt(CLogger::LEVEL_WARNING));
  }
}

TEST(RecordingFormat, ASkippedLineIsNamedInTheLog) {
  CTempDir dir;
  WriteFile("recording.txt", "5\n1500 mm 10 20\n1500 mm 1 x\n");
  CLogLines log;
  CInputPlayer player("recording.txt", new vorn::testing::CManualTimeSource(0));
  EXPECT_EQ(1u, player.GetEvents().size());
  EXPECT_TRUE(log.Has("line 3")) << "the line number";
  EXPECT_TRUE(log.Has("1500 mm 1 x"));
}

// Lines the log got: printable text only, so that no byte of the file can
// end a line early or reach a terminal.
void ExpectPrintable(const CLogLines& log) {
  // Stops one byte short of each logged line, leaving out its final byte, which the excerpt test
  // shows is a line break.
  for (const auto& line : log.lines) {
    for (std::size_t i = 0; i + 1 < line.first.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line.first[i]);
      ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in: " << line.first;
    }
  }
}

// Bytes of a fixed generator, with a line end now and then.
std::string RandomBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // A fixed start state gives the same bytes on every run, so the expected counts stay stable.
  unsigned int state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 23);
  }
  // A line break every 97 bytes from byte 37 on cuts the data into many short lines rather than
  // one over-long line.
  for (std::size_t i = 37; i < size; i += 97) bytes[i] = '\n';
  return bytes;
}

TEST(RecordingFormat, HostileFilesAreReadWithinTheLimitsAndLogFewLines) {
  // The third line is 100000 digits, far past the line limit, so only the move before it is kept.
  const std::string huge = "5\n1500 mm 10 20\n" + std::string(100000, '7') + "\n1600 md 1\n";
  // An event line of `size` bytes between two others, or last without its line end.
  const auto longLine = [](std::size_t size, bool last) {
    // "1600 md" is 7 bytes, then size - 8 blanks and "1", giving exactly size bytes; for size 10
    // that is "1600 md  1".
    const std::string line = "1600 md" + std::string(size - 8, ' ') + "1";
    return "5\n1500 mm 10 20\n" + line + (last ? "" : "\n1700 mu 1\n");
  };
  // Follows the player's own limit so the boundary cases move with it; the expected error texts
  // fix it at 4096.
  const std::size_t limit = CInputPlayer::MAX_LINE;
  // Six lines here are malformed: the eight x's, the line starting with a NUL byte, yy, zz, ww and
  // vv. The empty line is dropped without a warning, as in the load test. With five named lines
  // expected, the sixth goes only into the summary.
  const std::string bad = "5\n" + std::string(8, 'x') + "\n" + std::string(1, '\0') + "\x1b[2J\n" +
                          "\nyy\n1500 mm 10 20\nzz\nww\nvv\n1600 md 1\n";
  const struct {
    const char* what;
    std::string file;     // written first unless it names a device
    std::size_t events;   // read before the reading ended
    int warnings;
    const char* error;    // part of the one error line, or none
    const char* summary;  // part of the one summary line, or none
  } cases[] = {
      {"one huge line", huge, 1, 0, "\"recording.txt\" line 3 is longer than 4096 bytes", nullptr},
      {"a line of the limit", longLine(limit, false), 3, 0, nullptr, nullptr},
      {"a line one byte longer", longLine(limit + 1, false), 1, 0, "\"recording.txt\" line 3 is longer than 4096 bytes",
       nullptr},
      {"a last line of the limit", longLine(limit, true), 2, 0, nullptr, nullptr},
      {"a last line one byte longer", longLine(limit + 1, true), 1, 0,
       "\"recording.txt\" line 3 is longer than 4096 bytes", nullptr},
      {"bad lines", bad, 2, 6, nullptr, "skipped 6 lines of \"recording.txt\" in all"},
      {"as many bad lines as are named", "5\na\nb\n1500 mm 10 20\nc\nd\ne\n", 1, 5, nullptr, nullptr},
      {"random bytes", RandomBytes(1 << 20), 0, 7, nullptr, " in all, the first 5 are named above"},
      {"/dev/zero", "", 0, 1, "\"/dev/zero\" line 1 is longer than 4096 bytes", nullptr},
      {"/dev/urandom", "", 0, 7, "\"/dev/urandom\" is larger than 33554432 bytes",
       " in all, the first 5 are named above"},
  };
  CTempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Case names starting with '/' are opened as given, with nothing written. /dev/zero never ends
    // a line, and /dev/urandom never ends, so reading must stop at a limit instead of at end of
    // file.
    const bool device = c.what[0] == '/';
    if (!device) WriteFile("recording.txt", c.file);
    CLogLines log;
    CInputPlayer player(device ? c.what : "recording.txt", new vorn::testing::CManualTimeSource(0));
    EXPECT_EQ(c.events, player.GetEvents().size());
    EXPECT_EQ(c.warnings, log.CountAt(CLogger::LEVEL_WARNING));
    // Each case logs at most one error line: reading stops at the first over-long line or file and
    // keeps the events read before it.
    EXPECT_EQ(c.error ? 1 : 0, log.CountAt(CLogger::LEVEL_ERROR));
    if (c.error) {
      EXPECT_TRUE(log.Has(c.error));
    }
    if (c.summary) {
      EXPECT_TRUE(log.Has(c.summary));
    }
    // Every case, including the raw and random bytes, must reach the log as printable text only.
    ExpectPrintable(log);
  }
}

TEST(RecordingFormat, SkippedLinesShowAShortEscapedExcerpt) {
  CTempDir dir;
  // The bad event line holds control bytes, a backslash, a byte above 0x7f and then 200 q's.
  WriteFile("recording.txt", "5\n1500 mm \x01\x7f\\ \xe9" + std::string(200, 'q') + "\n");
  CLogLines log;
  CInputPlayer player("recording.txt", new vorn::testing::CManualTimeSource(0));
  ASSERT_EQ(1u, log.lines.size());
  // Each such byte and the backslash become \xNN, so a literal backslash can't pass for an escape.
  // The 13 raw bytes before the q's plus 67 q's make 80 bytes of the line shown, followed by
  // "...".
  EXPECT_EQ("CInputPlayer - skipped line 2 of \"recording.txt\": 1500 mm \\x01\\x7f\\x5c \\xe9" +
                std::string(67, 'q') + "...\n",
            log.lines[0].first);
}

// A missing or empty name gives no events and leaves the generator alone; only a name that was
// given produces an error line.
TEST(RecordingFormat, AMissingFileGivesNoEventsAndNoReseeding) {
  CTempDir dir;
  for (const char* name : {"no-such-recording.txt", ""}) {
    SCOPED_TRACE(name);
    // FirstDrawAfterSeed reseeds the generator itself, so the seed is set again before the player
    // is built.
    const double expected = FirstDrawAfterSeed(31337);
    SetRandomSeed(31337);
    CLogLines log;
    CInputPlayer player(name, new vorn::testing::CManualTimeSource(0));
    EXPECT_TRUE(player.GetEvents().empty());
    EXPECT_EQ(expected, RandomUnit()) << "the generator was left alone";
    EXPECT_EQ(*name ? 1 : 0, log.CountAt(CLogger::LEVEL_ERROR));
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
