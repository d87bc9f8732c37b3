#ifndef VORN_UTILS_LOGGER_CLOGGER_H
#define VORN_UTILS_LOGGER_CLOGGER_H

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"

namespace vorn {

// Receives every finished log line. The text ends with "\n", except for the
// empty text that carries an indentation change (CLogger::LEVEL_INDENT_DEEPER
// or LEVEL_INDENT_SHALLOWER).
class ILogListener {
 public:
  virtual ~ILogListener() {}
  virtual void Write(const std::string& line, int level) = 0;
};

class CLogListenerForFile;

// The engine's one logger, written to like a stream:
//   GetLogger()->Warning() << "CFoo::Bar - " << value << std::endl;
// Text is collected into lines; "\n", "\r" and NUL end a line, which then
// goes with its level to every listener in the order they were added. The
// level falls back to normal (1) after every line. A line longer than
// MAX_LINE_LENGTH characters is cut there and ends in a marker that tells how
// many characters were dropped. Printf keeps the first PRINTF_LENGTH
// characters of its text; a text that is cut gets the same marker where it
// was cut, and ends its line when the text had a line end after the cut.
class CLogger : public CStaticSingleton<CLogger> {
 public:
  enum {
    LEVEL_DEBUG = 0,
    LEVEL_NORMAL = 1,
    LEVEL_WARNING = 2,
    LEVEL_ERROR = 3,
    // Sent with an empty text: indentation one step deeper or shallower.
    LEVEL_INDENT_DEEPER = -2,
    LEVEL_INDENT_SHALLOWER = -1
  };
  static constexpr std::size_t MAX_LINE_LENGTH = 4096;
  static constexpr std::size_t PRINTF_LENGTH = 1023;

  CLogger();
  virtual ~CLogger();

  CLogger& Debug();
  CLogger& Warning();
  CLogger& Error();

  template <class T>
  CLogger& operator<<(const T& value) {
    std::ostringstream s;
    s << value;
    Write(s.str());
    return *this;
  }
  // Small integers are numbers here, never characters.
  CLogger& operator<<(unsigned char value) { return *this << static_cast<unsigned int>(value); }
  CLogger& operator<<(signed char value) { return *this << static_cast<int>(value); }
  CLogger& operator<<(const char* text);
  CLogger& operator<<(char* text) { return *this << static_cast<const char*>(text); }
  CLogger& operator<<(const std::string& text);
  CLogger& operator<<(std::ostream& (*manipulator)(std::ostream&));

  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Write(const std::string& text);
  // Whether text without a line end waits to begin the next line.
  bool HasOpenLine() const;

  void IncreaseIndent();
  void DecreaseIndent();

  void AddListener(ILogListener* listener);
  void RemoveListener(ILogListener* listener);

  void SetLogFile(const std::string& fileName);
  void SetFileMinLevel(int level);
  // The file the log goes to ("log.txt"), as it was named.
  std::string GetLogFileName() const;

 private:
  CLogger(const CLogger&) = delete;
  CLogger& operator=(const CLogger&) = delete;

  void Dispatch(const std::string& line, int level);
  // Writes the first `keep` characters of text, then the cut marker, and a
  // line end when the rest of the text held one.
  void WriteCut(const std::string& text, std::size_t keep);

  struct CListeners {
    std::list<ILogListener*> list;
    std::unique_ptr<CLogListenerForFile> fileListener;
  };
  std::unique_ptr<CListeners> myListeners;
  int myLevel;
};

// The logger, created on first use.
CLogger* GetLogger();

// Indents everything logged while it exists.
class CLogIndent {
 public:
  explicit CLogIndent(CLogger* logger);
  ~CLogIndent();

 private:
  CLogIndent(const CLogIndent&) = delete;
  CLogIndent& operator=(const CLogIndent&) = delete;
  CLogger* myLogger;
};

}  // namespace vorn

#endif
