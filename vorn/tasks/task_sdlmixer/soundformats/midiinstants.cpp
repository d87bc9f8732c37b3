#include "vorn/tasks/task_sdlmixer/soundformats/midiinstants.h"

#include <functional>
#include <queue>
#include <utility>

#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/miditrack.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const int CHANNELS = 16;
const int UNIVERSAL_NON_REAL_TIME = 0x7e;
const int UNIVERSAL_REAL_TIME = 0x7f;

// Two ticks at once: less than MIDI_INSTANT_MICROSECONDS apart at the
// fastest tempo, ticks * tempo / division microseconds. At a tempo of 0
// the whole file is one instant; at a division of 0 each tick is one.
class CInstant {
 public:
  CInstant(uint64_t division, uint64_t fastestTempo) {
    const uint64_t span = MIDI_INSTANT_MICROSECONDS * division;
    if (fastestTempo == 0) {
      myTicks = division > 0 ? UINT64_MAX : 0;
    } else {
      myTicks = (span + fastestTempo - 1) / fastestTempo;
    }
  }
  bool Holds(uint64_t first, uint64_t last) const { return last == first || last - first < myTicks; }

 private:
  uint64_t myTicks;
};

// The ticks of the last `most` events of one kind: one more within an
// instant of the oldest is one too many.
class CInstantCount {
 public:
  explicit CInstantCount(uint64_t most) : myTicks(static_cast<size_t>(most)) {}

  // Counts an event at `tick`, no earlier than the last one counted; false
  // when more than `most` are then at once.
  bool Add(uint64_t tick, const CInstant& instant) {
    if (myTicks.empty()) return false;
    uint64_t& oldest = myTicks[myNext];
    if (myFull && instant.Holds(oldest, tick)) return false;
    oldest = tick;
    if (++myNext == myTicks.size()) {
      myNext = 0;
      myFull = true;
    }
    return true;
  }

 private:
  std::vector<uint64_t> myTicks;
  size_t myNext = 0;
  bool myFull = false;
};

// Work FluidSynth's synthesizer does for every voice of the channel (or
// of the key): a note-on of a velocity above 0, a controller, pressure or
// pitch bend message.
bool IsChannelWork(const CMidiEvent& event) {
  switch (event.status & 0xf0) {
    case 0x90: return event.data2 > 0;
    case 0xa0:
    case 0xb0:
    case 0xd0:
    case 0xe0: return true;
    default: return false;
  }
}

std::string TooMany(uint64_t most, const std::string& what, uint64_t tick) {
  return "more than " + NumberText(most) + " " + what + " within " + NumberText(MIDI_INSTANT_MICROSECONDS / 1000) +
         " ms at the file's fastest tempo, at tick " + NumberText(tick) +
         ": FluidSynth plays the events that fall due at once in one step of the audio thread, with the mixer "
         "locked";
}

// A track read once more, one event ahead of the merge.
struct CCursor {
  CMidiTrack track;
  CMidiEvent event;
  uint64_t tick;
};

}  // namespace

std::string CheckMidiInstants(const std::string& bytes, const std::vector<CMidiTrackStart>& tracks,
                              uint64_t division, uint64_t fastestTempo) {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const CInstant instant(division, fastestTempo);
  CInstantCount events(MIDI_MAX_EVENTS_AT_ONCE);
  CInstantCount notes(MIDI_MAX_NOTES_AT_ONCE);
  CInstantCount universal(MIDI_MAX_UNIVERSAL_SYSEX_AT_ONCE);
  std::vector<CInstantCount> channels(CHANNELS, CInstantCount(MIDI_MAX_CHANNEL_WORK_AT_ONCE));

  std::vector<CCursor> cursors;
  cursors.reserve(tracks.size());
  // The next event of each track by its tick, the earliest on top.
  using CNext = std::pair<uint64_t, size_t>;
  std::priority_queue<CNext, std::vector<CNext>, std::greater<CNext>> next;
  for (const CMidiTrackStart& start : tracks) {
    cursors.push_back({CMidiTrack(data, bytes.size(), start.pos, start.length, start.runningStatus), CMidiEvent(), 0});
    CCursor& cursor = cursors.back();
    if (cursor.track.Next(cursor.event) != CMidiRead::EVENT) continue;
    cursor.tick = cursor.event.delta;
    next.push({cursor.tick, cursors.size() - 1});
  }
  while (!next.empty()) {
    const size_t index = next.top().second;
    CCursor& cursor = cursors[index];
    next.pop();
    const CMidiEvent& event = cursor.event;
    const uint64_t tick = cursor.tick;
    if (!events.Add(tick, instant)) return TooMany(MIDI_MAX_EVENTS_AT_ONCE, "events", tick);
    if (event.status < 0xf0 && IsChannelWork(event)) {
      const int channel = event.status & 0x0f;
      if ((event.status & 0xf0) == 0x90 && !notes.Add(tick, instant)) {
        return TooMany(MIDI_MAX_NOTES_AT_ONCE, "note-ons", tick);
      }
      if (!channels[static_cast<size_t>(channel)].Add(tick, instant)) {
        return TooMany(MIDI_MAX_CHANNEL_WORK_AT_ONCE,
                       "note-ons, controller, pressure and pitch bend messages for channel " +
                           NumberText(channel + 1),
                       tick);
      }
    }
    if (event.status == 0xf0 && (event.data1 == UNIVERSAL_NON_REAL_TIME || event.data1 == UNIVERSAL_REAL_TIME) &&
        !universal.Add(tick, instant)) {
      return TooMany(MIDI_MAX_UNIVERSAL_SYSEX_AT_ONCE, "universal system exclusive events (GM System On among them)",
                     tick);
    }
    if (cursor.track.Next(cursor.event) != CMidiRead::EVENT) continue;
    cursor.tick += cursor.event.delta;
    next.push({cursor.tick, index});
  }
  return "";
}

}  // namespace vorn
