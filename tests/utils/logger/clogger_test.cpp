/*
 * Checks the shared logger from GetLogger and the file output behind it. Text from Write, Printf
 * or the stream operators collects in a line buffer until a line end, then goes to every listener
 * with the line's level, which falls back to normal after each line; indentation events skip the
 * buffer. Printf text is cut at PRINTF_LENGTH and every line at MAX_LINE_LENGTH, each cut marked
 * with a count of lost characters. CLogFileWriter formats log files with a header, level marks,
 * indentation and an optional summary, CLogListenerForFile filters by level in front of it, and
 * LogExcerpt quotes input text. The fixture adds a recording listener before each test and removes
 * it after, because the logger is shared across tests.
 */
#include "vorn/utils/logger/clogger.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/tempdir.h"
#include "vorn/utils/logger/clogfilewriter.h"
#include "vorn/utils/logger/cloglistenerforfile.h"
#include "vorn/utils/logger/logexcerpt.h"

namespace vorn {
namespace {

using testing::CTempDir;
using testing::ReadFile;
using testing::ReadLines;

// Records what the logger hands to its listeners.
class CRecordingListener : public ILogListener {
 public:
  // Keeps every line with its level in arrival order, so whole sequences can be compared.
  void Write(const std::string& line, int level) override { lines.emplace_back(line, level); }
  std::vector<std::pair<std::string, int>> lines;
};

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override { GetLogger()->AddListener(&myListener); }
  void TearDown() override { GetLogger()->RemoveListener(&myListener); }
  CRecordingListener myListener;
};

TEST_F(LoggerTest, LevelsApplyToOneLineAndFallBackToNormal) {
  // Each level call applies to the line it starts; the line after it falls back to normal, level
  // 1.
  GetLogger()->Error() << "bad" << std::endl;
  *GetLogger() << "plain" << std::endl;
  GetLogger()->Warning() << "careful " << 7 << std::endl;
  GetLogger()->Debug() << "detail" << std::endl;
  std::vector<std::pair<std::string, int>> expected = {
      {"bad\n", 3}, {"plain\n", 1}, {"careful 7\n", 2}, {"detail\n", 0}};
  EXPECT_EQ(myListener.lines, expected);
}

TEST_F(LoggerTest, LineEndsSplitTextAndUnfinishedTextWaits) {
  // The text up to the line end goes out at once; "b" stays in the buffer until std::endl.
  GetLogger()->Write("a\nb");
  ASSERT_EQ(myListener.lines.size(), 1u);
  EXPECT_EQ(myListener.lines[0].first, "a\n");
  *GetLogger() << std::endl;
  ASSERT_EQ(myListener.lines.size(), 2u);
  EXPECT_EQ(myListener.lines[1].first, "b\n");

  // "\r\n" ends two lines, the second empty; NUL ends a line too.
  GetLogger()->Write(std::string("x\r\ny", 4));
  // The NUL ends the buffered "y" as a line end would; every line end reaches listeners as "\n".
  GetLogger()->Write(std::string("\0", 1));
  ASSERT_EQ(myListener.lines.size(), 5u);
  EXPECT_EQ(myListener.lines[2].first, "x\n");
  EXPECT_EQ(myListener.lines[3].first, "\n");
  EXPECT_EQ(myListener.lines[4].first, "y\n");
}

TEST_F(LoggerTest, StreamFormsOfValues) {
  const char* pointerText = "ptr";
  // The array is printed as a C string, so the text after its NUL never shows.
  char array[] = "arr\0hidden";
  *GetLogger() << pointerText << "|" << array << "|" << std::string("str") << "|" << -12 << "|" << 4000000000u
               << "|" << static_cast<uint16_t>(65535) << "|" << static_cast<uint8_t>(65) << "|" << 1.5f << "|"
               << 3.14159265f << std::endl;
  ASSERT_EQ(myListener.lines.size(), 1u);
  // uint8_t 65 prints as a number, not as a character, and the float shows six significant digits.
  EXPECT_EQ(myListener.lines[0].first, "ptr|arr|str|-12|4000000000|65535|65|1.5|3.14159\n");
}

TEST_F(LoggerTest, PrintfKeepsNormalLevelAndCutsAt1023) {
  GetLogger()->Printf("%d-%s\n", 42, "x");
  std::string exact(1023, 'e');
  // Exactly 1023 characters pass uncut; this text has no line end, so std::endl closes the line.
  GetLogger()->Printf("%s", exact.c_str());
  *GetLogger() << std::endl;
  std::string longer(2000, 'l');
  GetLogger()->Printf("%s", longer.c_str());
  *GetLogger() << std::endl;
  ASSERT_EQ(myListener.lines.size(), 3u);
  EXPECT_EQ(myListener.lines[0], std::make_pair(std::string("42-x\n"), 1));
  EXPECT_EQ(myListener.lines[1].first, exact + "\n");
  // 2000 - 1023 = 977 characters are counted in the marker.
  EXPECT_EQ(myListener.lines[2].first, std::string(1023, 'l') + " [... 977 more characters cut]\n");
}

// A Printf text past 1023 characters keeps its first 1023 (less a UTF-8
// character the cut would split), then the marker where it was cut; it ends
// its line when the text had a line end after the cut, and otherwise joins
// the next text as an uncut one would.
TEST_F(LoggerTest, APrintfTextThatIsCutKeepsItsLineEnd) {
  ASSERT_EQ(1023u, CLogger::PRINTF_LENGTH);
  const std::string euro = "\xe2\x82\xac";  // three bytes
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;  // then "next"
  };
  // The count leaves out the line end that follows the cut: 1024 'c' lose 1, the carriage return
  // case loses 1100 - 1023 = 77, and "\nlost" adds its four letters to 477 for 481. With "one\n"
  // first, only 1019 'h' fit. The euro case keeps 1022 'i', because a cut at 1023 would split the
  // three bytes, and those bytes are the 3 lost.
  const Case cases[] = {
      {"1022 and a line end", std::string(1022, 'a') + "\n", {std::string(1022, 'a') + "\n", "next\n"}},
      {"1023 and a line end: only the line end is past the cut", std::string(1023, 'b') + "\n",
       {std::string(1023, 'b') + "\n", "next\n"}},
      {"1024 and a line end", std::string(1024, 'c') + "\n",
       {std::string(1023, 'c') + " [... 1 more characters cut]\n", "next\n"}},
      {"far over with a line end", std::string(5000, 'd') + "\n",
       {std::string(1023, 'd') + " [... 3977 more characters cut]\n", "next\n"}},
      {"a carriage return past the cut", std::string(1100, 'e') + "\r",
       {std::string(1023, 'e') + " [... 77 more characters cut]\n", "next\n"}},
      {"text after the line end is cut too", std::string(1500, 'f') + "\nlost",
       {std::string(1023, 'f') + " [... 481 more characters cut]\n", "next\n"}},
      {"no line end: joins the next", std::string(2000, 'g'),
       {std::string(1023, 'g') + " [... 977 more characters cut]next\n"}},
      {"lines before the cut stay whole", "one\n" + std::string(2000, 'h') + "\n",
       {"one\n", std::string(1019, 'h') + " [... 981 more characters cut]\n", "next\n"}},
      {"a character across the cut", std::string(1022, 'i') + euro + "\n",
       {std::string(1022, 'i') + " [... 3 more characters cut]\n", "next\n"}},
      {"a NUL ends the text, as in the buffer", std::string(10, 'j') + std::string(1, '\0') + std::string(2000, 'k'),
       {std::string(10, 'j') + "next\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    myListener.lines.clear();
    // c_str would stop at an embedded NUL, so a text with one is passed as its two halves around a
    // %c of 0.
    if (c.text.find('\0') == std::string::npos) {
      GetLogger()->Printf("%s", c.text.c_str());
    } else {
      GetLogger()->Printf("%s%c%s", c.text.substr(0, 10).c_str(), 0, c.text.substr(11).c_str());
    }
    *GetLogger() << "next" << std::endl;
    std::vector<std::string> lines;
    for (const auto& line : myListener.lines) lines.push_back(line.first);
    EXPECT_EQ(c.lines, lines);
  }
}

// The level of the line stays. The marker of a cut Printf text goes where it
// was cut while it fits within the line's 4096 characters; past them the
// line is cut, and one marker at its end counts all that it lost.
TEST_F(LoggerTest, APrintfCutMeetsTheLineLimit) {
  const std::string marker977 = " [... 977 more characters cut]";  // 30 characters
  ASSERT_EQ(30u, marker977.size());
  struct Case {
    const char* name;
    std::size_t before;  // characters already in the line
    std::string line;
  };
  // At 3000, 3000 + 1023 + 30 + 5 = 4058 leaves room for "later". At 3044 the marker would end at
  // 4097, so the line keeps 4067 characters and its end marker counts 977 + 5 = 982. At 3500 only
  // 4096 - 3500 = 596 'y' fit, losing 1404 of the text plus the 5 of "later".
  const Case cases[] = {
      {"the marker fits", 3000, std::string(3000, 'x') + std::string(1023, 'y') + marker977 + "later"},
      // 3043 + 1023 + 30 make 4096: "later" is past the line's limit.
      {"the marker just fits", 3043,
       std::string(3043, 'x') + std::string(1023, 'y') + marker977 + " [... 5 more characters cut]"},
      {"the marker does not fit", 3044,
       std::string(3044, 'x') + std::string(1023, 'y') + " [... 982 more characters cut]"},
      {"past the limit already", 3500,
       std::string(3500, 'x') + std::string(596, 'y') + " [... 1409 more characters cut]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    myListener.lines.clear();
    // Warning sets the level for the line the following writes build, as the expected level 2
    // shows.
    GetLogger()->Warning();
    GetLogger()->Write(std::string(c.before, 'x'));
    GetLogger()->Printf("%s", std::string(2000, 'y').c_str());
    *GetLogger() << "later" << std::endl;
    *GetLogger() << "next" << std::endl;
    // The cut line still ends at std::endl, so "next" forms a line of its own at normal level.
    ASSERT_EQ(2u, myListener.lines.size());
    EXPECT_EQ(std::make_pair(c.line + "\n", 2), myListener.lines[0]);
    EXPECT_EQ(std::make_pair(std::string("next\n"), 1), myListener.lines[1]);
  }
}

// A line whose marker did not fit is a cut line: a second cut Printf text
// gets no marker of its own, though its 28 would fit (up to 4068 characters
// before it), and the one marker at the end counts both losses.
TEST_F(LoggerTest, ALineWhoseCutMarkerDidNotFitGetsNoSecondMarker) {
  const std::string marker977 = " [... 977 more characters cut]";
  ASSERT_EQ(28u, std::string(" [... 1 more characters cut]").size());
  struct Case {
    const char* name;
    std::size_t before;  // characters already in the line
    std::string line;
  };
  // 977 + 1024 = 2001: the second text loses all 1024 characters, not just 1 as its own cut would
  // take, since nothing more enters a line once it has been cut.
  const Case cases[] = {
      // The first marker ends the line at 4096: the second text is past it.
      {"the first marker just fits", 3043,
       std::string(3043, 'x') + std::string(1023, 'y') + marker977 + " [... 1024 more characters cut]"},
      {"the first marker does not fit", 3044,
       std::string(3044, 'x') + std::string(1023, 'y') + " [... 2001 more characters cut]"},
      {"the second marker would just fit", 3045,
       std::string(3045, 'x') + std::string(1023, 'y') + " [... 2001 more characters cut]"},
      {"the second marker would not fit either", 3046,
       std::string(3046, 'x') + std::string(1023, 'y') + " [... 2001 more characters cut]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    myListener.lines.clear();
    GetLogger()->Write(std::string(c.before, 'x'));
    GetLogger()->Printf("%s", std::string(2000, 'y').c_str());
    GetLogger()->Printf("%s", std::string(1024, 'z').c_str());
    *GetLogger() << std::endl;
    *GetLogger() << "next" << std::endl;
    ASSERT_EQ(2u, myListener.lines.size());
    EXPECT_EQ(c.line + "\n", myListener.lines[0].first);
    EXPECT_EQ("next\n", myListener.lines[1].first);
  }
}

TEST_F(LoggerTest, IndentationBypassesTheLineBuffer) {
  GetLogger()->Write("half");
  // Both events reach the listener at once with empty text, ahead of the still-buffered "half".
  GetLogger()->IncreaseIndent();
  GetLogger()->DecreaseIndent();
  *GetLogger() << std::endl;
  std::vector<std::pair<std::string, int>> expected = {
      {"", CLogger::LEVEL_INDENT_DEEPER}, {"", CLogger::LEVEL_INDENT_SHALLOWER}, {"half\n", 1}};
  EXPECT_EQ(myListener.lines, expected);
}

TEST(LoggerLevels, TheNamedLevelsHaveTheirNumbers) {
  EXPECT_EQ(0, CLogger::LEVEL_DEBUG);
  EXPECT_EQ(1, CLogger::LEVEL_NORMAL);
  EXPECT_EQ(2, CLogger::LEVEL_WARNING);
  EXPECT_EQ(3, CLogger::LEVEL_ERROR);
  // Indentation events use negative levels, below every text level.
  EXPECT_EQ(-2, CLogger::LEVEL_INDENT_DEEPER);
  EXPECT_EQ(-1, CLogger::LEVEL_INDENT_SHALLOWER);
}

// A line past the limit keeps its first MAX_LINE_LENGTH characters (less a
// UTF-8 character the cut would split) and ends in a marker; the line end
// and the level stay, and the next line starts afresh.
TEST_F(LoggerTest, LongLinesAreCutWithAMarker) {
  const std::size_t max = CLogger::MAX_LINE_LENGTH;
  ASSERT_EQ(4096u, max);
  const std::string euro = "\xe2\x82\xac";  // three bytes
  struct Case {
    const char* name;
    std::string text;
    std::string line;
  };
  // The euro case keeps 4095 'd' and loses its three bytes plus "tail", 7 in all; a character that
  // ends exactly at 4096 is kept whole, and only "!" is lost.
  const Case cases[] = {
      {"at the limit", std::string(max, 'a'), std::string(max, 'a')},
      {"one over", std::string(max + 1, 'b'), std::string(max, 'b') + " [... 1 more characters cut]"},
      {"far over", std::string(3 * max, 'c'), std::string(max, 'c') + " [... 8192 more characters cut]"},
      {"a character across the cut", std::string(max - 1, 'd') + euro + "tail",
       std::string(max - 1, 'd') + " [... 7 more characters cut]"},
      {"a character ending at the cut", std::string(max - 3, 'e') + euro + "!",
       std::string(max - 3, 'e') + euro + " [... 1 more characters cut]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    myListener.lines.clear();
    GetLogger()->Warning() << c.text << std::endl;
    *GetLogger() << "next" << std::endl;
    ASSERT_EQ(2u, myListener.lines.size());
    EXPECT_EQ(std::make_pair(c.line + "\n", 2), myListener.lines[0]);
    EXPECT_EQ(std::make_pair(std::string("next\n"), 1), myListener.lines[1]);
  }
}

TEST_F(LoggerTest, ALineWrittenInPiecesIsCutOnce) {
  const std::size_t max = CLogger::MAX_LINE_LENGTH;
  // 100 pieces of 100 make 10000 characters; the line is cut once, with 5904 over the limit, not
  // once per piece.
  for (int i = 0; i < 100; ++i) GetLogger()->Write(std::string(100, 'p'));
  *GetLogger() << std::endl;
  ASSERT_EQ(1u, myListener.lines.size());
  EXPECT_EQ(std::string(max, 'p') + " [... " + std::to_string(10000 - max) + " more characters cut]\n",
            myListener.lines[0].first);
}

// The file writer gets the cut line as one line of the file.
TEST(LoggerFileTest, ACutLineIsOneLineOfTheFile) {
  CTempDir dir;
  CLogListenerForFile listener("cut.log", "v", false);
  GetLogger()->AddListener(&listener);
  GetLogger()->Error() << std::string(100000, 'x') << std::endl;
  *GetLogger() << "after" << std::endl;
  GetLogger()->RemoveListener(&listener);
  std::vector<std::string> lines = ReadLines("cut.log");
  // Five header lines, the cut line and "after": the 100000 characters stay on one line of the
  // file, and 100000 - 4096 = 95904 are lost.
  ASSERT_EQ(7u, lines.size());
  EXPECT_EQ("<!> " + std::string(CLogger::MAX_LINE_LENGTH, 'x') + " [... 95904 more characters cut]", lines[5]);
  EXPECT_EQ("( ) after", lines[6]);
}

TEST_F(LoggerTest, NullListenerIsIgnoredAndRemovedListenerHearsNothing) {
  // The null listener is ignored, so the lines below reach only real listeners.
  GetLogger()->AddListener(nullptr);
  CRecordingListener other;
  GetLogger()->AddListener(&other);
  *GetLogger() << "one" << std::endl;
  GetLogger()->RemoveListener(&other);
  *GetLogger() << "two" << std::endl;
  // other was removed before "two", so it heard only "one".
  EXPECT_EQ(other.lines.size(), 1u);
  EXPECT_EQ(myListener.lines.size(), 2u);
}

TEST(LogFileWriterTest, NewFileGetsHeaderAndMarkedIndentedLines) {
  CTempDir dir;
  {
    // With false as the third argument the file ends after the messages, with no summary, as the
    // exact count of 9 lines shows.
    CLogFileWriter writer("first.log", "Vorn version 0.23", false);
    writer.WriteLine("debug\n", 0);
    // Each deeper level adds two spaces after the mark, as "(!)   warned" shows.
    writer.WriteLine("", CLogger::LEVEL_INDENT_DEEPER);
    writer.WriteLine("warned\n", 2);
    writer.WriteLine("", CLogger::LEVEL_INDENT_SHALLOWER);
    writer.WriteLine("failed\n", 3);
    // A level outside 0 to 3 gets no mark at all.
    writer.WriteLine("odd\n", 7);
  }
  std::vector<std::string> lines = ReadLines("first.log");
  // Five header lines plus four messages; the two indentation events write no line of their own.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "( ) " + std::string(62, '-'));
  // "%a,%b %d,%I:%M %p", for example "Tue,Dec 05,08:27 PM".
  const std::regex created(R"(\( \) New log created on [A-Z][a-z]{2},[A-Z][a-z]{2} [0-3][0-9],)"
                           R"((0[1-9]|1[0-2]):[0-5][0-9] (AM|PM))");
  EXPECT_TRUE(std::regex_match(lines[1], created)) << lines[1];
  EXPECT_EQ(lines[2], "( ) Using Vorn version 0.23");
  // The build line starts with "Build in " and ends with a date and time stamp.
  EXPECT_EQ(lines[3].rfind("( ) Build in ", 0), 0u);
  EXPECT_TRUE(std::regex_search(lines[3], std::regex(" at [A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}$")))
      << lines[3];
  EXPECT_EQ(lines[4], lines[0]);
  EXPECT_EQ(lines[5], "(d) debug");
  EXPECT_EQ(lines[6], "(!)   warned");
  EXPECT_EQ(lines[7], "<!> failed");
  EXPECT_EQ(lines[8], "odd");
}

TEST(LogFileWriterTest, SameNameAppendsWithoutHeaderOtherNameTruncates) {
  CTempDir dir;
  testing::WriteFile("second.log", "stale\n");
  { CLogFileWriter writer("second.log", "v", false); writer.WriteLine("one\n", 1); }
  { CLogFileWriter writer("second.log", "v", false); writer.WriteLine("two\n", 1); }
  // The second writer opened the name the previous one used, so it appended "two" without a second
  // header.
  std::vector<std::string> lines = ReadLines("second.log");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], "( ) one");
  EXPECT_EQ(lines[6], "( ) two");
  { CLogFileWriter writer("third.log", "v", false); }
  { CLogFileWriter writer("second.log", "v", false); }
  EXPECT_EQ(ReadLines("second.log").size(), 5u);  // truncated again: another name came between
}

TEST(LogFileWriterTest, SurplusDecreasesWriteNoIndentationAndReset) {
  CTempDir dir;
  {
    CLogFileWriter writer("indent.log", "v", false);
    // Three decreases at depth 0 leave the depth at 0, not below it, so a single increase gives
    // the two-space indent.
    for (int i = 0; i < 3; ++i) writer.WriteLine("", CLogger::LEVEL_INDENT_SHALLOWER);
    writer.WriteLine("flat\n", 1);
    writer.WriteLine("", CLogger::LEVEL_INDENT_DEEPER);
    writer.WriteLine("deeper\n", 1);
  }
  std::vector<std::string> lines = ReadLines("indent.log");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], "( ) flat");
  EXPECT_EQ(lines[6], "( )   deeper");
}

TEST(LogFileWriterTest, SummaryCountsCollectedProblems) {
  CTempDir dir;
  {
    // true adds a summary at destruction, framed by 24 dashes on each side of the version text.
    CLogFileWriter writer("summary.log", "V1", true);
    writer.WriteLine("w\n", 2);
    writer.WriteLine("e\n", 3);
    writer.WriteLine("e2\n", 3);
    writer.WriteLine("n\n", 1);
  }
  std::string text = ReadFile("summary.log");
  EXPECT_NE(text.find(std::string(24, '-') + "V1" + std::string(24, '-')), std::string::npos);
  EXPECT_NE(text.find("[WARNING] w"), std::string::npos);
  // The count line puts errors before warnings: two level 3 lines and one level 2 line, while the
  // level 1 line is not counted.
  EXPECT_NE(text.find("V1 - 2 error(s), 1 warning(s)\n"), std::string::npos);
}

TEST(LogListenerForFileTest, MinimumLevelFiltersButIndentationPasses) {
  CTempDir dir;
  {
    CLogListenerForFile listener("filter.log", "v", false);
    // Lines below level 2 are dropped, but the indentation event still passes and indents "shown".
    listener.SetMinLevel(2);
    listener.Write("hidden\n", 1);
    listener.Write("", CLogger::LEVEL_INDENT_DEEPER);
    listener.Write("shown\n", 2);
    // After DropFile nothing more reaches the file, so it ends with "shown".
    listener.DropFile();
    listener.Write("dropped\n", 3);
  }
  std::vector<std::string> lines = ReadLines("filter.log");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "(!)   shown");
}

