#ifndef VORN_CONSOLE_CONSOLESAFETEXT_H
#define VORN_CONSOLE_CONSOLESAFETEXT_H

#include <string>

namespace vorn {

// True when the text can stand inside a quoted argument of a console line
// without ending the quote, the call or the line: no '"', ';', '(', ')',
// "::", "//" or control characters (line breaks among them). Names from
// data files go through this before they are put into a line (see
// MakePlayEffectLine).
bool IsSafeConsoleText(const std::string& text);

}  // namespace vorn

#endif
