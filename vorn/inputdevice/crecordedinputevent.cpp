#include "vorn/inputdevice/crecordedinputevent.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "vorn/events/ceventmanager.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, then digits only.
bool IsDecimal(const std::string& text, bool allowMinus) {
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

}  // namespace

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
  if (errno == ERANGE || value > 0xffffffffull) return false;
  out = static_cast<types::ticks>(value);
  return true;
}

bool ParseRecordedNumber(const std::string& text, int& out) {
  long long value = 0;
  if (!ParseRecordedNumber(text, value) || value < INT_MIN || value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool ReadRecordingSeed(CTextFileReader& in, long long& seed) {
  std::string line;
  return in.ReadLine(line) && ParseRecordedNumber(Trim(line), seed);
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
  std::string line = text;
  if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
  const std::vector<std::string> fields = Split(" ", line);
  if (fields.size() < 2) return false;

  CRecordedInputEvent event;
  if (!ParseRecordedNumber(fields[0], event.time)) return false;
  if (fields[1] == "mm") {
    event.kind = KIND_MOVE;
    // A move without both coordinates goes to (0, 0).
    if (fields.size() >= 4 &&
        (!ParseRecordedNumber(fields[2], event.x) || !ParseRecordedNumber(fields[3], event.y)))
      return false;
    if (fields.size() < 4) event.x = event.y = 0;
  } else if (fields[1] == "mu" || fields[1] == "md") {
    event.kind = fields[1] == "mu" ? KIND_BUTTON_UP : KIND_BUTTON_DOWN;
    if (fields.size() >= 3) {
      types::ticks button = 0;
      if (!ParseRecordedNumber(fields[2], button)) return false;
      event.button = button;
    }
  } else {
    return false;
  }
  out = event;
  return true;
}

}  // namespace vorn
