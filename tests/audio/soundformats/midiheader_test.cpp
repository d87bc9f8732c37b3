// MIDI music is walked as FluidSynth's MIDI reader walks it before
// SDL_mixer gets it: a chunk where a track is read and stepped over
// backwards would keep the reader going round in the audio thread, so it is
// refused; what the reader plays, or stops reading by itself, passes. The
// walk follows the reader to the next chunk: past an event that runs over
// its track's length, past the rest of a track after its end, and through
// data bytes that repeat a meta event's status.

#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "audio/soundfilefixture.h"
#include "audio/soundformats/midifiles.h"

namespace vorn {
namespace testing {
namespace {

const std::string theNotSound = "SDL_Mixer says: Unrecognized sound file type";

std::string Backwards(const std::string& id, int bytes, int at) {
  return "MIDI header refused: the chunk \"" + id + "\" where a track is read is stepped over by " +
         std::to_string(bytes) + " bytes at byte " + std::to_string(at) +
         ": FluidSynth's MIDI reader goes back and may go round for ever";
}

// A chunk stepped over by -4 bytes, which brings the reader back to the
// same length again.
const std::string theLoop = MidiChunk("XXXX", 0xfffffffc, "abcd");

// The file fuzzing found: a track chunk named "MXrk" whose length leads
// into 0xff bytes, read as a length of -1, then of -112, and round.
std::string FoundByFuzzing() {
  return MidiHeader(0, 1) + MidiChunk("MXrk", 23, std::string("\x00\xc0\x00\x00\x90\x3c\x64\x60\x80\x3c\x00\x00", 12)) +
         std::string(119, '\xff') + std::string("\x90\x40\x64\x60\x80\x40\x00\x00\xff\x2f\x00", 11);
}

// A track whose meta event is followed by data bytes: the reader takes
// them under the meta event's status, a meta event of type 0x3c and 8
// bytes, which runs past the track's 16 bytes; under a note's status they
// would be a note and the end of the track.
std::string MetaThenDataBytes(const std::string& after) {
  const std::string events("\x00\x90\x3c\x64\x00\xff\x01\x01\x61\x00\x3c\x08\x00\xff\x2f\x00", 16);
  return MidiHeader(1, 2) + MidiChunk("MTrk", 16, events) + after;
}

std::vector<CSoundCase> Cases() {
  std::string tracks256;
  for (int i = 0; i < 256; ++i) tracks256 += MidiTrack(MIDI_END_OF_TRACK);
  return {
      {"notes", MidiHeader(0, 1) + MidiTrack(MidiNotes()), theNotSound, ""},
      {"notes in two tracks", MidiHeader(1, 2) + MidiTrack(MidiNotes()) + MidiTrack(MidiNotes()), theNotSound, ""},
      // Refused: the reader would go round.
      {"a chunk before the track stepped over backwards", MidiHeader(0, 1) + theLoop + MidiTrack(MidiNotes()),
       theNotSound, Backwards("XXXX", -4, 18)},
      {"found by fuzzing", FoundByFuzzing(), theNotSound, Backwards("MXrk", -1, 45)},
      {"where the second track is read", MidiHeader(1, 2) + MidiTrack(MidiNotes()) + theLoop, theNotSound,
       Backwards("XXXX", -4, 48)},
      {"after an event that runs past its track",
       MidiHeader(1, 2) + MidiChunk("MTrk", 3, std::string("\x00\x90\x3c\x64", 4)) + theLoop, theNotSound,
       Backwards("XXXX", -4, 30)},
      {"where the meta event's status takes the reader", MetaThenDataBytes("abcd" + theLoop), theNotSound,
       Backwards("XXXX", -4, 46)},
      // Left to FluidSynth: it plays them, or stops reading by itself.
      {"where a note's status would take the reader", MetaThenDataBytes(theLoop + MidiTrack(MidiNotes())),
       theNotSound, ""},
      {"a chunk before the track stepped over forwards",
       MidiHeader(0, 1) + MidiChunk("XXXX", 4, "abcd") + MidiTrack(MidiNotes()), theNotSound, ""},
      {"a step back before the file's start", MidiHeader(0, 1) + MidiChunk("XXXX", 0x80000000), theNotSound, ""},
      {"a track of a negative length", MidiHeader(0, 1) + MidiChunk("MTrk", 0xfffffff0, MidiNotes()), theNotSound,
       ""},
      {"after the last of 256 tracks", MidiHeader(1, 256) + tracks256 + theLoop, theNotSound, ""},
      {"in what the end of a track skips",
       MidiHeader(1, 2) + MidiChunk("MTrk", 12, MIDI_END_OF_TRACK + theLoop) + MidiTrack(MidiNotes()), theNotSound,
       ""},
      {"behind a chunk id that is not ASCII", MidiHeader(0, 1) + MidiChunk("XX\x80X", 0xfffffffc, "abcd"),
       theNotSound, ""},
  };
}

// SDL_mixer 1.2.12 keeps a copy of every MIDI file it loads: a leak of the
// library, whose own frames have no names to suppress it by. Allocations
// of this thread are not leak-checked while MIDI loads.
class CMidiLoadLeaksIgnored {
 public:
  CMidiLoadLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~CMidiLoadLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
};

class MidiHeaderTest : public SoundFileTest {};

TEST_F(MidiHeaderTest, MusicFluidSynthWouldReadForEverIsRefused) {
  ASSERT_EQ(164u, FoundByFuzzing().size());
  ASSERT_NE(StartAudio(), nullptr);
  CMidiLoadLeaksIgnored ignored;
  ExpectCases(Cases(), "m", ".mid");
}

}  // namespace
}  // namespace testing
}  // namespace vorn
