#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "vorn/tasks/task_sdlmixer/soundformats/midiinstants.h"
#include "vorn/tasks/task_sdlmixer/soundformats/miditrack.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const size_t MTHD_SIZE = 14;
// The reader keeps this many tracks; it reads one more, whole, and then
// fails the file.
const int64_t MAX_TRACKS_KEPT = 128;
const int64_t MAX_TRACKS_READ = MAX_TRACKS_KEPT + 1;
// The player's tempo until a tempo event sets one: 120 beats a minute.
const uint64_t FIRST_TEMPO = 500000;
const int META_TEMPO = 0x51;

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

// The reader's place in the file. A position past the end is where a seek
// left it: the next read fails.
class CMidiWalk {
 public:
  CMidiWalk(const std::string& bytes, uint64_t maxEvents)
      : myBytes(bytes),
        myData(reinterpret_cast<const unsigned char*>(bytes.data())),
        mySize(bytes.size()),
        myMaxEvents(maxEvents) {}

  // The chunks where tracks are read and the events of each track, up to
  // where the reader stops (and plays nothing) or the last track it reads;
  // why it would go round for ever or hold too many events instead, or "".
  // Then, for a file it plays, what falls due at once.
  std::string Walk() {
    if (mySize > MIDI_MAX_FILE_BYTES) {
      return "more than " + NumberText(MIDI_MAX_FILE_BYTES) + " bytes: the game, SDL_mixer and FluidSynth hold " +
             NumberText(MIDI_FILE_COPIES) + " copies, and FluidSynth copies its text and system exclusive data too";
    }
    // The reader compares the format byte as a signed char.
    if (mySize < MTHD_SIZE || std::memcmp(myData, "MThd", 4) != 0 || myData[7] != 6 ||
        static_cast<signed char>(myData[9]) > 2 || (myData[12] & 0x80) != 0) {
      return "";
    }
    const int64_t tracks = TracksRead(myData);
    myPos = MTHD_SIZE;
    std::string refused;
    std::vector<CMidiTrackStart> starts;
    uint64_t fastestTempo = FIRST_TEMPO;
    int runningStatus = -1;
    for (int64_t track = 0; track < tracks; ++track) {
      if (!FindTrack(refused) || !Left(4)) return refused;
      const int64_t length = SignedLength(myData + myPos);
      myPos += 4;
      starts.push_back({myPos, length, runningStatus});
      CMidiTrack reader(myData, mySize, myPos, length, runningStatus);
      CMidiEvent event;
      CMidiRead read;
      while ((read = reader.Next(event)) == CMidiRead::EVENT) {
        if (++myEvents > myMaxEvents) {
          return "more than " + NumberText(myMaxEvents) +
                 " events: FluidSynth allocates every event when the music starts, in the audio thread, up to " +
                 NumberText(MIDI_BYTES_PER_EVENT) + " bytes each";
        }
        if (event.status == 0xff && event.data1 == META_TEMPO) {
          const uint64_t tempo = ReadBE(myData + event.dataPos, 3);
          if (tempo < fastestTempo) fastestTempo = tempo;
        }
      }
      if (read == CMidiRead::STOPPED) return "";
      myPos = reader.EndPos();
      runningStatus = reader.RunningStatus();
    }
    if (tracks > MAX_TRACKS_KEPT) return "";
    const uint64_t division = ReadBE(myData + 12, 2);
    return CheckMidiInstants(myBytes, starts, division, fastestTempo);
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

  const std::string& myBytes;
  const unsigned char* myData;
  uint64_t mySize;
  uint64_t myPos = 0;
  uint64_t myMaxEvents;
  uint64_t myEvents = 0;
};

}  // namespace

std::string CheckMidiHeader(const std::string& bytes, uint64_t maxEvents) { return CMidiWalk(bytes, maxEvents).Walk(); }

}  // namespace vorn
