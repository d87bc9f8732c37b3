/*
 * Exercises the string helpers through tables whose rows hold inputs and the expected result,
 * printing the row on failure so the failing case can be found. Split and SplitQuoted cut text
 * into pieces. FindOutsideQuotes and FindFirstOfOutsideQuotes search while skipping double-quoted
 * stretches. Replace substitutes up to a count. Trim, the case mappings, number packing, ParseText
 * and ReadTextLine get their own checks. In the split tables the kNoLimit value in a row selects
 * the overload without a maximum, so one table drives both calls.
 */
#include "vorn/utils/string/string.h"

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using vorn::ConvertNumbersToString;
using vorn::ConvertNumberToString;
using vorn::ConvertStringToNumbers;
typedef std::vector<std::string> Pieces;
// Short alias so the find tables can write "not found" as npos.
const std::string::size_type npos = std::string::npos;

struct SplitCase {
  const char* separator;
  std::string text;
  int maxCount;  // kNoLimit: the overload without a limit
  Pieces expected;
};
// INT_MAX is taken as the sentinel, so no row can pass a real limit of INT_MAX through the limited
// overload.
const int kNoLimit = INT_MAX;

TEST(StringSplit, PiecesAndCuts) {
  // Empty pieces are dropped, whether they come from leading, doubled or trailing separators, so
  // ",,," and "" both give no pieces. A limit counts cuts, not kept pieces: in " a b" with limit 2
  // the leading blank spends the only cut, leaving "a b". Any limit of 1 or less, including
  // negatives and INT_MIN, returns the whole text as one piece.
  const SplitCase cases[] = {
      {",", "a,,b,", kNoLimit, {"a", "b"}},
      {",", ",a", kNoLimit, {"a"}},
      {",", "", kNoLimit, {}},
      {",", ",,,", kNoLimit, {}},
      {",", "abc", kNoLimit, {"abc"}},
      {"12", "10212102", kNoLimit, {"102", "102"}},
      {"foobar", "0foobar1foobar2foobar", kNoLimit, {"0", "1", "2"}},
      {" ", "a b c", 2, {"a", "b c"}},
      {" ", " a b", 2, {"a b"}},  // the leading separator uses the only cut
      {" ", "a  b c", 3, {"a", "b c"}},  // so does the empty piece between doubled ones
      {" ", "a b c", 3, {"a", "b", "c"}},
      {" ", "a b c", 1, {"a b c"}},
      {" ", "a b c", 0, {"a b c"}},
      {" ", "a b c", -4, {"a b c"}},
      {" ", "a b c", INT_MIN, {"a b c"}},
      {"12", "10212102", 2, {"102", "102"}},
      {" ", "a b ", 2, {"a", "b "}},
      {"", "abc", kNoLimit, {"abc"}},  // an empty separator does not cut
  };
  for (const SplitCase& c : cases) {
    // Rows with kNoLimit go to the two-argument overload; every other row passes its maximum.
    Pieces got = c.maxCount == kNoLimit ? vorn::Split(c.separator, c.text)
                                        : vorn::Split(c.separator, c.text, c.maxCount);
    EXPECT_EQ(c.expected, got) << "separator '" << c.separator << "' text '" << c.text
                               << "' max " << c.maxCount;
  }
}

TEST(StringSplit, MaximumLeavesTheRestInTheLastPiece) {
  // Builds "0|1|...|99|", one hundred numbers each followed by "|".
  std::string text;
  for (int i = 0; i < 100; ++i) {
    std::ostringstream s;
    s << i << "|";
    text += s.str();
  }
  Pieces all = vorn::Split("|", text);
  // The trailing separator adds no empty piece, so there are exactly 100.
  ASSERT_EQ(100u, all.size());
  EXPECT_EQ("0", all[0]);
  EXPECT_EQ("99", all[99]);

  // With a limit of 50, pieces 0 to 48 are single numbers and piece 49 is the untouched rest
  // "49|50|...|99|", trailing separator included.
  Pieces limited = vorn::Split("|", text, 50);
  ASSERT_EQ(50u, limited.size());
  EXPECT_EQ("48", limited[48]);
  EXPECT_EQ(text.substr(text.find("49|")), limited[49]);
}

