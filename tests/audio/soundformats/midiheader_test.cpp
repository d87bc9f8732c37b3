// MIDI music is walked as FluidSynth's MIDI reader walks it before
// SDL_mixer gets it: a chunk where a track is read and stepped over
// backwards would keep the reader going round in the audio thread, so it is
// refused; what the reader plays, or stops reading by itself, passes. The
// walk follows the reader to the next chunk: past an event that runs over
// its track's length, past the rest of a track after its end, and through
// data bytes that repeat a meta event's status. Every event it reads is
// counted: FluidSynth allocates each one when the music starts, so a file
// of more events than MIDI_MAX_EVENTS is refused, and so is a file of more
// bytes than MIDI_MAX_FILE_BYTES, which SDL_mixer and FluidSynth copy, and
// one with too much at once (midiinstants_test.cpp). Each row below that
// stands beside a loop was played through SDL_mixer and FluidSynth 2.3: the
// refused ones hang it, the others do not.

#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "audio/soundfilefixture.h"
#include "audio/soundformats/midifiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"

namespace vorn {
namespace testing {
namespace {

const std::string theNotSound = "SDL_Mixer says: Unrecognized sound file type";

const std::string theRefused = "MIDI header refused: ";

std::string BackwardsReason(const std::string& id, int64_t bytes, size_t at) {
  return "the chunk \"" + id + "\" where a track is read is stepped over by " + std::to_string(bytes) +
         " bytes at byte " + std::to_string(at) + ": FluidSynth's MIDI reader goes back and may go round for ever";
}

std::string Backwards(const std::string& id, int bytes, int at) {
  return theRefused + BackwardsReason(id, bytes, static_cast<size_t>(at));
}

std::string EventsReason(uint64_t most) {
  return "more than " + std::to_string(most) +
         " events: FluidSynth allocates every event when the music starts, in the audio thread, up to 80 bytes each";
}

std::string SizeReason() {
  return "more than 16777216 bytes: the game, SDL_mixer and FluidSynth hold 3 copies, and FluidSynth copies its text "
         "and system exclusive data too";
}

std::string OneKeyReason() {
  return "more than 32 note-ons, controller, pressure and pitch bend messages for channel 1 within 10 ms at the file's "
         "fastest tempo, at tick 0: FluidSynth plays the events that fall due at once in one step of the audio thread, "
         "with the mixer locked";
}

struct CLimitCase {
  const char* name;
  std::string bytes;
  std::string reason;
};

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
      {"more events than FluidSynth may hold", MidiManyEvents(static_cast<uint32_t>(MIDI_MAX_EVENTS + 1)),
       theNotSound, theRefused + EventsReason(MIDI_MAX_EVENTS)},
      {"a larger file than FluidSynth may hold", MidiDataFile(2, static_cast<uint32_t>(MIDI_MAX_FILE_BYTES + 1)),
       theNotSound, theRefused + SizeReason()},
      // Played: the most note-ons of one key at once.
      {"note-ons of one key at once", MidiHeader(0, 1) + MidiNotesAtOnce(32), theNotSound, ""},
      {"one more", MidiHeader(0, 1) + MidiNotesAtOnce(33), theNotSound, theRefused + OneKeyReason()},
  };
}

class MidiHeaderTest : public SoundFileTest {};

TEST_F(MidiHeaderTest, MusicFluidSynthWouldReadForEverIsRefused) {
  ASSERT_EQ(164u, FoundByFuzzing().size());
  ASSERT_NE(StartAudio(), nullptr);
  CMidiLoadLeaksIgnored ignored;
  ExpectCases(Cases(), "m", ".mid");
}

// A file up to the place where a track is read, and whether the reader
// gets there: the chunk stepped over by -4 bytes put there is refused
// exactly when it does.
struct CReach {
  std::string name;
  std::string before;
  bool reached;
};

void ExpectReached(const std::vector<CReach>& rows) {
  for (const CReach& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.reached ? BackwardsReason("XXXX", -4, row.before.size() + 4) : "",
              CheckMidiHeader(row.before + theLoop));
  }
}

