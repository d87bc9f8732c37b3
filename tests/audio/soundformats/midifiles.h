#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_MIDIFILES_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_MIDIFILES_H

// MIDI files written byte by byte: a header, tracks of events, and chunks
// of any id and length. Needs no test framework (the fuzz seeds use it).

#include <cstdint>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
// under its running status a tick apart, then the end of the track. Each
// event but the first and the last is 2 bytes, the fewest a MIDI event can
// take, so this is the most events a file of its size can hold.
inline std::string MidiManyEventsTrack(uint32_t events) {
  std::string body("\x00\xc0\x00", 3);
  body.reserve(3 + 2 * static_cast<size_t>(events) + MIDI_END_OF_TRACK.size());
  for (uint32_t i = 2; i < events; ++i) body.append("\x01\x00", 2);
  return MidiTrack(body + MIDI_END_OF_TRACK);
}

// A file of one such track: a MIDI of many events.
inline std::string MidiManyEvents(uint32_t events) { return MidiHeader(0, 1) + MidiManyEventsTrack(events); }

// A variable-length number in 4 bytes, the most the reader reads.
inline std::string MidiLength4(uint32_t value) {
  std::string out;
  for (int b = 3; b > 0; --b) out += static_cast<char>(0x80 | ((value >> (7 * b)) & 0x7f));
  return out + static_cast<char>(value & 0x7f);
}

// `count` note-ons of one key at delta 0, the first with its status and
// the rest under the running status, then the end of the track.
inline std::string MidiNotesAtOnce(uint32_t count) {
  std::string body("\x00\x90\x3c\x64", 4);
  for (uint32_t i = 1; i < count; ++i) body.append("\x00\x3c\x64", 3);
  return MidiTrack(body + MIDI_END_OF_TRACK);
}

// A file of exactly `bytes` bytes of `events` events (at least 2) in one
// track: text events of one length a tick apart, a system exclusive event
// holding the bytes left, and the end of the track; `bytes` at least 32 and
// 4 for each text event. FluidSynth copies the data of both kinds.
inline std::string MidiDataFile(uint32_t events, uint32_t bytes) {
  const uint32_t fixed = 14 + 8 + 6 + static_cast<uint32_t>(MIDI_END_OF_TRACK.size());
  const uint32_t texts = events - 2;
  uint32_t length = texts == 0 ? 0 : (bytes - fixed) / texts;
  length = length < 5 ? 0 : length - 4;
  if (length > 127) length = 127;
  std::string body;
  body.reserve(bytes);
  const std::string text = std::string("\x01\xff\x01", 3) + static_cast<char>(length) + std::string(length, 't');
  for (uint32_t i = 0; i < texts; ++i) body += text;
  const uint32_t rest = bytes - fixed - static_cast<uint32_t>(body.size());
  body += std::string("\x00\xf0", 2) + MidiLength4(rest) + std::string(rest > 0 ? rest - 1 : 0, '\x01');
  if (rest > 0) body += '\xf7';
  return MidiHeader(0, 1) + MidiTrack(body + MIDI_END_OF_TRACK);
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

}  // namespace testing
}  // namespace vorn

#endif
