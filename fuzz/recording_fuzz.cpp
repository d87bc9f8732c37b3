// Reads arbitrary text as an input recording, replays it into the event hub
// on a clock that runs through all of it, and checks that every event line
// that reads writes back to a line that reads the same, that every start of
// a written line counts as one cut short, and that a file the recorder may
// write over is one the player plays whole (but for a last line cut short).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "vorn/inputdevice/cinputplayer.h"
#include "vorn/inputdevice/cinputrecorder.h"
#include "vorn/inputdevice/crecordedinputevent.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/string/string.h"
#include "vorn/utils/timer/cmanualtimesource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = false;
  if (!quiet) {
    // Skipped lines are logged: keep them out of the console's memory and
    // out of the log file.
    vorn::GetLogger()->RemoveListener(vorn::CLogListenerForConsole::GetInstance());
    vorn::GetLogger()->SetFileMinLevel(vorn::CLogger::LEVEL_ERROR + 1);
    quiet = true;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::istringstream lines(text);
  std::string line;
  while (vorn::ReadTextLine(lines, line)) {
    vorn::CRecordedInputEvent event;
    if (!vorn::CRecordedInputEvent::FromLine(line, event)) continue;
    vorn::CRecordedInputEvent again;
    if (!vorn::CRecordedInputEvent::FromLine(event.ToLine(), again) || !(again == event)) std::abort();
    const std::string written = event.ToLine();
    for (std::size_t length = written.find(' ') + 1; length <= written.size(); ++length)
      if (!vorn::IsStartOfEventLine(written.substr(0, length))) std::abort();
  }

  static const std::string fileName = "/tmp/vorn_recording_fuzz_" + std::to_string(getpid()) + ".txt";
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  // A file the recorder may write over is played whole: every line after
  // the seed that is not blank is an event, but a last one cut short.
  const bool counts = size > 0 && vorn::RecordingRefusal(fileName).empty();
  long played = 0;
  bool seeded = false;
  if (counts) {
    vorn::CTextFileReader in(fileName, vorn::CInputPlayer::MAX_LINE, vorn::CInputPlayer::MAX_FILE_SIZE);
    long long seed = 0;
    seeded = vorn::ReadRecordingSeed(in, seed);
    std::string read;
    while (in.ReadLine(read)) played += vorn::IsBlankRecordingLine(read) ? 0 : 1;
  }

  vorn::CManualTimeSource* real = new vorn::CManualTimeSource;
  {
    vorn::CInputPlayer player(fileName, real);
    if (counts && (!seeded || static_cast<long>(player.GetEvents().size()) + 1 < played)) std::abort();
    // Big steps reach the largest times in a few updates.
    for (int i = 0; i < 40 && !player.GetEvents().empty(); ++i) {
      const vorn::types::ticks now = real->GetTicks();
      real->SetTicks(now > 0xffffffffu / 2 ? 0xffffffffu : now * 2 + 1000);
      player.Update();
    }
  }
  std::remove(fileName.c_str());
  return 0;
}