TEST(StringSplit, QuotedSeparatorsDoNotCut) {
  // Quotes stay inside the pieces, and a separator between quotes does not cut. In "\"\";;x" the
  // empty quoted pair is a piece of its own, and the doubled ";" still drops its empty piece.
  const SplitCase cases[] = {
      {" ", "say \"a b\" c", kNoLimit, {"say", "\"a b\"", "c"}},
      {"=", "\"x=1\"=2", kNoLimit, {"\"x=1\"", "2"}},
      {" ", "a \"b c", kNoLimit, {"a", "\"b c"}},  // unclosed quote: nothing more cuts
      {" ", "\"a b\" c d", 2, {"\"a b\"", "c d"}},
      {";", "\"\";;x", kNoLimit, {"\"\"", "x"}},
      {" ", "", kNoLimit, {}},
  };
  for (const SplitCase& c : cases) {
    Pieces got = c.maxCount == kNoLimit ? vorn::SplitQuoted(c.separator, c.text)
                                        : vorn::SplitQuoted(c.separator, c.text, c.maxCount);
    EXPECT_EQ(c.expected, got) << "separator '" << c.separator << "' text '" << c.text << "'";
  }
}

struct FindCase {
  std::string needle;
  std::string text;
  std::string::size_type start;
  std::string::size_type expected;
};

TEST(StringFind, OutsideQuotes) {
  const FindCase cases[] = {
      {"=", "\"a=b\"=c", 0, 5},
      {"=", "\"a=b", 0, npos},
      {"=", "a=b", 0, 1},
      {"=", "a=b", 2, npos},
      {"=", "", 0, npos},
      {"=", "x\"a\"=\"b=\"=c", 0, 4},  // between two pairs
      {"=", "\"a\"\"b=\"=c", 0, 7},    // second pair skipped as well
      {"=", "\"a=b\"=c", 2, 2},        // quotes before start do not count
      {"=", "\"a=b\"=c", 3, npos},     // ...so the closing one opens a stretch
      {"::", "\"a::b\" c::d", 0, 8},
      {"//", "\"http://x\" // note", 0, 11},
      {"\"x", "\"a\"x", 0, npos},      // a needle starting with a quote still ends
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(c.expected, vorn::FindOutsideQuotes(c.needle, c.text, c.start))
        << "needle '" << c.needle << "' text '" << c.text << "' start " << c.start;
  }
}

TEST(StringFind, FirstOfOutsideQuotes) {
  // Any single character of needle matches. In "x\"=;\"=" the '=' and ';' at 2 and 3 lie between
  // quotes, so the result is the '=' at 5.
  const FindCase cases[] = {
      {" \t", "\"a b\"\tc", 0, 5},
      {";=", "x\"=;\"=", 0, 5},
      {"=", "\"=", 0, npos},
      {" \t", "ab", 0, npos},
      {" \t", "a b\tc", 2, 3},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(c.expected, vorn::FindFirstOfOutsideQuotes(c.needle, c.text, c.start))
        << "characters '" << c.needle << "' text '" << c.text << "'";
  }
}

TEST(StringReplace, CountsAndRescan) {
  struct Case {
    std::string what, with, text;
    int count;
    std::string expected;
  };
  // A count of -1 replaces every match, while 0 and -2 replace none. For "ab" to "" in "aabb",
  // removing "ab" at 1 leaves "ab", and the search resumes at 1, so the pair now at 0 survives.
  // For "a" to "ba" in "a" with count 3, each inserted "a" is found again: "ba", "bba", "bbba".
  const Case cases[] = {
      {"a", "b", "aaa", 2, "bba"},
      {"a", "b", "aaa", -1, "bbb"},
      {"x", "y", "aaa", -1, "aaa"},
      {"a", "b", "aaa", 0, "aaa"},
      {"a", "b", "aaa", -2, "aaa"},
      {"&amp;", "&", "&amp;amp;", -1, "&"},  // the inserted "&" takes part in the next match
      {"&amp;", "&", "&amp;amp;", 1, "&amp;"},
      {"ab", "", "aabb", -1, "ab"},  // the search never looks back before the insertion
      {"a", "ba", "a", 3, "bbba"},   // limited: the inserted text is searched again
      {"a", "ab", "aa", -1, "abab"}, // unlimited with what inside with: no endless loop
      {"", "x", "abc", -1, "abc"},
      {"cd", "XY", "abcdcd", -1, "abXYXY"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, vorn::Replace(c.what, c.with, c.text, c.count))
        << "'" << c.what << "' -> '" << c.with << "' in '" << c.text << "' count " << c.count;
  }
  EXPECT_EQ("bbb", vorn::Replace("a", "b", "aaa"));  // the default count is all
}