TEST(LoggerFileTest, DefaultLoggerWritesDebugLinesToLogTxt) {
  CTempDir dir;
  // Delete removes the shared logger so that GetLogger builds a fresh default one; the second
  // Delete closes it, so the file is complete before it is read.
  CLogger::Delete();
  GetLogger()->Debug() << "from debug" << std::endl;
  GetLogger()->Warning() << "from warning" << std::endl;
  CLogger::Delete();
  // Whether a header came first depends on whether "log.txt" was already
  // opened earlier in this process (static start-up may have done so).
  std::string text = ReadFile("log.txt");
  // The default logger writes debug lines as well, marked "(d)".
  EXPECT_NE(text.find("(d) from debug\n"), std::string::npos);
  EXPECT_NE(text.find("(!) from warning\n"), std::string::npos);
}

TEST(LogIndentTest, IndentsWhileAlive) {
  CRecordingListener listener;
  GetLogger()->AddListener(&listener);
  {
    // The indent is raised when the object is made and lowered when it leaves scope.
    CLogIndent indent(GetLogger());
    *GetLogger() << "inside" << std::endl;
  }
  GetLogger()->RemoveListener(&listener);
  std::vector<std::pair<std::string, int>> expected = {
      {"", CLogger::LEVEL_INDENT_DEEPER}, {"inside\n", 1}, {"", CLogger::LEVEL_INDENT_SHALLOWER}};
  EXPECT_EQ(listener.lines, expected);
}

