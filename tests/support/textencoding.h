#ifndef VORN_TESTS_SUPPORT_TEXTENCODING_H
#define VORN_TESTS_SUPPORT_TEXTENCODING_H

// Texts as other editors save them, for the tests of the text reader.

#include <string>

namespace vorn {
namespace testing {

// ASCII text as UTF-16 little-endian with its byte-order mark.
inline std::string Utf16Le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace testing
}  // namespace vorn

#endif
