/*
 * Opens a profile sample on construction and closes it on destruction with the time its own timer
 * measured. File, line and name live in one shared location, so SetLocation and a name given to a
 * constructor apply to the next sample built.
 */
#include "vorn/utils/profiler/cprofilesample.h"

#include "vorn/utils/profiler/iprofilehandler.h"

namespace vorn {

namespace {

struct CSampleLocation {
  CSampleLocation() : line(0) {}
  std::string file;
  int line;
  std::string name;
};

CSampleLocation& Location() {
  static CSampleLocation theLocation;
  return theLocation;
}

}  // namespace

CProfileSample::CProfileSample() : myId(0) { Open(""); }

CProfileSample::CProfileSample(const std::string& name) : myId(0) {
  Location().name = name;
  Open("");
}

CProfileSample::CProfileSample(const std::string& name, const std::string& extra) : myId(0) {
  Location().name = name;
  Open(extra);
}

CProfileSample::~CProfileSample() {
  IProfileHandler* handler = GetProfileHandler();
  // With no handler set at destruction, no End is sent.
  if (handler != nullptr) handler->End(myId, myTimer.GetTime());
}

void CProfileSample::Open(const std::string& extra) {
  myTimer.Reset();
  IProfileHandler* handler = GetProfileHandler();
  if (handler == nullptr) return;
  const CSampleLocation& location = Location();
  // The handler's id is kept for End; it stays 0 when no handler is set.
  myId = handler->Begin(location.file, location.line, location.name, extra);
}

void CProfileSample::SetLocation(const std::string& file, int line) {
  Location().file = file;
  Location().line = line;
}

const std::string& CProfileSample::GetCurrentFile() { return Location().file; }

int CProfileSample::GetCurrentLine() { return Location().line; }

const std::string& CProfileSample::GetCurrentName() { return Location().name; }

}  // namespace vorn
