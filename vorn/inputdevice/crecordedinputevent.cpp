/*
 * Converts recorded mouse events to and from recording-file lines and replays them through the
 * event hub. Lines are split at blanks into a few kept fields, and each number must pass a
 * whole-text decimal check before strtoll or strtoull reads it, so stray characters or
 * out-of-range values refuse the line.
 */
#include "vorn/inputdevice/crecordedinputevent.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>

#include "vorn/events/ceventmanager.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, then digits only.
bool IsDecimal(const std::string& text, bool allowMinus) {
  // Example: "+7" passes, "-7" only with allowMinus, and a lone sign or empty text fails.
  std::string::size_type i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-' && !allowMinus) return false;
    ++i;
  }
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (!IsDigit(text[i])) return false;
  return true;
}

// Whether text is a start of pattern, in which 'U' stands for digits, 'N'
// for digits after an optional '-' and any other character for itself. The
// end of the text may cut a number anywhere, nothing else may leave it empty.
bool IsStartOf(const std::string& text, const char* pattern) {
  // Trace of "1500 mm 10 -" against "U mm N N": U takes 1500, letters and blanks match, the first
  // N takes 10, and the last skips '-' and finds no digit at the text's end, which is allowed.
  // Text longer than the pattern fails.
  std::string::size_type i = 0;
  for (const char* p = pattern; *p != '\0' && i < text.size(); ++p) {
    if (*p != 'U' && *p != 'N') {
      if (text[i++] != *p) return false;
      continue;
    }
    if (*p == 'N' && text[i] == '-') ++i;
    const std::string::size_type digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digits && i < text.size()) return false;
  }
  return i == text.size();
}

// The fields of a line between its blanks: the first few kept, all
// counted. Short fields need no allocation, so that a long recording reads
// fast.
struct CFields {
  // Four fields cover the longest line, "t mm x y"; count still grows past them.
  static const std::size_t KEPT = 4;
  std::string field[KEPT];
  std::size_t count = 0;
};

// size may stop short of the line's end to leave a trailing "\r" out; only ' ' separates fields.
CFields SplitAtBlanks(const std::string& line, std::string::size_type size) {
  CFields fields;
  std::string::size_type i = 0;
  while (i < size) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const std::string::size_type end = std::min(line.find(' ', i), size);
    if (fields.count < CFields::KEPT) fields.field[fields.count].assign(line, i, end - i);
    ++fields.count;
    i = end;
  }
  return fields;
}

}  // namespace

// Each of the five listed bits passes through unchanged.
unsigned int RecordedButton(int buttonBit) {
  switch (buttonBit) {
    case MOUSE_BUTTON_LEFT:
    case MOUSE_BUTTON_MIDDLE:
    case MOUSE_BUTTON_RIGHT:
    case MOUSE_BUTTON_WHEELUP:
    case MOUSE_BUTTON_WHEELDOWN:
      return static_cast<unsigned int>(buttonBit);
    default:
      return 0;
  }
}

bool ParseRecordedNumber(const std::string& text, long long& out) {
  if (!IsDecimal(text, true)) return false;
  // errno is reset because strtoll sets it only on failure.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  out = value;
  return true;
}

bool ParseRecordedNumber(const std::string& text, types::ticks& out) {
  if (!IsDecimal(text, false)) return false;
  errno = 0;
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  // Values above 0xffffffff are refused before the cast.
  if (errno == ERANGE || value > 0xffffffffull) return false;
  out = static_cast<types::ticks>(value);
  return true;
}

bool ParseRecordedNumber(const std::string& text, int& out) {
  long long value = 0;
  // Read as long long first, so "-3000000000" parses and is then refused by the int range check.
  if (!ParseRecordedNumber(text, value) || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadRecordingSeed(CTextFileReader& in, long long& seed) {
  std::string line;
  // Blanks around the seed are trimmed; seed is written only on a successful parse.
  return in.ReadLine(line) && ParseRecordedNumber(Trim(line), seed);
}

bool IsBlankRecordingLine(const std::string& line) {
  // An empty line counts as blank too.
  return line.find_first_not_of(' ') == std::string::npos;
}

bool IsStartOfEventLine(const std::string& line) {
  // Example: "1500" alone fails for lack of a blank; "1500 m" passes as a start of "U mm N N".
  if (line.empty() || !IsDigit(line[0]) || line.find(' ') == std::string::npos) return false;
  return IsStartOf(line, "U mm N N") || IsStartOf(line, "U md U") || IsStartOf(line, "U mu U");
}

void CRecordedInputEvent::Execute() const {
  CEventManager* hub = CEventManager::GetSingletonPtr();
  switch (kind) {
    case KIND_MOVE:
      hub->OnMouseMove(x, y);
      break;
    case KIND_BUTTON_UP:
      hub->OnMouseButtonUp(static_cast<int>(button));
      break;
    case KIND_BUTTON_DOWN:
      hub->OnMouseButtonDown(static_cast<int>(button));
      break;
    default:
      break;
  }
}

std::string CRecordedInputEvent::ToLine() const {
  std::string line = std::to_string(time);
  switch (kind) {
    case KIND_MOVE:
      return line + " mm " + std::to_string(x) + " " + std::to_string(y);
    case KIND_BUTTON_UP:
      return line + " mu " + std::to_string(button);
    default:
      return line + " md " + std::to_string(button);
  }
}

bool CRecordedInputEvent::FromLine(const std::string& text, CRecordedInputEvent& out) {
  const bool cr = !text.empty() && text[text.size() - 1] == '\r';
  // The fields end before a trailing "\r"; fields past the fourth are ignored.
  const CFields fields = SplitAtBlanks(text, text.size() - (cr ? 1 : 0));
  if (fields.count < 2) return false;

  // Built apart from out, so a failure leaves out unchanged.
  CRecordedInputEvent event;
  if (!ParseRecordedNumber(fields.field[0], event.time)) return false;
  const std::string& kind = fields.field[1];
  if (kind == "mm") {
    event.kind = KIND_MOVE;
    // A move without both coordinates goes to (0, 0); the one given must
    // still be a number.
    if (fields.count >= 3 && !ParseRecordedNumber(fields.field[2], event.x)) return false;
    if (fields.count >= 4 && !ParseRecordedNumber(fields.field[3], event.y)) return false;
    // Example: "12 mm 5" parses x as 5, then sets both to 0.
    if (fields.count < 4) event.x = event.y = 0;
  } else if (kind == "mu" || kind == "md") {
    event.kind = kind == "mu" ? KIND_BUTTON_UP : KIND_BUTTON_DOWN;
    if (fields.count >= 3) {
      types::ticks button = 0;
      // Read as unsigned ticks, so a negative button refuses the line; a missing button stays 0.
      if (!ParseRecordedNumber(fields.field[2], button)) return false;
      event.button = button;
    }
  } else {
    return false;
  }
  out = event;
  return true;
}

}  // namespace vorn
