#ifndef VORN_UTILS_LOGGER_CLOGFILEWRITER_H
#define VORN_UTILS_LOGGER_CLOGFILEWRITER_H

#include <map>
#include <string>
#include <vector>

namespace vorn {

// Tags of collected problems, counted by the summary.
extern const char* const LOG_WARNING_TAG;  // "[WARNING]"
extern const char* const LOG_ERROR_TAG;    // "[ERROR]"

// Writes log lines to one file: a level marker, two spaces per indentation
// step, the text. The first writer for a file name in a run truncates the
// file and writes a header; later writers for the same name append. The file
// is opened and closed for every line, so it is complete after each one.
class CLogFileWriter {
 public:
  CLogFileWriter(const std::string& fileName, const std::string& version, bool summary);
  ~CLogFileWriter();

  void WriteLine(const std::string& text, int level);

  // The file the lines go to, as it was named.
  const std::string& GetFileName() const { return myFileName; }

 private:
  CLogFileWriter(const CLogFileWriter&) = delete;
  CLogFileWriter& operator=(const CLogFileWriter&) = delete;

  const std::string& Marker(int level);
  void RecordProblem(const std::string& text, int level);
  void WriteSummary();

  std::string myFileName;
  std::string myVersion;
  bool mySummary;
  int myIndentCount;
  std::string myIndentUnit;
  std::vector<std::string> myProblems;
  std::map<int, std::string> myMarkers;
};

}  // namespace vorn

#endif
