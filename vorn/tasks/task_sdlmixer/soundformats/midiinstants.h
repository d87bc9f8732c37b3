#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIINSTANTS_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIDIINSTANTS_H

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

// Where a track's events begin, as the walk found it.
struct CMidiTrackStart {
  uint64_t pos;
  int64_t length;
  int runningStatus;
};

// The events FluidSynth's player sends at once: the tracks' events merged
// by their ticks (each track's deltas summed) and counted within
// MIDI_INSTANT_MICROSECONDS at the file's fastest tempo (microseconds a
// beat), against the MIDI_MAX_..._AT_ONCE limits. Returns why too much
// falls due at once, or "". The tracks must be ones the walk read whole;
// each is read once more, and the count holds a few thousand ticks.
std::string CheckMidiInstants(const std::string& bytes, const std::vector<CMidiTrackStart>& tracks,
                              uint64_t division, uint64_t fastestTempo);

}  // namespace vorn

#endif
