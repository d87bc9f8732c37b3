#include "vorn/utils/string/string.h"

#include <cstring>

#include "vorn/platform/crt.h"

namespace vorn {

namespace {

typedef std::string::size_type Pos;
const Pos npos = std::string::npos;

// One search function for both the plain and the quote-aware splits:
// the next separator at or after start.
typedef Pos (*Finder)(const std::string& needle, const std::string& text, Pos start);

Pos FindPlain(const std::string& needle, const std::string& text, Pos start) {
  return text.find(needle, start);
}

Pos FindQuoted(const std::string& needle, const std::string& text, Pos start) {
  return FindOutsideQuotes(needle, text, start);
}

// Without a limit every separator cuts; with one, the loop stops after
// maxCount - 1 cuts. The rest of the text starts at `begin`; searching from
// there pairs quotes exactly as searching a copy of the rest would.
std::vector<std::string> SplitWith(Finder find, const std::string& separator,
                                   const std::string& text, bool limited, int maxCount) {
  std::vector<std::string> pieces;
  if (separator.empty()) {
    // An empty separator would match everywhere and never consume text.
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  int cuts = 0;
  Pos begin = 0;
  Pos pos = find(separator, text, begin);
  while (pos != npos) {
    if (limited && static_cast<long long>(cuts) >= static_cast<long long>(maxCount) - 1) break;
    if (pos > begin) pieces.push_back(text.substr(begin, pos - begin));
    begin = pos + separator.size();
    ++cuts;
    pos = find(separator, text, begin);
  }
  if (begin < text.size()) pieces.push_back(text.substr(begin));
  return pieces;
}

// The first quote in [from, before), or npos. Looking no further than the
// candidate keeps a split of a long line without quotes linear.
Pos FindQuoteBefore(const std::string& text, Pos from, Pos before) {
  if (from >= before) return npos;
  const void* found = std::memchr(text.data() + from, '"', before - from);
  return found == nullptr ? npos : static_cast<Pos>(static_cast<const char*>(found) - text.data());
}

// Shared by both quote-aware searches; search(text, from) finds the next
// candidate at or after from.
template <class Search>
Pos FindOutside(const std::string& text, Pos start, Search search) {
  Pos pos = search(start);
  if (pos == npos) return npos;
  Pos q1 = FindQuoteBefore(text, start, pos);
  if (q1 == npos) return pos;
  Pos q2 = text.find('"', q1 + 1);
  while (q1 < pos) {
    // "<=" rather than "<" keeps the loop finite for a needle that begins
    // with a quote; for any other needle pos never equals q2.
    if (pos <= q2) {
      pos = search(pos + 1);
      if (pos == npos) return npos;
    }
    if (q2 < pos) {
      q1 = text.find('"', q2 + 1);
      q2 = text.find('"', q1 + 1);  // q1 + 1 wraps to 0 at npos; the loop ends then
    }
  }
  return pos;
}

}  // namespace

std::vector<std::string> Split(const std::string& separator, const std::string& text) {
  return SplitWith(&FindPlain, separator, text, false, 0);
}

std::vector<std::string> Split(const std::string& separator, const std::string& text,
                               int maxCount) {
  return SplitWith(&FindPlain, separator, text, true, maxCount);
}

std::vector<std::string> SplitQuoted(const std::string& separator, const std::string& text) {
  return SplitWith(&FindQuoted, separator, text, false, 0);
}

std::vector<std::string> SplitQuoted(const std::string& separator, const std::string& text,
                                     int maxCount) {
  return SplitWith(&FindQuoted, separator, text, true, maxCount);
}

Pos FindOutsideQuotes(const std::string& needle, const std::string& text, Pos start) {
  return FindOutside(text, start, [&](Pos from) { return text.find(needle, from); });
}

Pos FindFirstOfOutsideQuotes(const std::string& characters, const std::string& text, Pos start) {
  return FindOutside(text, start, [&](Pos from) { return text.find_first_of(characters, from); });
}

std::string Replace(const std::string& what, const std::string& with, const std::string& text,
                    int count) {
  std::string result = text;
  if (what.empty() || (count < 0 && count != -1)) return result;
  // Rescanning the inserted text can only end when it does not contain
  // what; otherwise an unlimited replace resumes after the inserted text.
  const bool skipInserted = count == -1 && with.find(what) != npos;
  int done = 0;
  Pos pos = result.find(what);
  while (pos != npos && (count == -1 || done < count)) {
    result.replace(pos, what.size(), with);
    ++done;
    pos = result.find(what, skipInserted ? pos + with.size() : pos);
  }
  return result;
}

std::string Trim(const std::string& text) {
  const char* blanks = " \t";
  Pos first = text.find_first_not_of(blanks);
  if (first == npos) return std::string();
  Pos last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string Uppercase(const std::string& text) {
  std::string result = text;
  for (std::string::iterator i = result.begin(); i != result.end(); ++i) {
    *i = platform::ToUpper(*i);
  }
  return result;
}

std::string Lowercase(const std::string& text) {
  std::string result = text;
  for (std::string::iterator i = result.begin(); i != result.end(); ++i) {
    *i = platform::ToLower(*i);
  }
  return result;
}

std::string ConvertNumberToString(int n) {
  std::string result;
  if (n >= 94) result.assign(static_cast<Pos>(n / 94), '~');
  result += static_cast<char>(32 + n % 94);
  return result;
}

std::string ConvertNumbersToString(const std::vector<int>& numbers) {
  std::string result;
  for (std::vector<int>::const_iterator i = numbers.begin(); i != numbers.end(); ++i) {
    result += ConvertNumberToString(*i);
  }
  return result;
}

std::vector<int> ConvertStringToNumbers(const std::string& text) {
  std::vector<int> numbers(1, 0);
  for (std::string::const_iterator i = text.begin(); i != text.end(); ++i) {
    const unsigned char c = static_cast<unsigned char>(*i);
    // Wrapping unsigned sum: absurdly long runs of "~" cannot overflow.
    numbers.back() = static_cast<int>(static_cast<unsigned int>(numbers.back()) + c - 32u);
    if (c != '~') numbers.push_back(0);
  }
  return numbers;
}

}  // namespace vorn