std::string WithByte(std::string bytes, size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

// `count` in the header, `present` tracks of an end of track, and the loop
// put before track number `loopBefore` (from 1).
std::string Tracks(unsigned count, int present, int loopBefore) {
  std::string out = MidiHeader(1, count);
  for (int i = 1; i <= present; ++i) {
    if (i == loopBefore) return out;
    out += MidiTrack(MIDI_END_OF_TRACK);
  }
  return out;
}

TEST(MidiWalk, TheHeaderIsReadAsFluidSynthReadsIt) {
  const std::string before = MidiHeader(1, 1);
  ExpectReached({
      {"format 0", MidiHeader(0, 1), true},
      {"format 2", MidiHeader(2, 1), true},
      {"format 3", MidiHeader(3, 1), false},
      // The format's low byte is compared as a signed char.
      {"format 127", MidiHeader(127, 1), false},
      {"format 128", MidiHeader(128, 1), true},
      {"format 255", MidiHeader(255, 1), true},
      {"format 258, whose high byte is not read", MidiHeader(258, 1), true},
      {"a length byte of 7", WithByte(before, 7, 7), false},
      {"length bytes above the last not read", WithByte(before, 4, 1), true},
      {"division 0x7f60", WithByte(before, 12, 0x7f), true},
      {"SMPTE division 0x8060", WithByte(before, 12, '\x80'), false},
  });
}

TEST(MidiWalk, TracksAreReadAsFluidSynthCountsThem) {
  ExpectReached({
      {"before the second of 2", Tracks(2, 2, 2), true},
      {"after the last of 2", Tracks(2, 2, 3), false},
      {"before the 127th of 127", Tracks(127, 127, 127), true},
      {"after the last of 127", Tracks(127, 127, 128), false},
      // It reads the 129th track whole, then fails the file: it keeps 128.
      {"before the 129th of 300", Tracks(300, 300, 129), true},
      {"before the 130th of 300", Tracks(300, 300, 130), false},
      // The low byte of the count is signed, the high one signed and
      // shifted by 16: below 1, no track is read.
      {"a count of 0", Tracks(0, 1, 1), false},
      {"a count of 0x80", Tracks(0x80, 1, 1), false},
      {"a count of 130", Tracks(130, 130, 1), false},
      {"a count of 0xff", Tracks(0xff, 1, 1), false},
      {"before the 129th of a count of 0x180", Tracks(0x180, 130, 129), true},
      {"before the 130th of a count of 0x180", Tracks(0x180, 130, 130), false},
      {"a count of 0x8001", Tracks(0x8001, 1, 1), false},
      {"a count of 0xff7f", Tracks(0xff7f, 1, 1), false},
  });
}

TEST(MidiWalk, EventsTakeTheBytesFluidSynthReadsForThem) {
  // A track of 2 bytes, so that the next chunk is read right after its one
  // event: one data byte too many or too few puts the reader elsewhere.
  struct CMessage {
    const char* name;
    char status;
    int dataBytes;
  };
  const std::vector<CMessage> messages = {
      {"note off", '\x80', 2},     {"note on", '\x9f', 2},      {"key pressure", '\xa0', 2},
      {"control change", '\xb0', 2}, {"program change", '\xc0', 1}, {"program change, channel 16", '\xcf', 1},
      {"channel pressure", '\xd0', 1}, {"pitch bend", '\xe0', 2},
  };
  std::vector<CReach> rows;
  for (const CMessage& message : messages) {
    const std::string event = std::string(1, '\0') + message.status;
    const int wrong = message.dataBytes == 1 ? 2 : 1;
    rows.push_back({std::string(message.name) + " and its data", MidiHeader(1, 2) + MidiChunk("MTrk", 2, event) +
                                                                   std::string(message.dataBytes, '\x07'),
                    true});
    rows.push_back({std::string(message.name) + " and " + std::to_string(wrong) + " data bytes",
                    MidiHeader(1, 2) + MidiChunk("MTrk", 2, event) + std::string(wrong, '\x07'), false});
  }
  const std::string two = MidiHeader(1, 2);
  rows.insert(rows.end(), {
      // System messages other than exclusive and meta ones stop the reader.
      {"a song position", two + MidiChunk("MTrk", 2, std::string("\x00\xf2\x07\x07", 4)), false},
      {"an end of exclusive", two + MidiChunk("MTrk", 2, std::string("\x00\xf7\x07\x07", 4)), false},
      {"system exclusive data", two + MidiChunk("MTrk", 2, std::string("\x00\xf0\x03\x01\x02\xf7", 6)), true},
      {"system exclusive data one short", two + MidiChunk("MTrk", 2, std::string("\x00\xf0\x04\x01\x02\xf7", 6)),
       false},
      // Delta times of up to 4 bytes.
      {"a delta time of 4 bytes", two + MidiChunk("MTrk", 5, std::string("\xff\xff\xff\x7f\xc0\x00", 6)), true},
      {"a delta time of 5 bytes", two + MidiChunk("MTrk", 5, std::string("\x80\x80\x80\x80\x00\xc0\x00", 7)),
       false},
      // A meta event sets the running status; its end of track ends the
      // track, whose rest is skipped (here a system exclusive event that
      // would run past the file).
      {"data bytes under a meta event's status", MetaThenDataBytes("abcd"), true},
      {"data bytes under a note's status", MetaThenDataBytes(""), false},
      {"the rest of a track after its end",
       two + MidiChunk("MTrk", 8, MIDI_END_OF_TRACK + std::string("\x00\xf0\x7f\x00", 4)), true},
      {"the rest of a track after a text event",
       two + MidiChunk("MTrk", 8, std::string("\x00\xff\x01\x00\x00\xf0\x7f\x00", 8)), false},
      // Events are read while the track has bytes left.
      {"events that fill their track", two + MidiChunk("MTrk", 3, std::string("\x00\xc0\x00", 3)), true},
      {"a track one byte longer", two + MidiChunk("MTrk", 4, std::string("\x00\xc0\x00", 3)), false},
  });
  ExpectReached(rows);
}

TEST(MidiWalk, TheWalkStopsAtAMetaEventOfAWrongLengthAsFluidSynthDoes) {
  struct CMeta {
    const char* name;
    char type;
    int length;  // -1 any
  };
  const std::vector<CMeta> metas = {
      {"end of track", '\x2f', 0},   {"tempo", '\x51', 3},  {"SMPTE offset", '\x54', 5}, {"time signature", '\x58', 4},
      {"key signature", '\x59', 2}, {"text", '\x01', -1}, {"marker", '\x06', -1},      {"sequencer", '\x7f', -1},
  };
  std::vector<CReach> rows;
  for (const CMeta& meta : metas) {
    const std::vector<int> lengths = meta.length < 0 ? std::vector<int>{0, 1, 300}
                                                     : std::vector<int>{meta.length - 1, meta.length, meta.length + 1};
    for (int length : lengths) {
      if (length < 0) continue;
      std::string event = std::string("\x00\xff", 2) + meta.type;
      if (length >= 128) event += static_cast<char>(0x80 | (length >> 7));
      event += static_cast<char>(length & 0x7f);
      event += std::string(static_cast<size_t>(length), '\0');
      if (meta.type != '\x2f') event += MIDI_END_OF_TRACK;
      rows.push_back({std::string(meta.name) + " of " + std::to_string(length) + " bytes",
                      MidiHeader(1, 2) + MidiTrack(event), meta.length < 0 || length == meta.length});
    }
  }
  ExpectReached(rows);
}

TEST(MidiWalk, AChunkIsSteppedOverBackwardsOnlyIntoTheFile) {
  const std::string header = MidiHeader(0, 1);
  const std::string track = MidiTrack(MidiNotes());
  struct CStep {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  const std::vector<CStep> rows = {
      {"by 0 bytes", header + MidiChunk("XXXX", 0) + track, ""},
      {"by -1 byte", header + MidiChunk("XXXX", 0xffffffff) + track, BackwardsReason("XXXX", -1, 18)},
      {"back to byte 0", header + MidiChunk("XXXX", 0xffffffea) + track, BackwardsReason("XXXX", -22, 18)},
      {"back to before byte 0", header + MidiChunk("XXXX", 0xffffffe9) + track, ""},
      {"with its length at the end of the file", header + MidiChunk("XXXX", 0xfffffffc),
       BackwardsReason("XXXX", -4, 18)},
      {"with its length cut by the end of the file", header + "XXXX\xff\xff\xff", ""},
  };
  for (const CStep& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.reason, CheckMidiHeader(row.bytes));
  }
}

TEST(MidiWalk, TheEventsOfEveryTrackReadAreCountedToTheLimit) {
  const std::string eight = std::string("\x00\xc0\x00", 3) + std::string(14, '\0');
  std::string tracks130 = MidiHeader(1, 300);
  for (int i = 0; i < 130; ++i) tracks130 += MidiManyEventsTrack(2);
  struct CCount {
    const char* name;
    std::string bytes;
    uint64_t events;
  };
  const std::vector<CCount> rows = {
      {"one track", MidiManyEvents(100), 100},
      {"two tracks", MidiHeader(1, 2) + MidiManyEventsTrack(50) + MidiManyEventsTrack(51), 101},
      {"notes under a running status", MidiHeader(0, 1) + MidiTrack(MidiNotes()), 6},
      {"system exclusive and meta events",
       MidiHeader(0, 1) + MidiTrack(std::string("\x00\xf0\x02\x01\xf7\x00\xff\x01\x03" "abc", 12) + MIDI_END_OF_TRACK),
       3},
      {"up to a meta event of a wrong length",
       MidiHeader(1, 3) + MidiManyEventsTrack(10) + MidiTrack(std::string("\x00\xff\x51\x02\x07\xa1", 6) + eight) +
           MidiManyEventsTrack(50),
       10},
      {"the 129 tracks of 130 that are read", tracks130, 258},
      {"a last event at the end of the file", MidiHeader(0, 1) + MidiChunk("MTrk", 100, eight), 8},
      {"a last event cut by the end of the file", MidiHeader(0, 1) + MidiChunk("MTrk", 100, eight.substr(0, 16)), 7},
      {"system exclusive data at the end of the file",
       MidiHeader(0, 1) + MidiChunk("MTrk", 100, std::string("\x00\xc0\x00\x00\xf0\x02\x01\xf7", 8)), 2},
      {"system exclusive data cut by the end of the file",
       MidiHeader(0, 1) + MidiChunk("MTrk", 100, std::string("\x00\xc0\x00\x00\xf0\x02\x01", 7)), 1},
  };
  for (const CCount& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ("", CheckMidiHeader(row.bytes, row.events));
    EXPECT_EQ(EventsReason(row.events - 1), CheckMidiHeader(row.bytes, row.events - 1));
  }
}

TEST(MidiWalk, TheFileAndItsEventsAreHeldToTheirLimits) {
  const uint32_t most = 16u << 20;
  const uint32_t events = 1000000;
  static const std::vector<CLimitCase> rows = {
      {"one system exclusive event filling the largest file", MidiDataFile(2, most), ""},
      {"a byte more", MidiDataFile(2, most + 1), SizeReason()},
      {"a byte more of what is no MIDI file", std::string(most + 1, 'x'), SizeReason()},
      {"the most events", MidiManyEvents(events), ""},
      {"an event more", MidiManyEvents(events + 1), EventsReason(events)},
      // The dearest: the most events, with the data FluidSynth copies.
      {"the most events in the largest file", MidiDataFile(events, most), ""},
      {"an event more in it", MidiDataFile(events + 1, most), EventsReason(events)},
  };
  ASSERT_EQ(most, rows[0].bytes.size());
  ASSERT_EQ(most, rows[5].bytes.size());
  for (const CLimitCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.reason, CheckMidiHeader(row.bytes));
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
