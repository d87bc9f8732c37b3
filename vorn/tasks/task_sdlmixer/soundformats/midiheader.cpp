#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"

#include <cstdint>
#include <cstring>

#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const size_t MTHD_SIZE = 14;
const int MAX_VARIABLE_LENGTH_BYTES = 4;
// The reader keeps this many tracks; it reads one more, whole, and then
// fails the file.
const int64_t MAX_TRACKS_READ = 128 + 1;

enum : int {
  SYSTEM_EXCLUSIVE = 0xf0,
  META_EVENT = 0xff,
  META_END_OF_TRACK = 0x2f,
};

// The length a meta event of this type must have, or -1 for any.
int64_t MetaLength(int type) {
  switch (type) {
    case META_END_OF_TRACK: return 0;
    case 0x51: return 3;  // tempo
    case 0x54: return 5;  // SMPTE offset
    case 0x58: return 4;  // time signature
    case 0x59: return 2;  // key signature
    default: return -1;
  }
}

// A signed 32-bit big-endian number, as the reader takes its lengths.
int64_t SignedLength(const unsigned char* bytes) {
  return static_cast<int32_t>(static_cast<uint32_t>(ReadBE(bytes, 4)));
}

// The reader's test of a chunk id: its bytes up to the first NUL are ASCII.
bool IsAscii(const unsigned char* id) {
  for (int i = 0; i < 4 && id[i] != 0; ++i) {
    if (id[i] >= 0x80) return false;
  }
  return true;
}

// The number of tracks the reader reads: its sum of the header's two bytes,
// each taken as a signed char, the high one shifted by 16, in an int.
int64_t TracksRead(const unsigned char* header) {
  const uint32_t low = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(header[11])));
  const uint32_t high = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(header[10])));
  const int64_t tracks = static_cast<int32_t>(low + (high << 16));
  if (tracks < 0) return 0;
  return tracks < MAX_TRACKS_READ ? tracks : MAX_TRACKS_READ;
}

// The reader's place in the file and in the track it reads. A position past
// the end is where a seek left it: the next read fails.
class CMidiWalk {
 public:
  CMidiWalk(const std::string& bytes, uint64_t maxEvents)
      : myData(reinterpret_cast<const unsigned char*>(bytes.data())), mySize(bytes.size()), myMaxEvents(maxEvents) {}

  // The chunks where tracks are read and the events of each track, up to
  // where the reader stops (and plays nothing) or the last track it reads;
  // why it would go round for ever or hold too many events instead, or "".
  std::string Walk() {
    // The reader compares the format byte as a signed char.
    if (mySize < MTHD_SIZE || std::memcmp(myData, "MThd", 4) != 0 || myData[7] != 6 ||
        static_cast<signed char>(myData[9]) > 2 || (myData[12] & 0x80) != 0) {
      return "";
    }
    const int64_t tracks = TracksRead(myData);
    myPos = MTHD_SIZE;
    std::string refused;
    for (int64_t track = 0; track < tracks && FindTrack(refused); ++track) {
      if (!Left(4)) break;
      myTrackLength = SignedLength(myData + myPos);
      myPos += 4;
      myTrackPos = 0;
      myEndOfTrack = false;
      bool read = true;
      while (read && !myEndOfTrack && myTrackPos < myTrackLength) {
        read = Event();
        if (read && ++myEvents > myMaxEvents) {
          return "more than " + NumberText(myMaxEvents) +
                 " events: FluidSynth allocates every event when the music starts, in the audio thread, up to " +
                 NumberText(MIDI_BYTES_PER_EVENT) + " bytes each";
        }
      }
      if (!read) break;
      if (myTrackPos < myTrackLength) myPos += static_cast<uint64_t>(myTrackLength - myTrackPos);
    }
    return refused;
  }

 private:
  bool Left(uint64_t count) const { return myPos <= mySize && count <= mySize - myPos; }

  // Reads the chunk id where a track is to be read and steps over other
  // chunks as the reader does: by the next 4 bytes as a length, again and
  // again, the id kept. True at an "MTrk" chunk's length.
  bool FindTrack(std::string& refused) {
    if (!Left(4)) return false;
    const unsigned char* id = myData + myPos;
    myPos += 4;
    while (std::memcmp(id, "MTrk", 4) != 0) {
      if (!IsAscii(id) || !Left(4)) return false;
      const uint64_t at = myPos;
      const int64_t length = SignedLength(myData + myPos);
      myPos += 4;
      if (length < 0) {
        // A seek before the file's start fails; one into it goes back.
        if (static_cast<int64_t>(myPos) + length < 0) return false;
        refused = "the chunk " + ChunkName(id) + " where a track is read is stepped over by " + NumberText(length) +
                  " bytes at byte " + NumberText(at) + ": FluidSynth's MIDI reader goes back and may go round for ever";
        return false;
      }
      myPos += static_cast<uint64_t>(length);
    }
    return true;
  }

  int Get() {
    if (!Left(1)) return -1;
    ++myTrackPos;
    return myData[myPos++];
  }
  bool Skip(uint64_t count) {
    if (!Left(count)) return false;
    myPos += count;
    myTrackPos += static_cast<int64_t>(count);
    return true;
  }
  // A variable-length number of at most MAX_VARIABLE_LENGTH_BYTES bytes.
  bool VariableLength(uint64_t& value) {
    value = 0;
    for (int i = 0; i < MAX_VARIABLE_LENGTH_BYTES; ++i) {
      const int c = Get();
      if (c < 0) return false;
      if ((c & 0x80) == 0) {
        value += static_cast<uint64_t>(c);
        return true;
      }
      value = (value | static_cast<uint64_t>(c & 0x7f)) << 7;
    }
    return false;
  }

  // One event as the reader reads it; false where it stops.
  bool Event() {
    uint64_t length = 0;
    if (!VariableLength(length)) return false;
    int status = Get();
    if (status < 0) return false;
    if ((status & 0x80) == 0) {
      // A data byte: read again under the running status.
      if ((myRunningStatus & 0x80) == 0) return false;
      --myPos;
      --myTrackPos;
      status = myRunningStatus;
    }
    myRunningStatus = status;
    if (status == SYSTEM_EXCLUSIVE) return VariableLength(length) && Skip(length);
    if (status == META_EVENT) {
      const int type = Get();
      if (type < 0 || !VariableLength(length) || !Skip(length)) return false;
      const int64_t needed = MetaLength(type);
      if (needed >= 0 && static_cast<int64_t>(length) != needed) return false;
      if (type == META_END_OF_TRACK) myEndOfTrack = true;
      return true;
    }
    // Channel messages of one data byte, or two; the rest it does not know
    // (the running status it starts with, -1, among them).
    switch (status & 0xf0) {
      case 0xc0:
      case 0xd0: return Get() >= 0;
      case 0x80:
      case 0x90:
      case 0xa0:
      case 0xb0:
      case 0xe0: return Get() >= 0 && Get() >= 0;
      default: return false;
    }
  }

  const unsigned char* myData;
  uint64_t mySize;
  uint64_t myPos = 0;
  int myRunningStatus = -1;
  int64_t myTrackLength = 0;
  int64_t myTrackPos = 0;
  bool myEndOfTrack = false;
  uint64_t myMaxEvents;
  uint64_t myEvents = 0;
};

}  // namespace

std::string CheckMidiHeader(const std::string& bytes, uint64_t maxEvents) { return CMidiWalk(bytes, maxEvents).Walk(); }

}  // namespace vorn
