#ifndef VORN_INPUTDEVICE_CINPUTPLAYER_H
#define VORN_INPUTDEVICE_CINPUTPLAYER_H

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "vorn/inputdevice/crecordedinputevent.h"
#include "vorn/inputdevice/iinputrecording.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/timer/itimesource.h"

namespace vorn {

class CManualTimeSource;

// Replays a recording: reseeds the engine's random generator from it,
// installs a manual clock as the engine clock and injects the recorded
// events into the hub at their recorded clock values. The clock follows the
// real clock but never passes an event that has not been injected. Deleting
// the player puts the time source back that was installed before it.
class CInputPlayer : public IInputRecording {
 public:
  // A recording is read up to a line or a file past these sizes (a device
  // such as /dev/zero among them); the events before it are played, and an
  // error line says why the rest is not.
  static constexpr std::size_t MAX_LINE = 4096;
  static constexpr unsigned long long MAX_FILE_SIZE = 32ULL << 20;
  // Skipped lines named in the log; the rest are only counted, in one line.
  static constexpr long MAX_NAMED_SKIPS = 5;

  // realClock (owned) stands in for SDL's counter when given.
  explicit CInputPlayer(const std::string& fileName, ITimeSource* realClock = nullptr);
  ~CInputPlayer() override;

  void Update() override;

  CSmartPtr<ITimeSource> GetManualClock() const { return myManualClock; }
  const std::deque<CRecordedInputEvent>& GetEvents() const { return myEvents; }
  const std::string& GetFileName() const { return myFileName; }

 private:
  CInputPlayer(const CInputPlayer&) = delete;
  CInputPlayer& operator=(const CInputPlayer&) = delete;

  void Load(const std::string& fileName);

  std::string myFileName;
  std::deque<CRecordedInputEvent> myEvents;
  CManualTimeSource* myClock;  // owned by myManualClock
  CSmartPtr<ITimeSource> myManualClock;
  CSmartPtr<ITimeSource> myPreviousClock;
  std::unique_ptr<ITimeSource> myRealClock;
};

}  // namespace vorn

#endif
