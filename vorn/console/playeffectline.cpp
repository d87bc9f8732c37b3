/*
 * Builds the effect line only from names that pass the safety check. A refused name becomes a
 * warning in which each control byte is shown escaped, so the log line itself stays whole.
 */
#include "vorn/console/playeffectline.h"

#include <cstdio>

#include "vorn/console/consolesafetext.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// The name as it can stand in one log line.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
      char hex[8];
      // A byte of value 10 becomes the four characters \x0a; the eight-byte buffer holds those
      // four plus the terminator.
      std::snprintf(hex, sizeof(hex), "\\x%02x", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

std::string MakePlayEffectLine(const std::string& fileName) {
  if (!IsSafeConsoleText(fileName)) {
    GetLogger()->Warning() << "Sound file name refused, it would change the console line: "
                           << Printable(fileName) << std::endl;
    return "";
  }
  return "Audio::PlayEffect( \"" + fileName + "\" );";
}

}  // namespace vorn
