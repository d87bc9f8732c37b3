#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDITRACK_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDITRACK_H

#include <cstdint>

namespace vorn {

// One event as FluidSynth's MIDI reader reads it.
struct CMidiEvent {
  uint64_t delta = 0;
  // 0x80 to 0xef a channel message, 0xf0 system exclusive, 0xff meta.
  int status = 0;
  // A channel message's data bytes (-1 where it has one), a meta event's
  // type, the first byte of system exclusive data (-1 where it has none).
  int data1 = -1;
  int data2 = -1;
  // Where a meta event's or system exclusive event's data begins in the
  // file, and its length.
  uint64_t dataPos = 0;
  uint64_t length = 0;
};

enum class CMidiRead { EVENT, TRACK_END, STOPPED };

// Reads the events of one track out of a file held in bytes, from the byte
// after its length, as FluidSynth's reader does: running status (kept from
// the track before, and also after meta and system exclusive events),
// variable lengths of up to 4 bytes, until an end of track or the track's
// length is read. Reads each byte once.
class CMidiTrack {
 public:
  CMidiTrack(const unsigned char* data, uint64_t size, uint64_t pos, int64_t length, int runningStatus)
      : myData(data), mySize(size), myPos(pos), myLength(length), myRunningStatus(runningStatus) {}

  // The next event; TRACK_END after the track's last one, STOPPED where the
  // reader stops (a failed read, an event it does not know, a meta event of
  // a wrong length): FluidSynth then plays nothing.
  CMidiRead Next(CMidiEvent& event);

  // Where the reader goes on after the track (past the end of the file if a
  // length leads there), and the running status it goes on with.
  uint64_t EndPos() const;
  int RunningStatus() const { return myRunningStatus; }

 private:
  bool Left(uint64_t count) const { return myPos <= mySize && count <= mySize - myPos; }
  int Get();
  bool Skip(uint64_t count);
  bool VariableLength(uint64_t& value);
  bool Read(CMidiEvent& event);

  const unsigned char* myData;
  uint64_t mySize;
  uint64_t myPos;
  int64_t myLength;
  int64_t myTrackPos = 0;
  int myRunningStatus;
  bool myEndOfTrack = false;
};

}  // namespace vorn

#endif
