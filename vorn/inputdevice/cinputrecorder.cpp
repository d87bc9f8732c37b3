#include "vorn/inputdevice/cinputrecorder.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "vorn/inputdevice/crecordedinputevent.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/random/random.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

namespace {

bool WriteLine(const std::string& fileName, const std::string& line, const char* mode) {
  std::FILE* file = std::fopen(fileName.c_str(), mode);
  if (file == nullptr) return false;
  const std::string text = line + "\n";
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// Whether both names lead to one file: the same file on disk (links
// included) when both exist, else the same absolute path once ".", ".."
// and the links on the way are resolved.
bool IsSameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  const fs::path pathA = fs::weakly_canonical(fs::absolute(a, error), error);
  if (error) return false;
  const fs::path pathB = fs::weakly_canonical(fs::absolute(b, error), error);
  return !error && pathA == pathB;
}

}  // namespace

bool IsEngineLogFile(const std::string& fileName) {
  return IsSameFile(fileName, GetLogger()->GetLogFileName());
}

CInputRecorder::CInputRecorder(const std::string& fileName) : myFileName(fileName), myFailed(false) {
  CEventManager::GetSingletonPtr()->AddMouseListener(this);
  const long long seed = static_cast<long long>(std::time(nullptr));
  if (IsEngineLogFile(myFileName)) {
    // Truncating it would lose the log.
    myFailed = true;
    GetLogger()->Error() << "CInputRecorder - \"" << myFileName
                         << "\" is the engine's log file, nothing is recorded" << std::endl;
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
