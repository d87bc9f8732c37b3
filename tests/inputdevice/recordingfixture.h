#ifndef VORN_TESTS_INPUTDEVICE_RECORDINGFIXTURE_H
#define VORN_TESTS_INPUTDEVICE_RECORDINGFIXTURE_H

// Shared pieces of the recording suites: a raw mouse listener that notes
// every event with the engine clock and a draw of the engine generator,
// and the log lines (support/loglines.h).

#include <string>
#include <vector>

#include "support/loglines.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/utils/random/random.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {
namespace testing {

class CMouseJournal : public IRawMouseListener {
 public:
  CMouseJournal() { CEventManager::GetSingletonPtr()->AddMouseListener(this); }
  ~CMouseJournal() override { CEventManager::GetSingletonPtr()->RemoveMouseListener(this); }

  void OnMouseMove(int x, int y) override {
    Note("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMouseButtonDown(int buttonBit) override { Note("down " + std::to_string(buttonBit)); }
  void OnMouseButtonUp(int buttonBit) override { Note("up " + std::to_string(buttonBit)); }

  std::vector<std::string> entries;

 private:
  // What a game would see: the event, the clock and its next random number.
  void Note(const std::string& what) {
    entries.push_back("t=" + std::to_string(GetTicks()) + " " + what + " r=" +
                      std::to_string(RandomInt(0, 1000000)));
  }
};

// The value the engine generator gives next after being seeded with seed.
inline double FirstDrawAfterSeed(double seed) {
  SetRandomSeed(seed);
  return RandomUnit();
}

}  // namespace testing
}  // namespace vorn

#endif
