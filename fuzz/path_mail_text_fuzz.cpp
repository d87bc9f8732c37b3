// Arbitrary text as paths (cut at the first newline into a path and a base)
// and as a mail body; checks the forms they must always take.

#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/io/cpath.h"
#include "vorn/utils/mail/csmtpmail.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool IsNormalised(const std::string& path) {
  if (path.empty()) return false;
  if (path[0] != '/' && !(path.size() >= 2 && path[1] == ':')) return false;
  if (path == "/") return true;
  if (path.back() == '/' || path.find("//") != std::string::npos) return false;
  return (path + "/").find("/./") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string::size_type cut = text.find('\n');
  const std::string path = text.substr(0, cut);
  const std::string base = cut == std::string::npos ? "/" : text.substr(cut + 1);

  const std::string normal = vorn::NormalisePath(path);
  Check(IsNormalised(normal));
  Check(vorn::NormalisePath(normal) == normal);
  const std::string absolute = vorn::MakeAbsolutePath(path, base);
  Check(IsNormalised(absolute));
  Check(!vorn::MakeRelativePath(absolute, vorn::NormalisePath(base)).empty());

  const std::string mail = vorn::PrepareMailText(text);
  size_t start = 0;
  while (start < mail.size()) {
    std::string::size_type end = mail.find("\r\n", start);
    if (end == std::string::npos) end = mail.size();
    const std::string line = mail.substr(start, end - start);
    Check(line.size() <= 998);
    Check(line.find_first_of("\r\n") == std::string::npos);
    // A line that starts with a dot carries the doubled one.
    Check(line.empty() || line[0] != '.' || (line.size() >= 2 && line[1] == '.'));
    start = end + 2;
  }
  return 0;
}