TEST(LogExcerpt, QuotesInputDataSafelyAndShortly) {
  struct Case {
    const char* name;
    std::string text;
    std::string excerpt;
  };
  // Control bytes, 0x7f and bytes above 0x7f become \x with two lowercase hex digits. Up to 64
  // characters fit, and anything further is replaced by "..."; a four-character escape that would
  // end past 64 is dropped whole.
  const Case cases[] = {
      {"printable text stays", "Sprite type=\"x\"", "Sprite type=\"x\""},
      {"control and high bytes", std::string("a\n\r\0\x7f\xff", 6), "a\\x0a\\x0d\\x00\\x7f\\xff"},
      {"a backslash doubles", "C:\\dir", "C:\\\\dir"},
      {"exactly the length", std::string(64, 'k'), std::string(64, 'k')},
      {"one more", std::string(65, 'k'), std::string(64, 'k') + "..."},
      {"an escape that does not fit whole", std::string(62, 'k') + "\x01", std::string(62, 'k') + "..."},
  };
  ASSERT_EQ(64u, LOG_EXCERPT_LENGTH);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.excerpt, LogExcerpt(c.text));
  }
  // The second argument sets the length in place of LOG_EXCERPT_LENGTH.
  EXPECT_EQ("ab...", LogExcerpt("abc", 2));
}

}  // namespace
}  // namespace vorn
