/*
 * Runs the string helpers on fixed and pseudo-random input: packing numbers into printable text
 * and back, splitting with and without a piece limit, and trimming blanks and tabs. The random
 * steps seed the platform generator from the clock, so their input differs between runs.
 * StringTest calls the steps in order and returns 0.
 */
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "vorn/platform/crt.h"
#include "vorn/utils/string/string.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

namespace {

// Decimal texts of 0 to 99, each followed by the separator.
std::string JoinNumbers(const std::string& separator) {
  std::string text;
  // Each number is followed by the separator, trailing one included; Split drops the empty piece
  // after it.
  for (int i = 0; i < 100; ++i) {
    std::stringstream ss;
    ss << i;
    text += ss.str() + separator;
  }
  return text;
}

// count blanks or tabs, chosen by the platform generator.
std::string RandomBlanks() {
  std::string blanks;
  // The count of blanks ranges from 0 to 99.
  int count = platform::Rand() % 100;
  for (int i = 0; i < count; ++i) blanks += (platform::Rand() % 2) ? ' ' : '\t';
  return blanks;
}

void PackingTest() {
  std::string printable;
  for (int c = ' '; c <= '~'; ++c) printable += static_cast<char>(c);
  // Each non-"~" character closes a number with value code - 32, and the final "~" adds 94 to a
  // trailing element. The result is 0 to 92 followed by 94, which makes 94 elements.
  std::vector<int> numbers = ConvertStringToNumbers(printable);
  std::string packed = ConvertNumbersToString(numbers);

  platform::SRand(static_cast<unsigned int>(std::time(0)));
  // 94 packs as one "~" followed by the character of code 32, since 94 / 94 = 1 and 94 mod 94 = 0.
  std::vector<int> nineties(10, 94);
  packed = ConvertNumbersToString(nineties);
  numbers = ConvertStringToNumbers(packed);

  std::vector<int> randoms;
  for (int i = 0; i < 100; ++i) randoms.push_back(platform::Rand());
  packed = ConvertNumbersToString(randoms);
  numbers = ConvertStringToNumbers(packed);
}

void SplitTest() {
  std::vector<std::string> pieces = Split("|", JoinNumbers("|"));
  pieces = Split("foobar", JoinNumbers("foobar"));
  // "12" occurs once, at index 3, giving the pieces "102" and "102". With maxCount 2 below, that
  // one cut is still allowed, so the result is the same.
  pieces = Split("12", "10212102");
  pieces = Split("12", "10212102", 2);
  // After 49 cuts the search stops, and the 50th piece is the rest, from "49|" to the end.
  pieces = Split("|", JoinNumbers("|"), 50);
  pieces = Split("foobar", JoinNumbers("foobar"), 50);
}

void TrimTest() {
  // The text has no leading or trailing blanks, so it comes back unchanged.
  std::string text = "foo/bar/fucked/up/beoynd/regonization";
  std::string trimmed = Trim(text);

  platform::SRand(static_cast<unsigned int>(std::time(0)));
  for (int i = 0; i < 100; ++i) {
    trimmed = Trim(RandomBlanks() + "foo bar" + RandomBlanks());
    trimmed = Trim(RandomBlanks() + "foo\tbar" + RandomBlanks());
  }
}

void Latin1Test() {
  for (int i = 0; i < 2; ++i) {
    std::string text = "\"abcdefghiklmopqrstuvxyz";
    // Values above 127 pass through static_cast<char>, which gives negative chars where char is
    // signed.
    text += static_cast<char>(229);
    text += static_cast<char>(228);
    text += static_cast<char>(246);
    text += "\"";
  }
}

}  // namespace

int StringTest() {
  PackingTest();
  SplitTest();
  TrimTest();
  Latin1Test();
  return 0;
}

}  // namespace test
}  // namespace vorn

// Built during static initialization, this object hands StringTest, its name and this file to the
// test registrar.
static vorn::CTestRegistrar reg_StringTest(&vorn::test::StringTest, "StringTest", __FILE__);
