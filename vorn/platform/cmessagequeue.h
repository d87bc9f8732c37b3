#ifndef VORN_PLATFORM_CMESSAGEQUEUE_H
#define VORN_PLATFORM_CMESSAGEQUEUE_H

// What a window system's GetMessage hands out before it waits: a posted
// quit first (once), then the posted messages in order.

#include <deque>

#include "vorn/platform/windowsystem.h"

namespace vorn {
namespace platform {

class CMessageQueue {
 public:
  enum Taken { TAKEN_QUIT, TAKEN_MESSAGE, TAKEN_NOTHING };

  void Post(const CWindowMessage& message) { myMessages.push_back(message); }
  void PostQuit() { myQuit = true; }

  // TAKEN_MESSAGE fills the message; TAKEN_QUIT clears the posted quit.
  Taken Take(CWindowMessage& message) {
    if (myQuit) {
      myQuit = false;
      return TAKEN_QUIT;
    }
    if (myMessages.empty()) return TAKEN_NOTHING;
    message = myMessages.front();
    myMessages.pop_front();
    return TAKEN_MESSAGE;
  }

 private:
  std::deque<CWindowMessage> myMessages;
  bool myQuit = false;
};

}  // namespace platform
}  // namespace vorn

#endif
