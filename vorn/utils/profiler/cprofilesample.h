#ifndef VORN_UTILS_PROFILER_CPROFILESAMPLE_H
#define VORN_UTILS_PROFILER_CPROFILESAMPLE_H

#include <string>

#include "vorn/types.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

// A scoped profile sample: opens a sample with the current profile handler
// at construction and closes it with its elapsed time at destruction. The
// sample location (file, line, name) is process-wide.
class CProfileSample {
 public:
  // Keeps the current name.
  CProfileSample();
  explicit CProfileSample(const std::string& name);
  CProfileSample(const std::string& name, const std::string& extra);
  ~CProfileSample();

  static void SetLocation(const std::string& file, int line);
  static const std::string& GetCurrentFile();
  static int GetCurrentLine();
  static const std::string& GetCurrentName();

 private:
  CProfileSample(const CProfileSample&) = delete;
  CProfileSample& operator=(const CProfileSample&) = delete;

  void Open(const std::string& extra);

  types::uint32 myId;
  CTimer myTimer;
};

}  // namespace vorn

#endif
