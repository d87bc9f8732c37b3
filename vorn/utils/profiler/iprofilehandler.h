#ifndef VORN_UTILS_PROFILER_IPROFILEHANDLER_H
#define VORN_UTILS_PROFILER_IPROFILEHANDLER_H

#include <string>

#include "vorn/types.h"

namespace vorn {

// Receives profile samples: Begin when a sample opens, End with its elapsed
// time when it closes.
class IProfileHandler {
 public:
  virtual ~IProfileHandler() {}
  virtual types::uint32 Begin(const std::string& file, int line, const std::string& name,
                              const std::string& extra) = 0;
  virtual void End(types::uint32 id, types::ticks elapsed) = 0;
};

// The current handler (not owned); NULL at start.
void SetProfileHandler(IProfileHandler* handler);
IProfileHandler* GetProfileHandler();

}  // namespace vorn

#endif
