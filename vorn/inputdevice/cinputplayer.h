#ifndef VORN_INPUTDEVICE_CINPUTPLAYER_H
#define VORN_INPUTDEVICE_CINPUTPLAYER_H

#include <deque>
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
  ITimeSource* myRealClock;
};

}  // namespace vorn

#endif
