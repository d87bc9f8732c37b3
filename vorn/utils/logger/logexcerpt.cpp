/*
 * Escapes a text byte by byte into printable ASCII, stopping before the first escape that would
 * pass maxLength.
 */
#include "vorn/utils/logger/logexcerpt.h"

namespace vorn {

std::string LogExcerpt(const std::string& text, std::size_t maxLength) {
  static const char* const theHexDigits = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    std::string piece;
    if (c == '\\') {
      piece = "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      piece = c;
    } else {
      piece = "\\x";
      piece += theHexDigits[byte >> 4];
      piece += theHexDigits[byte & 0xf];
    }
    // An escape is never split. With maxLength 5, "ab\x01" gives "ab...", because the
    // four-character escape would need 6. The "..." may take the result past maxLength.
    if (out.size() + piece.size() > maxLength) return out + "...";
    out += piece;
  }
  return out;
}

}  // namespace vorn
