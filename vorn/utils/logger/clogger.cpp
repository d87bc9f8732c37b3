#include "vorn/utils/logger/clogger.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "vorn/utils/logger/cloglistenerforfile.h"

namespace vorn {

namespace {

const char* const LOG_FILE_NAME = "log.txt";
const char* const VERSION_TEXT = "Vorn version 0.23";
const int PRINTF_BUFFER_SIZE = 1024;

// The line being built; shared by every logger object.
std::string& LineBuffer() {
  static std::string line;
  return line;
}

}  // namespace

CLogger* GetLogger() { return CLogger::GetSingletonPtr(); }

CLogger::CLogger() : myListeners(new CListeners), myLevel(LEVEL_NORMAL) {
  myListeners->fileListener = new CLogListenerForFile(LOG_FILE_NAME, VERSION_TEXT, false);
  myListeners->fileListener->SetMinLevel(LEVEL_DEBUG);
  AddListener(myListeners->fileListener);
}

CLogger::~CLogger() {
  RemoveListener(myListeners->fileListener);
  delete myListeners->fileListener;
  myListeners->fileListener = nullptr;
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
  char buffer[PRINTF_BUFFER_SIZE];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  if (n < 0) return;
  Write(buffer);
}

void CLogger::Write(const std::string& text) {
  std::string& line = LineBuffer();
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\0') {
      line += '\n';
      std::string finished;
      finished.swap(line);
      int level = myLevel;
      myLevel = LEVEL_NORMAL;
      Dispatch(finished, level);
    } else {
      line += c;
    }
  }
}

void CLogger::Dispatch(const std::string& line, int level) {
  // Copy, so that a listener may add or remove listeners while it is called.
  std::list<ILogListener*> listeners = myListeners->list;
  for (ILogListener* listener : listeners) listener->Write(line, level);
}

void CLogger::IncreaseIndent() { Dispatch(std::string(), -2); }

void CLogger::DecreaseIndent() { Dispatch(std::string(), -1); }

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
