#ifndef VORN_INPUTDEVICE_CRECORDEDINPUTEVENT_H
#define VORN_INPUTDEVICE_CRECORDEDINPUTEVENT_H

#include <string>

#include "vorn/types.h"

namespace vorn {

class CTextFileReader;

// One mouse event of a recording and the engine clock value it belongs to.
class CRecordedInputEvent {
 public:
  enum { KIND_MOVE = 0, KIND_BUTTON_UP = 1, KIND_BUTTON_DOWN = 2 };

  CRecordedInputEvent() : time(0), kind(KIND_MOVE), x(0), y(0), button(0) {}
  CRecordedInputEvent(types::ticks t, int k, int px, int py, unsigned int b)
      : time(t), kind(k), x(px), y(py), button(b) {}

  // Hands the event to the input event hub.
  void Execute() const;

  // The event as a line of a recording file, without the line end:
  // "t mm x y", "t md button" or "t mu button".
  std::string ToLine() const;
  // Reads such a line (blanks may repeat; a trailing "\r" is dropped).
  // False, with out unchanged, for a line without a time and a known kind
  // or with a field that is no number of its type.
  static bool FromLine(const std::string& line, CRecordedInputEvent& out);

  bool operator==(const CRecordedInputEvent& other) const {
    return time == other.time && kind == other.kind && x == other.x && y == other.y &&
           button == other.button;
  }

  types::ticks time;
  int kind;
  int x;
  int y;
  unsigned int button;
};

// The button bits a recording keeps; any other button is written as 0.
unsigned int RecordedButton(int buttonBit);

// Strict decimal readers for recording files: the whole text must be the
// number, in range. False leaves out unchanged.
bool ParseRecordedNumber(const std::string& text, long long& out);
bool ParseRecordedNumber(const std::string& text, types::ticks& out);
bool ParseRecordedNumber(const std::string& text, int& out);

// A recording begins with a line holding its seed: reads that line. False,
// with seed unchanged, when the file ends first or the line is no seed.
bool ReadRecordingSeed(CTextFileReader& in, long long& seed);

// A line of blanks only, which a player passes over without a word.
bool IsBlankRecordingLine(const std::string& line);

// Whether a line is the start of an event line as ToLine writes it, at
// least its time and the blank after it ("1500 ", "1500 m", "1500 mm 10 -"):
// what a write cut short (on a full disk) leaves at a recording's end.
bool IsStartOfEventLine(const std::string& line);

}  // namespace vorn

#endif
