/*
 * Loads a recording into a queue of events and reseeds the random generator from its first line.
 * On each Update it then injects the events that are due and moves its manual clock toward the
 * real clock. The constructor takes the installed time source before installing its own, and the
 * destructor puts it back.
 */
#include "vorn/inputdevice/cinputplayer.h"

#include <algorithm>
#include <cstddef>

#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/random/random.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/string/string.h"
#include "vorn/utils/timer/cmanualtimesource.h"
#include "vorn/utils/timer/csdltimesource.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

namespace {

// A skipped line as the log shows it: bytes outside printable ASCII as
// \xHH, cut after a few dozen characters.
std::string Excerpt(const std::string& line) {
  const std::size_t maxShown = 80;
  static const char* const hex = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < line.size() && i < maxShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    // The backslash is escaped too, so a shown \x always stands for a byte: "a\tb" shows as
    // a\x09b.
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    }
  }
  // The ellipsis marks only a line longer than the 80 characters shown.
  if (line.size() > maxShown) shown += "...";
  return shown;
}

}  // namespace

CInputPlayer::CInputPlayer(const std::string& fileName, ITimeSource* realClock)
    : myFileName(fileName), myClock(new CManualTimeSource), myManualClock(myClock),
      myPreviousClock(GetTimeSource()), myRealClock(realClock ? realClock : new CSdlTimeSource) {
  Load(fileName);
  // Installed after Load, once myPreviousClock already holds the earlier source for the
  // destructor.
  SetTimeSource(myManualClock);
}

// A newer clock installed meanwhile stays.
CInputPlayer::~CInputPlayer() {
  if (GetTimeSource() == myManualClock) SetTimeSource(myPreviousClock);
}

void CInputPlayer::Load(const std::string& fileName) {
  // An empty name loads no events and leaves the random seed alone.
  if (fileName.empty()) return;
  CTextFileReader in(fileName, MAX_LINE, MAX_FILE_SIZE);
  if (!in.IsOpen()) {
    GetLogger()->Error() << "CInputPlayer - could not open the recording file \"" << fileName
                         << "\"" << std::endl;
    return;
  }
  long long seed = 0;
  if (!ReadRecordingSeed(in, seed)) {
    GetLogger()->Warning() << "CInputPlayer - the recording \"" << fileName
                           << "\" does not begin with its seed, the generator is seeded with 0"
                           << std::endl;
    seed = 0;
  }
  SetRandomSeed(static_cast<double>(seed));
  long skipped = 0;
  std::string line;
  while (in.ReadLine(line)) {
    if (IsBlankRecordingLine(line)) continue;
    CRecordedInputEvent event;
    if (CRecordedInputEvent::FromLine(line, event)) {
      myEvents.push_back(event);
    } else if (++skipped <= MAX_NAMED_SKIPS) {
      GetLogger()->Warning() << "CInputPlayer - skipped line " << in.GetLineNumber() << " of \""
                             << fileName << "\": " << Excerpt(line) << std::endl;
    }
  }
  if (skipped > MAX_NAMED_SKIPS) {
    GetLogger()->Warning() << "CInputPlayer - skipped " << skipped << " lines of \"" << fileName
                           << "\" in all, the first " << MAX_NAMED_SKIPS << " are named above"
                           << std::endl;
  }
  // Events read before a read error or the size limit are kept.
  if (in.HasError()) {
    GetLogger()->Error() << "CInputPlayer - " << in.GetError() << ", the " << myEvents.size()
                         << " events before it are played" << std::endl;
  }
}

void CInputPlayer::Update() {
  const types::ticks now = GetTicks();
  // Injects each front event that is due, in queue order.
  while (!myEvents.empty() && now >= myEvents.front().time) {
    const CRecordedInputEvent event = myEvents.front();
    myEvents.pop_front();
    event.Execute();
  }
  const types::ticks real = myRealClock->GetTicks();
  // Clamps the manual clock to the next pending event: with the real clock at 1000 and an event at
  // 900, the clock is set to 900, so no event is passed.
  myClock->SetTicks(myEvents.empty() ? real : std::min(real, myEvents.front().time));
}

}  // namespace vorn
