#ifndef VORN_INPUTDEVICE_CINPUTRECORDER_H
#define VORN_INPUTDEVICE_CINPUTRECORDER_H

#include <string>

#include "vorn/inputdevice/iinputrecording.h"
#include "vorn/events/ceventmanager.h"

namespace vorn {

// Records the hub's raw mouse events into a text file from construction
// until destruction: first the seed (the wall-clock seconds, also given to
// the engine's random generator), then one line per event with the engine
// clock. The file is complete after every event. Nothing is lost to it: a
// file that RecordingRefusal refuses gets an error line and no byte.
class CInputRecorder : public IRawMouseListener, public IInputRecording {
 public:
  explicit CInputRecorder(const std::string& fileName);
  ~CInputRecorder() override;

  void Update() override {}

  void OnMouseMove(int x, int y) override;
  void OnMouseButtonDown(int buttonBit) override;
  void OnMouseButtonUp(int buttonBit) override;

  const std::string& GetFileName() const { return myFileName; }
  // False once a line could not be written.
  bool IsWriting() const { return !myFailed; }

 private:
  CInputRecorder(const CInputRecorder&) = delete;
  CInputRecorder& operator=(const CInputRecorder&) = delete;

  void Append(const std::string& line);

  std::string myFileName;
  bool myFailed;
};

// Whether the name leads to the file the engine logs to (also as "./log.txt",
// by an absolute path or through a link).
bool IsEngineLogFile(const std::string& fileName);

// Why a recording must not be written to the file, as the error line's
// reason, or "" when it may: the engine's log, the start-up script (also
// while there is none), anything but a regular file, and a file that holds
// something other than a recording. An earlier recording (a seed line, then
// nothing but event lines and blank ones) and an empty file may be written
// over; a name that leads to no file yet, also through a link, is made.
// An earlier recording is read as far as a player would read it.
std::string RecordingRefusal(const std::string& fileName);

}  // namespace vorn

#endif
