#ifndef VORN_TESTS_SUPPORT_TEXTENCODING_H
#define VORN_TESTS_SUPPORT_TEXTENCODING_H

// Texts as other editors save them: UTF-16, CR LF line ends.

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

// The text with CR LF line ends ("\n" becomes "\r\n").
inline std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace testing
}  // namespace vorn

#endif
