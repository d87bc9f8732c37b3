#ifndef VORN_TASKS_TASK_SDLMIXER_CONVERTERLIMITS_H
#define VORN_TASKS_TASK_SDLMIXER_CONVERTERLIMITS_H

#include <cstdint>
#include <string>

namespace vorn {

// What SDL's audio converter is given. It overruns its filter table (and
// crashes) for channel counts and rate ratios far beyond these; within
// them every device format it opens is safe.
const int SOUND_MAX_CHANNELS = 8;
// A sound's sample rate may be at most this many times above or below the
// device's.
const int SOUND_MAX_RATE_RATIO = 16;

// "" when a sound of this many channels may be converted, or why not.
std::string CheckChannels(uint64_t channels);

// "" when a sound of this sample rate (Hz) may be converted, or why not:
// never at 0 Hz, and, when deviceRate is above 0, only within
// SOUND_MAX_RATE_RATIO times of it.
std::string CheckRate(uint64_t rate, int deviceRate);

}  // namespace vorn

#endif
