#include "vorn/platform/debugger.h"

#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>

#include "vorn/utils/string/string.h"

namespace vorn {
namespace platform {

bool IsDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (ReadTextLine(status, line)) {
    if (line.compare(0, 10, "TracerPid:") != 0) continue;
    return Trim(line.substr(10)) != "0";
  }
  return false;
}

void BreakIntoDebugger() { std::raise(SIGTRAP); }

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && readable) ? readable : type.name();
  std::free(readable);
  return Replace("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
                 "std::string", name);
}

}  // namespace platform
}  // namespace vorn
