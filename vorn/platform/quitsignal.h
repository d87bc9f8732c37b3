#ifndef VORN_PLATFORM_QUITSIGNAL_H
#define VORN_PLATFORM_QUITSIGNAL_H

// SIGINT and SIGTERM as a request to quit. The handler only records the
// signal; the main loop asks for it and quits as the "quit" command does.
// SDL installs its own handler (which posts an event, and so can block on
// the event queue's lock inside the handler) only where it finds the
// default disposition, so catching the signals before SDL starts keeps
// them here.

#include <string>

namespace vorn {
namespace platform {

// Installs the handler for SIGINT and SIGTERM (again, if something replaced
// it). A signal that is ignored, as in a background job, stays ignored.
void CatchQuitSignals();

// The last quit signal caught since the previous call, or 0; clears it.
int TakeQuitSignal();

// "SIGINT", "SIGTERM", or "signal N".
std::string QuitSignalName(int signal);

}  // namespace platform
}  // namespace vorn

#endif
