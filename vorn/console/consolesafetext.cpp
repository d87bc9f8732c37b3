/*
 * Checks the text in three passes: control bytes and DEL, then single forbidden characters, then
 * the pairs "::" and "//".
 */
#include "vorn/console/consolesafetext.h"

namespace vorn {

bool IsSafeConsoleText(const std::string& text) {
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) return false;
  }
  if (text.find_first_of("\";()") != std::string::npos) return false;
  return text.find("::") == std::string::npos && text.find("//") == std::string::npos;
}

}  // namespace vorn
