#include "vorn/inputdevice/cinputrecorder.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "vorn/inputdevice/cinputplayer.h"
#include "vorn/inputdevice/crecordedinputevent.h"
#include "vorn/taskcore/capplication.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/random/random.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

namespace {

// As many links as the system follows before it gives up.
const int MAX_LINK_HOPS = 40;

bool WriteLine(const std::string& fileName, const std::string& line, const char* mode) {
  std::FILE* file = std::fopen(fileName.c_str(), mode);
  if (file == nullptr) return false;
  const std::string text = line + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// The absolute path a name leads to: the links on the way and at its end
// followed (also to a file that does not exist yet), "." and ".." resolved.
std::filesystem::path Destination(const std::string& name, std::error_code& error) {
  namespace fs = std::filesystem;
  fs::path path = fs::absolute(name, error);
  std::error_code missing;
  for (int hops = 0; !error && hops < MAX_LINK_HOPS && fs::is_symlink(fs::symlink_status(path, missing)); ++hops) {
    const fs::path target = fs::read_symlink(path, error);
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return error ? fs::path() : fs::weakly_canonical(path, error);
}

// Whether both names lead to one file: the same file on disk (links
// included) when both exist, else the same destination.
bool IsSameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path pathA = Destination(a, error);
  if (error) return false;
  const fs::path pathB = Destination(b, error);
  return !error && pathA == pathB;
}

// Whether the file's last byte ends a line (a file that cannot be read
// ends none).
bool EndsWithLineEnd(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  const int last = std::fseek(file, -1, SEEK_END) == 0 ? std::fgetc(file) : EOF;
  std::fclose(file);
  return last == '\n' || last == '\r';
}

std::string NoEventRefusal(long lineNumber) {
  return "holds something other than a recording (line " + std::to_string(lineNumber) + " is no event)";
}

// What a file that is not empty holds when it is no recording, or "". A
// recording is its seed line, then event lines (and blank ones) as far as
// a player reads it: the lines it reads with the player's own limits, so
// not one whose line end lies past the first MAX_FILE_SIZE bytes. The one
// exception is the start of an event line without its line end at the
// very end, where a full disk cut a write short. A line past the player's
// line limit, or one that cannot be read, is no event; so is a file that
// cannot be opened for reading (it may still be open for writing, which
// would empty it).
std::string ContentRefusal(const std::string& fileName) {
  CTextFileReader in(fileName, CInputPlayer::MAX_LINE, CInputPlayer::MAX_FILE_SIZE);
  if (!in.IsOpen()) return "cannot be read to tell whether it is a recording";
  long long seed = 0;
  if (!ReadRecordingSeed(in, seed)) return "holds something other than a recording (its first line is no seed)";
  long cutLine = 0;  // the line that is only the start of an event line
  std::string line;
  CRecordedInputEvent event;
  while (in.ReadLine(line)) {
    if (cutLine != 0) return NoEventRefusal(cutLine);  // it was not the last line
    if (IsBlankRecordingLine(line) || CRecordedInputEvent::FromLine(line, event)) continue;
    if (!IsStartOfEventLine(line)) return NoEventRefusal(in.GetLineNumber());
    cutLine = in.GetLineNumber();
  }
  // Reading stopped at the size limit: a line end followed the last line.
  const bool stopped = in.StoppedAtSizeLimit();
  if (in.HasError() && !stopped) return NoEventRefusal(in.GetLineNumber() + 1);
  if (cutLine != 0 && (stopped || EndsWithLineEnd(fileName))) return NoEventRefusal(cutLine);
  return "";
}

}  // namespace

bool IsEngineLogFile(const std::string& fileName) {
  return IsSameFile(fileName, GetLogger()->GetLogFileName());
}

std::string RecordingRefusal(const std::string& fileName) {
  namespace fs = std::filesystem;
  if (IsEngineLogFile(fileName)) return "is the engine's log file";
  if (IsSameFile(fileName, STARTUP_SCRIPT)) return "is the start-up script";
  std::error_code error;
  const fs::file_status status = fs::status(fileName, error);
  // What cannot be looked at is left to the write, which then fails.
  if (error || !fs::exists(status)) return "";
  if (!fs::is_regular_file(status)) return "is not a regular file";
  if (fs::file_size(fileName, error) == 0 && !error) return "";  // nothing to lose
  return ContentRefusal(fileName);
}

CInputRecorder::CInputRecorder(const std::string& fileName) : myFileName(fileName), myFailed(false) {
  CEventManager::GetSingletonPtr()->AddMouseListener(this);
  const long long seed = static_cast<long long>(std::time(nullptr));
  const std::string refusal = RecordingRefusal(myFileName);
  if (!refusal.empty()) {
    // Truncating it would lose what it holds.
    myFailed = true;
    GetLogger()->Error() << "CInputRecorder - \"" << myFileName << "\" " << refusal << ", nothing is recorded"
                         << std::endl;
  } else if (!WriteLine(myFileName, std::to_string(seed), "wb")) {
    myFailed = true;
    GetLogger()->Error() << "CInputRecorder - could not write the recording file \"" << myFileName
                         << "\", nothing is recorded" << std::endl;
  }
  SetRandomSeed(static_cast<double>(seed));
}

CInputRecorder::~CInputRecorder() { CEventManager::GetSingletonPtr()->RemoveMouseListener(this); }

void CInputRecorder::OnMouseMove(int x, int y) {
  Append(CRecordedInputEvent(GetTicks(), CRecordedInputEvent::KIND_MOVE, x, y, 0).ToLine());
}

void CInputRecorder::OnMouseButtonDown(int buttonBit) {
  Append(CRecordedInputEvent(GetTicks(), CRecordedInputEvent::KIND_BUTTON_DOWN, 0, 0,
                             RecordedButton(buttonBit))
             .ToLine());
}

void CInputRecorder::OnMouseButtonUp(int buttonBit) {
  Append(CRecordedInputEvent(GetTicks(), CRecordedInputEvent::KIND_BUTTON_UP, 0, 0,
                             RecordedButton(buttonBit))
             .ToLine());
}

// Said once: a file that cannot be written would otherwise fill the log.
void CInputRecorder::Append(const std::string& line) {
  if (myFailed) return;
  if (WriteLine(myFileName, line, "ab")) return;
  myFailed = true;
  GetLogger()->Error() << "CInputRecorder - could not append to the recording file \""
                       << myFileName << "\", the rest of the input is not recorded" << std::endl;
}

}  // namespace vorn
