/*
 * Provides Linux debugging helpers. It reads the tracer's pid from /proc/self/status, stops the
 * process with SIGTRAP, and demangles a type_info name with the C++ ABI demangler, shortening the
 * full spelling of std::string.
 */
#include "vorn/platform/debugger.h"

#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <fstream>

namespace vorn {
namespace platform {

bool IsDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // Strips a trailing carriage return.
    if (!line.empty() && line[line.size() - 1] == '\r') line.erase(line.size() - 1);
    if (line.compare(0, 10, "TracerPid:") != 0) continue;
    // The tracer's pid between blanks: "0" when nothing traces.
    std::string::size_type first = line.find_first_not_of(" \t", 10);
    std::string::size_type last = line.find_last_not_of(" \t");
    std::string pid = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    return pid != "0";
  }
  // An unreadable file or a missing TracerPid line counts as no debugger.
  return false;
}

// Without a debugger, SIGTRAP's default action ends the process.
void BreakIntoDebugger() { std::raise(SIGTRAP); }

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // When demangling fails, the mangled name is used; freeing a null pointer does nothing.
  std::string name = (status == 0 && readable) ? readable : type.name();
  std::free(readable);
  const std::string longName =
      "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
  const std::string shortName = "std::string";
  for (std::string::size_type at = name.find(longName); at != std::string::npos;
       at = name.find(longName, at + shortName.size())) {
    name.replace(at, longName.size(), shortName);
  }
  return name;
}

}  // namespace platform
}  // namespace vorn
