// What falls due at once in a MIDI file FluidSynth plays: every block its
// player sends the events whose ticks (each track's deltas summed, all
// tracks together) have come, and its synthesizer does their work in one
// step of the audio thread. Events less than 10 ms apart at the file's
// fastest tempo are at once; the walk refuses a file with more of them
// than each limit allows.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/soundformats/midifiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"

namespace vorn {
namespace testing {
namespace {

// The limits, as the walk must hold them.
const uint64_t CHANNEL_WORK = 32;
const uint64_t NOTES = 96;
const uint64_t UNIVERSAL = 4;
const uint64_t EVENTS = 2048;

std::string AtOnce(uint64_t most, const std::string& what, uint64_t tick) {
  return "more than " + std::to_string(most) + " " + what + " within 10 ms at the file's fastest tempo, at tick " +
         std::to_string(tick) +
         ": FluidSynth plays the events that fall due at once in one step of the audio thread, with the mixer locked";
}

std::string ChannelWork(int channel, uint64_t tick) {
  return AtOnce(CHANNEL_WORK,
                "note-ons, controller, pressure and pitch bend messages for channel " + std::to_string(channel), tick);
}
std::string NoteOns(uint64_t tick) { return AtOnce(NOTES, "note-ons", tick); }
std::string TooManyUniversal(uint64_t tick) {
  return AtOnce(UNIVERSAL, "universal system exclusive events (GM System On among them)", tick);
}
std::string TooManyEvents(uint64_t tick) { return AtOnce(EVENTS, "events", tick); }

// An event `delta` ticks after the one before it in its track.
std::string At(uint32_t delta, const std::string& event) { return MidiLength4(delta) + event; }

std::string Times(uint64_t count, const std::string& events) {
  std::string out;
  for (uint64_t i = 0; i < count; ++i) out += events;
  return out;
}

std::string NoteOn(int channel, int key, int velocity = 0x64) {
  return {static_cast<char>(0x90 | channel), static_cast<char>(key), static_cast<char>(velocity)};
}

const std::string theGmOn("\xf0\x05\x7e\x7f\x09\x01\xf7", 7);

// A file of these tracks (each given its end of track) at `division`
// ticks a beat.
std::string File(const std::vector<std::string>& tracks, unsigned division = 96) {
  std::string out = MidiHeader(1, static_cast<unsigned>(tracks.size()));
  out[12] = static_cast<char>(division >> 8);
  out[13] = static_cast<char>(division & 0xff);
  for (const std::string& events : tracks) out += MidiTrack(events + MIDI_END_OF_TRACK);
  return out;
}

// A tempo meta event of this many microseconds a beat.
std::string Tempo(uint32_t microseconds) { return std::string("\xff\x51\x03", 3) + MidiBE(microseconds, 3); }

struct CAtOnce {
  std::string name;
  std::string bytes;
  std::string reason;
};

void Expect(const std::vector<CAtOnce>& rows) {
  for (const CAtOnce& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.reason, CheckMidiHeader(row.bytes));
  }
}

TEST(MidiInstants, EachLimitHoldsAtOnceAndOnePastIsRefused) {
  const uint64_t work = CHANNEL_WORK;
  struct CWork {
    const char* name;
    std::string event;
  };
  // What updates the voices of a channel (or a key).
  const std::vector<CWork> kinds = {
      {"note-ons of one key", NoteOn(0, 0x3c)},
      {"controllers", std::string("\xb0\x07\x64", 3)},
      {"pitch bends", std::string("\xe0\x00\x40", 3)},
      {"channel pressure", std::string("\xd0\x40", 2)},
      {"key pressure", std::string("\xa0\x3c\x40", 3)},
  };
  std::vector<CAtOnce> rows;
  for (const CWork& kind : kinds) {
    rows.push_back({std::string(kind.name) + " at the limit", File({Times(work, At(0, kind.event))}), ""});
    rows.push_back({std::string(kind.name) + " one past it", File({Times(work + 1, At(0, kind.event))}),
                    ChannelWork(1, 0)});
  }
  // Note-ons shared out over 16 channels, 6 each at the limit.
  std::string notes;
  for (uint64_t i = 0; i < NOTES; ++i) notes += At(0, NoteOn(static_cast<int>(i % 16), 20 + static_cast<int>(i / 16)));
  // Program changes and the end of the track.
  const std::string cheap = Times(EVENTS - 1, At(0, std::string("\xc0\x05", 2)));
  rows.insert(rows.end(), {
      {"a channel's work mixed, at the limit",
       File({Times(work / 4, At(0, NoteOn(15, 0x40)) + At(0, "\xbf\x07\x64") + At(0, std::string("\xef\x00\x40", 3)) +
                                 At(0, "\xaf\x40\x40"))}),
       ""},
      {"a channel's work mixed, one past it",
       File({Times(work / 4, At(0, NoteOn(15, 0x40)) + At(0, "\xbf\x07\x64") + At(0, std::string("\xef\x00\x40", 3)) +
                                 At(0, "\xaf\x40\x40")) +
             At(0, "\xdf\x40")}),
       ChannelWork(16, 0)},
      {"each channel at its limit", File({Times(work, At(0, NoteOn(0, 0x3c))) + Times(work, At(0, NoteOn(1, 0x3c)))}),
       ""},
      {"note-ons at the limit", File({notes}), ""},
      {"note-ons one past it", File({notes + At(0, NoteOn(0, 0x7f))}), NoteOns(0)},
      {"GM System On at the limit", File({Times(UNIVERSAL, At(0, theGmOn))}), ""},
      {"GM System On one past it", File({Times(UNIVERSAL + 1, At(0, theGmOn))}), TooManyUniversal(0)},
      {"a real-time universal event one past it",
       File({Times(UNIVERSAL, At(0, theGmOn)) +
             At(0, std::string("\xf0\x07\x7f\x7f\x04\x01\x7f\x7f\xf7", 9))}),
       TooManyUniversal(0)},
      {"events at the limit", File({cheap}), ""},
      {"events one past it", File({cheap + At(0, "\xc0\x05")}), TooManyEvents(0)},
  });
  Expect(rows);
}

TEST(MidiInstants, WhatUpdatesFewVoicesCountsAsAnEventOnly) {
  // With the end of the track, as many events as may be at once.
  const uint64_t many = EVENTS - 1;
  Expect({
      {"note-offs", File({Times(many, At(0, "\x80\x3c\x40"))}), ""},
      {"note-ons of velocity 0", File({Times(many, At(0, NoteOn(0, 0x3c, 0)))}), ""},
      {"program changes", File({Times(many, At(0, "\xc0\x05"))}), ""},
      {"GS resets", File({Times(many, At(0, std::string("\xf0\x0a\x41\x10\x42\x12\x40\x00\x7f\x00\x41\xf7", 12)))}),
       ""},
      {"text events", File({Times(many, At(0, "\xff\x01\x01t"))}), ""},
      {"system exclusive data of no bytes", File({Times(many, At(0, std::string("\xf0\x00", 2)))}), ""},
      {"one more", File({Times(many + 1, At(0, "\xff\x01\x01t"))}), TooManyEvents(0)},
  });
}

TEST(MidiInstants, TracksAreMergedByTheSumOfTheirDeltas) {
  const uint64_t work = CHANNEL_WORK;
  // Note-ons of one channel at tick 1000, each in a track of its own that
  // gets there by other deltas.
  std::vector<std::string> tracks;
  for (uint64_t i = 0; i <= work; ++i) {
    const uint32_t first = static_cast<uint32_t>(i * 7);
    tracks.push_back(At(first, std::string("\xc0\x00", 2)) + At(1000 - first, NoteOn(0, static_cast<int>(20 + i))));
  }
  std::vector<std::string> apart = tracks;
  apart.back() = At(1002, NoteOn(0, 0x3c));
  const std::string half = Times(work / 2, At(0, NoteOn(3, 0x3c)));
  Expect({
      {"one past the limit in as many tracks", File(tracks), ChannelWork(1, 1000)},
      {"the last of them an instant later", File(apart), ""},
      {"two tracks, one past the limit", File({half, half + At(0, NoteOn(3, 0x3c))}), ChannelWork(4, 0)},
      {"two tracks at the limit", File({half, half}), ""},
      {"the second track an instant later", File({half, At(2, std::string("\xc3\x00", 2)) + half + At(0, NoteOn(3, 0x3c))}), ""},
  });
}

// Events of different tracks, each track's ticks in order: the merge takes
// the earliest first, wherever its track lies.
TEST(MidiInstants, TracksAreMergedEarliestFirst) {
  const auto notes = [](uint32_t delta, uint64_t count) {
    return At(delta, NoteOn(0, 0x3c)) + Times(count - 1, At(0, NoteOn(0, 0x3c)));
  };
  // At 96 ticks a beat ticks 0 and 1 are at once, 0 and 2 are not.
  Expect({
      {"16 at tick 1, then 16 at tick 0", File({notes(1, 16), notes(0, 16)}), ""},
      {"16 at tick 1, then 17 at tick 0", File({notes(1, 16), notes(0, 17)}), ChannelWork(1, 1)},
      {"17 at tick 0, then 16 at tick 1", File({notes(0, 17), notes(1, 16)}), ChannelWork(1, 1)},
      {"32 at tick 1, a track of none, then 1 at tick 0", File({notes(1, 32), "", notes(0, 1)}), ChannelWork(1, 1)},
      {"32 at tick 2, then 1 at tick 0", File({notes(2, 32), notes(0, 1)}), ""},
  });
}

// FluidSynth's reader keeps the running status from one track into the
// next (measured with FluidSynth 2.3.1: a track of data bytes after one
// that ends by its length, with a note-on its last event, plays note-ons):
// the walk reads such a track, and its events count. A track that ends
// with its end of track leaves the status of that meta event, under which
// the data bytes read as a meta event that runs past the file.
TEST(MidiInstants, RunningStatusGoesOnIntoTheNextTrack) {
  // A note-on and no end of track, then `count` note-ons of data bytes.
  const auto carried = [](uint64_t count, uint32_t delta, const std::string& first = MidiTrack(At(0, NoteOn(0, 0x3c)))) {
    return MidiHeader(1, 2) + first + MidiTrack(Times(count, At(delta, "\x3c\x64")) + MIDI_END_OF_TRACK);
  };
  Expect({
      {"31 note-ons carried, 32 at once", carried(31, 0), ""},
      {"32 note-ons carried, 33 at once", carried(32, 0), ChannelWork(1, 0)},
      {"32 note-ons after an end of track",
       carried(32, 0, MidiTrack(At(0, NoteOn(0, 0x3c)) + MIDI_END_OF_TRACK)), ""},
  });
  // 40 note-ons 2 ticks apart: 1 + 40 + the end of track are the events.
  const std::string apart = carried(40, 2);
  EXPECT_EQ("", CheckMidiHeader(apart, 42));
  EXPECT_EQ("more than 41 events: FluidSynth allocates every event when the music starts, in the audio thread, up to "
            "80 bytes each",
            CheckMidiHeader(apart, 41));
}

TEST(MidiInstants, AnInstantIsTenMillisecondsAtTheFastestTempo) {
  const uint64_t work = CHANNEL_WORK;
  // A channel's work at its limit at tick 0, one more `gap` ticks later.
  auto limitThen = [&](uint32_t gap, const std::string& before = "") {
    return before + Times(work, At(0, NoteOn(0, 0x3c))) + At(gap, NoteOn(0, 0x3c));
  };
  struct CGap {
    const char* name;
    unsigned division;
    std::string tempo;  // a track of its own
    uint32_t gap;
    bool atOnce;
  };
  const std::vector<CGap> rows = {
      // 500,000 microseconds a beat until a tempo says otherwise: at 100
      // ticks a beat a tick is 5 ms.
      {"1 tick at 100 a beat", 100, "", 1, true},
      {"2 ticks at 100 a beat, 10 ms", 100, "", 2, false},
      {"1 tick at 96 a beat", 96, "", 1, true},
      {"2 ticks at 96 a beat", 96, "", 2, false},
      {"655 ticks at 32767 a beat", 32767, "", 655, true},
      {"656 ticks at 32767 a beat", 32767, "", 656, false},
      // The fastest tempo anywhere in the file, in any track, counts.
      {"3 ticks at 100 a beat and a tempo of 250,000 later", 100, At(1000000, Tempo(250000)), 3, true},
      {"4 ticks at 100 a beat and a tempo of 250,000 later", 100, At(1000000, Tempo(250000)), 4, false},
      {"1 tick at 100 a beat and a slower tempo", 100, At(0, Tempo(1000000)), 1, true},
      {"2 ticks at 100 a beat and a slower tempo", 100, At(0, Tempo(1000000)), 2, false},
      // A tick of 1 microsecond: 10,000 of them are 10 ms.
      {"9,999 ticks at 1 a beat and a tempo of 1", 1, At(0, Tempo(1)), 9999, true},
      {"10,000 ticks at 1 a beat and a tempo of 1", 1, At(0, Tempo(1)), 10000, false},
      // At a tempo of 0 the player sends all at once; at a division of 0
      // each tick is an instant of its own.
      {"the longest delta at a tempo of 0", 96, At(0, Tempo(0)), 0x0fffffff, true},
      {"no tick at a division of 0", 0, "", 0, true},
      {"1 tick at a division of 0", 0, "", 1, false},
  };
  for (const CGap& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> tracks = {limitThen(row.gap)};
    if (!row.tempo.empty()) tracks.push_back(row.tempo);
    EXPECT_EQ(row.atOnce ? ChannelWork(1, row.gap) : "", CheckMidiHeader(File(tracks, row.division)));
  }
}

TEST(MidiInstants, AnInstantIsCountedFromAnyOfItsEvents) {
  const uint64_t half = CHANNEL_WORK / 2;
  const std::string some = Times(half, At(0, NoteOn(0, 0x3c)));
  const std::string another = At(1, NoteOn(0, 0x3c)) + Times(half - 1, At(0, NoteOn(0, 0x3c)));
  // At 96 ticks a beat two ticks are apart and one is not: ticks 0 and 1
  // are at once, and 1 and 2, but not 0 and 2.
  Expect({
      {"half the limit at each of 3 ticks", File({some + another + another}), ""},
      {"and one more at the second", File({some + another + At(0, NoteOn(0, 0x3c)) + another}), ChannelWork(1, 1)},
      {"and one more at the third", File({some + another + another + At(0, NoteOn(0, 0x3c))}), ChannelWork(1, 2)},
  });
}

TEST(MidiInstants, OnlyAFileFluidSynthPlaysIsCounted) {
  const std::string tooMany = Times(CHANNEL_WORK + 1, At(0, NoteOn(0, 0x3c)));
  std::vector<std::string> tracks129(129, "");
  tracks129[0] = tooMany;
  std::string cut = File({tooMany, ""});
  cut.resize(cut.size() - MidiTrack(MIDI_END_OF_TRACK).size());
  Expect({
      {"too many at once", File({tooMany, ""}), ChannelWork(1, 0)},
      // It stops reading, and plays nothing.
      {"and a track of an event it does not know", File({tooMany, At(0, std::string("\xf2\x00\x00", 3))}), ""},
      {"and a track it does not find", cut, ""},
      {"and 129 tracks", File(tracks129), ""},
  });
  // The most tracks of a file it plays: the header's count is read signed.
  std::vector<std::string> tracks127(127, "");
  tracks127[126] = tooMany;
  EXPECT_EQ(ChannelWork(1, 0), CheckMidiHeader(File(tracks127)));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
