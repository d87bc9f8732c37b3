#ifndef VORN_CONSOLE_PLAYEFFECTLINE_H
#define VORN_CONSOLE_PLAYEFFECTLINE_H

#include <string>

namespace vorn {

// The console line that plays a sound effect on the task named "Audio":
//   Audio::PlayEffect( "file" );
// The file name travels as one quoted string, so it must pass
// IsSafeConsoleText. For a name that does not, the line is empty and one
// warning is logged (control characters in it shown as \xNN), so nothing
// of the name can run as a command.
std::string MakePlayEffectLine(const std::string& fileName);

}  // namespace vorn

#endif
