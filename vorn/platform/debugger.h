#ifndef VORN_PLATFORM_DEBUGGER_H
#define VORN_PLATFORM_DEBUGGER_H

#include <string>
#include <typeinfo>

namespace vorn {
namespace platform {

// True when a debugger traces the process (its tracer in /proc/self/status).
bool IsDebuggerAttached();

// Stops in the attached debugger; the program goes on when it continues.
void BreakIntoDebugger();

// The readable name of a type ("int", "CSprite*").
std::string TypeName(const std::type_info& type);

}  // namespace platform
}  // namespace vorn

#endif
