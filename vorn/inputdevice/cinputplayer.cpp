#include "vorn/inputdevice/cinputplayer.h"

#include <algorithm>
#include <fstream>

#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/random/random.h"
#include "vorn/utils/string/string.h"
#include "vorn/utils/timer/cmanualtimesource.h"
#include "vorn/utils/timer/csdltimesource.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

namespace {

bool IsBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace

CInputPlayer::CInputPlayer(const std::string& fileName, ITimeSource* realClock)
    : myFileName(fileName), myClock(new CManualTimeSource), myManualClock(myClock),
      myPreviousClock(GetTimeSource()), myRealClock(realClock ? realClock : new CSdlTimeSource) {
  Load(fileName);
  SetTimeSource(myManualClock);
}

// A newer clock installed meanwhile stays.
CInputPlayer::~CInputPlayer() {
  if (GetTimeSource() == myManualClock) SetTimeSource(myPreviousClock);
  delete myRealClock;
}

void CInputPlayer::Load(const std::string& fileName) {
  if (fileName.empty()) return;
  std::ifstream in(fileName.c_str(), std::ios::binary);
  if (!in) {
    GetLogger()->Error() << "CInputPlayer - could not open the recording file \"" << fileName
                         << "\"" << std::endl;
    return;
  }
  std::string line;
  long long seed = 0;
  if (!ReadTextLine(in, line) || !ParseRecordedNumber(Trim(line), seed)) {
    GetLogger()->Warning() << "CInputPlayer - the recording \"" << fileName
                           << "\" does not begin with its seed, the generator is seeded with 0"
                           << std::endl;
    seed = 0;
  }
  SetRandomSeed(static_cast<double>(seed));
  int number = 1;
  while (ReadTextLine(in, line)) {
    ++number;
    if (IsBlank(line)) continue;
    CRecordedInputEvent event;
    if (CRecordedInputEvent::FromLine(line, event)) {
      myEvents.push_back(event);
    } else {
      GetLogger()->Warning() << "CInputPlayer - skipped line " << number << " of \"" << fileName
                             << "\": " << line << std::endl;
    }
  }
}

void CInputPlayer::Update() {
  const types::ticks now = GetTicks();
  while (!myEvents.empty() && now >= myEvents.front().time) {
    const CRecordedInputEvent event = myEvents.front();
    myEvents.pop_front();
    event.Execute();
  }
  const types::ticks real = myRealClock->GetTicks();
  myClock->SetTicks(myEvents.empty() ? real : std::min(real, myEvents.front().time));
}

}  // namespace vorn
