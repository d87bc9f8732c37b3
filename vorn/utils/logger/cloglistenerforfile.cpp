/*
 * Filters log lines by level and hands the rest to the file writer it owns, which can be replaced
 * or dropped.
 */
#include "vorn/utils/logger/cloglistenerforfile.h"

namespace vorn {

CLogListenerForFile::CLogListenerForFile() : myMinLevel(CLogger::LEVEL_NORMAL) {}

CLogListenerForFile::CLogListenerForFile(const std::string& fileName, const std::string& version,
                                         bool summary)
    : myMinLevel(CLogger::LEVEL_NORMAL) {
  SetFile(fileName, version, summary);
}

CLogListenerForFile::~CLogListenerForFile() {}

void CLogListenerForFile::Write(const std::string& line, int level) {
  // Indentation changes (the negative levels) always pass.
  if (myWriter && (level < 0 || level >= myMinLevel)) myWriter->WriteLine(line, level);
}

void CLogListenerForFile::SetFile(const std::string& fileName, const std::string& version,
                                  bool summary) {
  // Resetting first destroys the old writer, which writes its summary, before the new writer opens
  // its file.
  myWriter.reset();
  myWriter.reset(new CLogFileWriter(fileName, version, summary));
}

void CLogListenerForFile::DropFile() { myWriter.reset(); }

void CLogListenerForFile::SetMinLevel(int level) { myMinLevel = level; }

std::string CLogListenerForFile::GetFileName() const {
  // Empty after DropFile, when there is no writer.
  return myWriter ? myWriter->GetFileName() : std::string();
}

}  // namespace vorn
