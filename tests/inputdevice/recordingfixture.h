#ifndef VORN_TESTS_INPUTDEVICE_RECORDINGFIXTURE_H
#define VORN_TESTS_INPUTDEVICE_RECORDINGFIXTURE_H

// Shared pieces of the recording suites: a raw mouse listener that notes
// every event with the engine clock and a draw of the engine generator,
// and a collector of log lines.

#include <string>
#include <utility>
#include <vector>

#include "vorn/events/ceventmanager.h"
#include "vorn/utils/logger/clogger.h"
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

class CLogCollector : public ILogListener {
 public:
  CLogCollector() { GetLogger()->AddListener(this); }
  ~CLogCollector() override { GetLogger()->RemoveListener(this); }
  CLogCollector(const CLogCollector&) = delete;
  CLogCollector& operator=(const CLogCollector&) = delete;

  void Write(const std::string& line, int level) override {
    if (!line.empty()) lines.push_back(std::make_pair(line, level));
  }
  int CountAt(int level) const {
    int n = 0;
    for (const auto& l : lines) n += l.second == level ? 1 : 0;
    return n;
  }
  bool Has(const std::string& part) const {
    for (const auto& l : lines)
      if (l.first.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::pair<std::string, int>> lines;
};

// The value the engine generator gives next after being seeded with seed.
inline double FirstDrawAfterSeed(double seed) {
  SetRandomSeed(seed);
  return RandomUnit();
}

}  // namespace testing
}  // namespace vorn

#endif
