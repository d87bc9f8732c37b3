#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_MIDIFILES_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_MIDIFILES_H

// MIDI files written byte by byte: a header, tracks of events, and chunks
// of any id and length. Needs no test framework (the fuzz seeds use it).

#include <cstdint>
#include <string>

namespace vorn {
namespace testing {

inline std::string MidiBE(uint32_t value, int bytes) {
  std::string out;
  for (int b = bytes - 1; b >= 0; --b) out += static_cast<char>((value >> (8 * b)) & 0xff);
  return out;
}

// The 14-byte header of a file of this format and number of tracks, at 96
// ticks a beat.
inline std::string MidiHeader(unsigned format, unsigned tracks) {
  return "MThd" + MidiBE(6, 4) + MidiBE(format, 2) + MidiBE(tracks, 2) + MidiBE(96, 2);
}

// A chunk of any id, its length as given.
inline std::string MidiChunk(const std::string& id, uint32_t length, const std::string& body = "") {
  return id + MidiBE(length, 4) + body;
}

inline std::string MidiTrack(const std::string& events) {
  return MidiChunk("MTrk", static_cast<uint32_t>(events.size()), events);
}

const std::string MIDI_END_OF_TRACK("\x00\xff\x2f\x00", 4);

// A program change and two notes, the second under the running status,
// then the end of the track.
inline std::string MidiNotes() {
  return std::string("\x00\xc0\x00\x00\x90\x3c\x64\x60\x80\x3c\x00\x00\x90\x40\x64\x60\x40\x00", 18) +
         MIDI_END_OF_TRACK;
}

// A track of `events` events (at least 2): a program change, as many more
// under its running status, then the end of the track. Each event but the
// first and the last is 2 bytes, the fewest a MIDI event can take, so this
// is the most events a file of its size can hold.
inline std::string MidiManyEventsTrack(uint32_t events) {
  std::string body("\x00\xc0\x00", 3);
  body.reserve(3 + 2 * static_cast<size_t>(events) + MIDI_END_OF_TRACK.size());
  for (uint32_t i = 2; i < events; ++i) body.append("\x00\x00", 2);
  return MidiTrack(body + MIDI_END_OF_TRACK);
}

// A file of one such track: a MIDI of many events.
inline std::string MidiManyEvents(uint32_t events) { return MidiHeader(0, 1) + MidiManyEventsTrack(events); }

}  // namespace testing
}  // namespace vorn

#endif
