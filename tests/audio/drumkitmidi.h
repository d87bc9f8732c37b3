#ifndef VORN_TESTS_AUDIO_DRUMKITMIDI_H
#define VORN_TESTS_AUDIO_DRUMKITMIDI_H

// MIDI music that makes FluidSynth log many different texts each time it
// starts: program changes on the drum channel (10, the tenth of 16) to
// kits 1 to 127 in turn. For each kit the soundfont lacks, FluidSynth
// warns "Instrument not found on channel 9 [bank=128 prog=N], substituted
// ...": the shipped soundfont has 7 of them.

#include <cstdint>
#include <string>

#include "audio/soundformats/midifiles.h"

namespace vorn {
namespace testing {

// `instants` instants `ticks` apart (1 to 127), `atOnce` program changes
// at each, under the running status, then one drum note. At 96 ticks a
// beat and 120 beats a minute a tick lasts 5.2 ms: 100 instants a tick
// apart play for about half a second.
inline std::string MidiDrumKitChanges(uint32_t instants, uint32_t atOnce, uint32_t ticks) {
  std::string body("\x00\xc9", 2);
  uint32_t kit = 0;
  for (uint32_t i = 0; i < instants; ++i) {
    for (uint32_t j = 0; j < atOnce; ++j) {
      if (i + j > 0) body += static_cast<char>(j == 0 ? ticks : 0);
      body += static_cast<char>(kit % 127 + 1);
      ++kit;
    }
  }
  body.append("\x00\x99\x24\x64\x01\x89\x24\x00", 8);
  return MidiHeader(0, 1) + MidiTrack(body + MIDI_END_OF_TRACK);
}

}  // namespace testing
}  // namespace vorn

#endif
