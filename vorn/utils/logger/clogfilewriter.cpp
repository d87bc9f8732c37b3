/*
 * Writes log lines to a file, opening it in append mode for each line and putting a level marker
 * and two spaces per indentation step before the text. The first writer for a name in a run
 * truncates the file and writes a header. A writer with summary set also keeps each warning and
 * error with a time stamp, and appends them with totals when it is destroyed. A failure to open or
 * write is told once per file name on standard error.
 */
#include "vorn/utils/logger/clogfilewriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "vorn/platform/crt.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

const char* const LOG_WARNING_TAG = "[WARNING]";
const char* const LOG_ERROR_TAG = "[ERROR]";

namespace {

#if defined(__clang__)
#define VORN_COMPILER_TEXT "Clang " __clang_version__
#elif defined(__GNUC__)
#define VORN_COMPILER_TEXT "GCC " __VERSION__
#else
#define VORN_COMPILER_TEXT "an unknown compiler"
#endif

// The file name opened last in this run.
std::string& LastOpenedName() {
  // A function-local static, so it exists before the first writer is built. Every writer shares
  // it, which is how a new writer for the same name knows to append.
  static std::string name;
  return name;
}

// Says once per file name and run, on standard error, that the log is not
// being written: the log itself cannot carry the news.
void ReportFailure(const std::string& fileName, const char* what, int error) {
  // Never destroyed: lines may still be logged while the program shuts down.
  static std::set<std::string>* reported = new std::set<std::string>;
  // insert gives false for a name already in the set, so each name is reported at most once per
  // run.
  if (!reported->insert(fileName).second) return;
  std::fprintf(stderr, "vorn: cannot %s the log file \"%s\": %s; the run goes on without it\n", what,
               fileName.c_str(), std::strerror(error));
}

// False when the file could not be opened or the text not written whole (a
// full disk shows only when the buffer is flushed).
bool WriteToFile(const std::string& fileName, const char* mode, const std::string& text) {
  // Cleared so that the code read after fopen, fwrite or fflush comes from those calls and not
  // from an earlier one.
  errno = 0;
  std::FILE* file = std::fopen(fileName.c_str(), mode);
  if (file == nullptr) {
    ReportFailure(fileName, *mode == 'w' ? "create" : "open", errno);
    return false;
  }
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fflush runs even when fwrite fell short, and errno is taken before fclose so that the first
  // failure is the one reported. fclose's errno is used only when nothing earlier set one.
  written = std::fflush(file) == 0 && written;
  const int error = errno;
  written = std::fclose(file) == 0 && written;
  if (!written) ReportFailure(fileName, "write", error != 0 ? error : errno);
  return written;
}

}  // namespace

CLogFileWriter::CLogFileWriter(const std::string& fileName, const std::string& version, bool summary)
    : myFileName(fileName), myVersion(version), mySummary(summary), myIndentCount(0), myIndentUnit("  ") {
  myMarkers[CLogger::LEVEL_DEBUG] = "(d) ";
  myMarkers[CLogger::LEVEL_NORMAL] = "( ) ";
  myMarkers[CLogger::LEVEL_WARNING] = "(!) ";
  myMarkers[CLogger::LEVEL_ERROR] = "<!> ";
  myMarkers[CLogger::LEVEL_INDENT_DEEPER] = "(+) ";
  myMarkers[CLogger::LEVEL_INDENT_SHALLOWER] = "(-) ";

  // Only a writer for the same name as the last one opened continues the file without a header.
  if (myFileName == LastOpenedName()) return;  // the log continues
  LastOpenedName() = myFileName;
  // Opening with "wb" and writing nothing truncates the file. If that fails, the header is
  // skipped.
  if (!WriteToFile(myFileName, "wb", std::string())) return;

  const std::string dashes(62, '-');
  const int normal = CLogger::LEVEL_NORMAL;
  WriteLine(dashes + "\n", normal);
  WriteLine("New log created on " + platform::LocalTimeText("%a,%b %d,%I:%M %p") + "\n", normal);
  WriteLine("Using " + myVersion + "\n", normal);
  WriteLine(std::string("Build in ") + VORN_COMPILER_TEXT + " at " + __DATE__ + " " + __TIME__ + "\n", normal);
  WriteLine(dashes + "\n", normal);
}

CLogFileWriter::~CLogFileWriter() {
  if (mySummary) WriteSummary();
}

const std::string& CLogFileWriter::Marker(int level) {
  static const std::string none;
  // The indentation markers also move the depth, so Marker must run exactly once per line. That is
  // why WriteLine calls it even for an empty text.
  if (level == CLogger::LEVEL_INDENT_DEEPER) ++myIndentCount;
  if (level == CLogger::LEVEL_INDENT_SHALLOWER) --myIndentCount;
  std::map<int, std::string>::const_iterator it = myMarkers.find(level);
  return it == myMarkers.end() ? none : it->second;
}

void CLogFileWriter::WriteLine(const std::string& text, int level) {
  // Only levels above normal are recorded, so debug lines and indentation changes never are.
  if (mySummary && level > CLogger::LEVEL_NORMAL) RecordProblem(text, level);
  if (text.empty()) {
    Marker(level);
    return;
  }
  std::string out = Marker(level);
  // A negative depth, from more decreases than increases, is reset to zero and adds no
  // indentation.
  if (myIndentCount > 0) {
    for (int i = 0; i < myIndentCount; ++i) out += myIndentUnit;
  } else {
    myIndentCount = 0;
  }
  out += text;
  WriteToFile(myFileName, "ab", out);
}

void CLogFileWriter::RecordProblem(const std::string& text, int level) {
  std::string entry = platform::LocalTimeText("%H:%M:%S") + " ";
  // Any level other than warning gets the error tag.
  entry += level == CLogger::LEVEL_WARNING ? LOG_WARNING_TAG : LOG_ERROR_TAG;
  entry += " " + text;
  myProblems.push_back(entry);
}

void CLogFileWriter::WriteSummary() {
  const std::string dashes(24, '-');
  std::string out = "\n" + dashes + myVersion + dashes + "\n\n";
  int errors = 0;
  int warnings = 0;
  for (const std::string& problem : myProblems) {
    out += problem + "\n";
    // Each entry is counted by searching it for the tag it was given.
    if (problem.find(LOG_ERROR_TAG) != std::string::npos) ++errors;
    if (problem.find(LOG_WARNING_TAG) != std::string::npos) ++warnings;
  }
  out += "\n" + myVersion + " - " + std::to_string(errors) + " error(s), " + std::to_string(warnings) +
         " warning(s)\n";
  WriteToFile(myFileName, "ab", out);
}

}  // namespace vorn
