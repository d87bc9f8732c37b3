#include "vorn/console/consolesafetext.h"

namespace vorn {

bool IsSafeConsoleText(const std::string& text) {
  if (text.find_first_of("\";()") != std::string::npos) return false;
  return text.find("::") == std::string::npos && text.find("//") == std::string::npos;
}

}  // namespace vorn