TEST(StringTrimAndCase, Table) {
  // Only spaces and tabs are stripped, at both ends. Carriage returns and newlines stay, and an
  // all-blank text becomes empty.
  const std::pair<std::string, std::string> trims[] = {
      {" \tab c \t", "ab c"}, {"\r\nx", "\r\nx"}, {"x\r\n", "x\r\n"},
      {"  \t ", ""},          {"", ""},           {"abc", "abc"},
  };
  for (const auto& t : trims) EXPECT_EQ(t.second, vorn::Trim(t.first)) << "'" << t.first << "'";

  // Only ASCII letters change case. The punctuation just outside the letter ranges ('@', '[', '`',
  // '{') and the trailing non-ASCII bytes pass through unchanged.
  const std::string mixed = "abcXYZ 09_!@[`{\xe5\xc5";
  EXPECT_EQ("ABCXYZ 09_!@[`{\xe5\xc5", vorn::Uppercase(mixed));
  EXPECT_EQ("abcxyz 09_!@[`{\xe5\xc5", vorn::Lowercase(mixed));
}

TEST(StringPacking, Table) {
  // Each "~" adds 94, and a final character counted up from ' ' adds the remainder. So 200 = 2 *
  // 94 + 12 is written as "~~" followed by the character 12 past ' ', which is ','.
  const std::pair<int, std::string> packs[] = {
      {0, " "}, {1, "!"}, {93, "}"}, {94, "~ "}, {95, "~!"}, {188, "~~ "}, {200, "~~,"},
  };
  for (const auto& p : packs) {
    EXPECT_EQ(p.second, ConvertNumberToString(p.first)) << p.first;
  }

  // Decoding appends a 0 at the end of the text, so "" gives {0} and "!" gives {1, 0}. A run of
  // "~" at the very end yields its sum in place of that 0, as "~~" gives {188}.
  const std::pair<std::string, std::vector<int>> unpacks[] = {
      {"", {0}},
      {"!", {1, 0}},
      {"~~", {188}},        // a trailing run without its closing character
      {"~ ~", {94, 94}},
      {"~~,}", {200, 93, 0}},
  };
  for (const auto& u : unpacks) {
    EXPECT_EQ(u.second, ConvertStringToNumbers(u.first)) << "'" << u.first << "'";
  }
}

TEST(StringPacking, RoundTripEndsWithZero) {
  std::vector<int> numbers = {0, 93, 94, 200};
  // The round trip returns the numbers followed by the 0 that decoding adds at the end.
  EXPECT_EQ((std::vector<int>{0, 93, 94, 200, 0}),
            ConvertStringToNumbers(ConvertNumbersToString(numbers)));

  numbers.clear();
  // Takes every seventh value from 0 to 32767, so long runs of "~" are covered: 32767 needs 348 of
  // them plus a remainder of 55.
  for (int i = 0; i <= 32767; i += 7) numbers.push_back(i);
  std::vector<int> back = ConvertStringToNumbers(ConvertNumbersToString(numbers));
  // The decoded list is one longer because of the trailing 0, which is checked and dropped before
  // the comparison.
  ASSERT_EQ(numbers.size() + 1, back.size());
  EXPECT_EQ(0, back.back());
  back.pop_back();
  EXPECT_EQ(numbers, back);
}

TEST(StringParseText, FailureLeavesTargetUnchanged) {
  // A failed parse, including one of the empty text, leaves the target at its last good value.
  // Leading blanks before a number are accepted.
  int i = 7;
  EXPECT_TRUE(vorn::ParseText("42", i));
  EXPECT_EQ(42, i);
  EXPECT_TRUE(vorn::ParseText(" -3", i));
  EXPECT_EQ(-3, i);
  EXPECT_FALSE(vorn::ParseText("abc", i));
  EXPECT_EQ(-3, i);
  EXPECT_FALSE(vorn::ParseText("", i));
  EXPECT_EQ(-3, i);

  double d = 1.5;
  EXPECT_FALSE(vorn::ParseText("x", d));
  EXPECT_EQ(1.5, d);
  EXPECT_TRUE(vorn::ParseText("2.25", d));
  EXPECT_EQ(2.25, d);

  std::string s = "old";
  // A string target takes the whole text as is, blanks included.
  EXPECT_TRUE(vorn::ParseText(" two words ", s));
  EXPECT_EQ(" two words ", s);
}

TEST(StringReadTextLine, StripsOneCarriageReturn) {
  // Each line loses at most one trailing carriage return. "\r\r" reads as "\r", an empty line
  // stays empty, and the final "c" is returned although no newline follows it.
  std::istringstream in("a\r\nb\n\r\r\n\nc");
  std::vector<std::string> lines;
  std::string line;
  while (vorn::ReadTextLine(in, line)) lines.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "\r", "", "c"}), lines);
}

}  // namespace
