#ifndef VORN_UTILS_LOGGER_CLOGLISTENERFORFILE_H
#define VORN_UTILS_LOGGER_CLOGLISTENERFORFILE_H

#include <memory>
#include <string>

#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/logger/clogfilewriter.h"

namespace vorn {

// Hands lines at or above a minimum level (and indentation changes) to a
// CLogFileWriter.
class CLogListenerForFile : public ILogListener {
 public:
  CLogListenerForFile();
  CLogListenerForFile(const std::string& fileName, const std::string& version, bool summary);
  virtual ~CLogListenerForFile();

  void Write(const std::string& line, int level) override;

  void SetFile(const std::string& fileName, const std::string& version, bool summary);
  void DropFile();
  void SetMinLevel(int level);
  // The file the writer writes; empty without a writer.
  std::string GetFileName() const;

 private:
  std::unique_ptr<CLogFileWriter> myWriter;
  int myMinLevel;
};

}  // namespace vorn

#endif
