#include "vorn/tasks/task_sdlmixer/soundformats/miditrack.h"

namespace vorn {

namespace {

const int MAX_VARIABLE_LENGTH_BYTES = 4;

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

}  // namespace

CMidiRead CMidiTrack::Next(CMidiEvent& event) {
  if (myEndOfTrack || myTrackPos >= myLength) return CMidiRead::TRACK_END;
  return Read(event) ? CMidiRead::EVENT : CMidiRead::STOPPED;
}

uint64_t CMidiTrack::EndPos() const {
  if (myTrackPos < myLength) return myPos + static_cast<uint64_t>(myLength - myTrackPos);
  return myPos;
}

int CMidiTrack::Get() {
  if (!Left(1)) return -1;
  ++myTrackPos;
  return myData[myPos++];
}

bool CMidiTrack::Skip(uint64_t count) {
  if (!Left(count)) return false;
  myPos += count;
  myTrackPos += static_cast<int64_t>(count);
  return true;
}

bool CMidiTrack::VariableLength(uint64_t& value) {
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

bool CMidiTrack::Read(CMidiEvent& event) {
  event = CMidiEvent();
  if (!VariableLength(event.delta)) return false;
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
  event.status = status;
  if (status == SYSTEM_EXCLUSIVE) {
    if (!VariableLength(event.length)) return false;
    event.dataPos = myPos;
    if (event.length > 0 && Left(1)) event.data1 = myData[myPos];
    return Skip(event.length);
  }
  if (status == META_EVENT) {
    event.data1 = Get();
    if (event.data1 < 0 || !VariableLength(event.length)) return false;
    event.dataPos = myPos;
    if (!Skip(event.length)) return false;
    const int64_t needed = MetaLength(event.data1);
    if (needed >= 0 && static_cast<int64_t>(event.length) != needed) return false;
    if (event.data1 == META_END_OF_TRACK) myEndOfTrack = true;
    return true;
  }
  // Channel messages of one data byte, or two; the rest it does not know
  // (the running status it starts with, -1, among them).
  switch (status & 0xf0) {
    case 0xc0:
    case 0xd0: return (event.data1 = Get()) >= 0;
    case 0x80:
    case 0x90:
    case 0xa0:
    case 0xb0:
    case 0xe0: return (event.data1 = Get()) >= 0 && (event.data2 = Get()) >= 0;
    default: return false;
  }
}

}  // namespace vorn
