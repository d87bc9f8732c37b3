#include "vorn/utils/logger/clogger.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "vorn/utils/logger/cloglistenerforfile.h"

namespace vorn {

namespace {

const char* const LOG_FILE_NAME = "log.txt";
const char* const VERSION_TEXT = "Vorn version 0.23";

// The line being built, and how many characters past the length limit it
// has dropped; shared by every logger object.
struct CLineBuffer {
  std::string text;
  std::size_t dropped = 0;
};

CLineBuffer& LineBuffer() {
  static CLineBuffer line;
  return line;
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The bytes a UTF-8 sequence starting with `lead` takes, 1 for anything else.
std::size_t Utf8Length(char lead) {
  const unsigned char c = static_cast<unsigned char>(lead);
  if ((c & 0xe0) == 0xc0) return 2;
  if ((c & 0xf0) == 0xe0) return 3;
  if ((c & 0xf8) == 0xf0) return 4;
  return 1;
}

// Drops a UTF-8 character that a cut at the end of `text` split; returns how
// many bytes went.
std::size_t DropSplitCharacter(std::string& text) {
  if (text.empty()) return 0;
  // The last character starts at `lead`, after at most three continuation bytes.
  std::size_t lead = text.size();
  while (lead > 0 && text.size() - lead < 3 && IsUtf8Continuation(text[lead - 1])) --lead;
  if (lead > 0) --lead;
  if (lead + Utf8Length(text[lead]) <= text.size()) return 0;
  const std::size_t dropped = text.size() - lead;
  text.resize(lead);
  return dropped;
}

std::string CutMarker(std::size_t dropped) {
  return " [... " + std::to_string(dropped) + " more characters cut]";
}

// Ends a line that was cut: a UTF-8 character split by the cut is dropped
// whole, and the marker says how much is missing.
void MarkCut(CLineBuffer& line) {
  line.dropped += DropSplitCharacter(line.text);
  line.text += CutMarker(line.dropped);
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\0'; }

}  // namespace

CLogger* GetLogger() { return CLogger::GetSingletonPtr(); }

CLogger::CLogger() : myListeners(new CListeners), myLevel(LEVEL_NORMAL) {
  myListeners->fileListener.reset(new CLogListenerForFile(LOG_FILE_NAME, VERSION_TEXT, false));
  myListeners->fileListener->SetMinLevel(LEVEL_DEBUG);
  AddListener(myListeners->fileListener.get());
}

CLogger::~CLogger() {
  RemoveListener(myListeners->fileListener.get());
  myListeners->fileListener.reset();
}

CLogger& CLogger::Debug() {
  myLevel = LEVEL_DEBUG;
  return *this;
}

CLogger& CLogger::Warning() {
  myLevel = LEVEL_WARNING;
  return *this;
}

CLogger& CLogger::Error() {
  myLevel = LEVEL_ERROR;
  return *this;
}

CLogger& CLogger::operator<<(const char* text) {
  Write(text ? std::string(text) : std::string());
  return *this;
}

CLogger& CLogger::operator<<(const std::string& text) {
  Write(text);
  return *this;
}

CLogger& CLogger::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
  std::ostringstream s;
  manipulator(s);
  Write(s.str());
  return *this;
}

void CLogger::Printf(const char* format, ...) {
  char buffer[PRINTF_LENGTH + 1];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  if (n < 0 || static_cast<std::size_t>(n) <= PRINTF_LENGTH) {
    va_end(again);
    if (n >= 0) Write(buffer);
    return;
  }
  // The text is cut: the part past the buffer only tells whether it had a
  // line end. As in the buffer, the text ends at a NUL.
  std::string full(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(&full[0], full.size(), format, again);
  va_end(again);
  full.resize(full.find('\0'));
  if (full.size() <= PRINTF_LENGTH) {
    Write(full);
  } else {
    WriteCut(full, PRINTF_LENGTH);
  }
}

void CLogger::WriteCut(const std::string& text, std::size_t keep) {
  std::string kept = text.substr(0, keep);
  const std::string rest = text.substr(keep);
  const bool lineEnd = std::find_if(rest.begin(), rest.end(), IsLineEnd) != rest.end();
  const std::size_t dropped = rest.size() - (lineEnd ? 1 : 0) + DropSplitCharacter(kept);
  Write(kept);
  // The marker goes where the text was cut (no marker when only the line end
  // was past the cut). A line already cut at its length limit, or one the
  // marker would take past it, counts the loss in the marker at its end.
  CLineBuffer& line = LineBuffer();
  const std::string marker = CutMarker(dropped);
  if (dropped > 0 && line.dropped == 0 && line.text.size() + marker.size() <= MAX_LINE_LENGTH) {
    line.text += marker;
  } else {
    line.dropped += dropped;
  }
  if (lineEnd) Write("\n");
}

void CLogger::Write(const std::string& text) {
  CLineBuffer& line = LineBuffer();
  for (char c : text) {
    if (IsLineEnd(c)) {
      if (line.dropped > 0) MarkCut(line);
      line.text += '\n';
      std::string finished;
      finished.swap(line.text);
      line.dropped = 0;
      int level = myLevel;
      myLevel = LEVEL_NORMAL;
      Dispatch(finished, level);
    } else if (line.dropped == 0 && line.text.size() < MAX_LINE_LENGTH) {
      line.text += c;
    } else {
      ++line.dropped;
    }
  }
}

bool CLogger::HasOpenLine() const {
  const CLineBuffer& line = LineBuffer();
  return !line.text.empty() || line.dropped > 0;
}

void CLogger::Dispatch(const std::string& line, int level) {
  // Copy, so that a listener may add or remove listeners while it is called.
  std::list<ILogListener*> listeners = myListeners->list;
  for (ILogListener* listener : listeners) listener->Write(line, level);
}

void CLogger::IncreaseIndent() { Dispatch(std::string(), LEVEL_INDENT_DEEPER); }

void CLogger::DecreaseIndent() { Dispatch(std::string(), LEVEL_INDENT_SHALLOWER); }

void CLogger::AddListener(ILogListener* listener) {
  if (listener == nullptr) return;
  myListeners->list.push_back(listener);
}

void CLogger::RemoveListener(ILogListener* listener) {
  if (listener == nullptr) return;
  myListeners->list.remove(listener);
}

void CLogger::SetLogFile(const std::string& fileName) {
  myListeners->fileListener->SetFile(fileName, VERSION_TEXT, false);
}

void CLogger::SetFileMinLevel(int level) { myListeners->fileListener->SetMinLevel(level); }

std::string CLogger::GetLogFileName() const { return myListeners->fileListener->GetFileName(); }

CLogIndent::CLogIndent(CLogger* logger) : myLogger(logger) {
  if (myLogger) myLogger->IncreaseIndent();
}

CLogIndent::~CLogIndent() {
  if (myLogger) myLogger->DecreaseIndent();
}

}  // namespace vorn
