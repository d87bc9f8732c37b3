/*
 * Turns a sound's channel count and sample rate into the empty text when SDL's converter may be
 * given them, or into a sentence saying why not.
 */
#include "vorn/tasks/task_sdlmixer/converterlimits.h"

#include "vorn/tasks/task_sdlmixer/soundchunks.h"

namespace vorn {

std::string CheckChannels(uint64_t channels) {
  if (channels >= 1 && channels <= static_cast<uint64_t>(SOUND_MAX_CHANNELS)) return "";
  return NumberText(channels) + " channels, 1 to " + NumberText(SOUND_MAX_CHANNELS) + " are played";
}

std::string CheckRate(uint64_t rate, int deviceRate) {
  if (rate == 0) return "sample rate 0 Hz";
  // Without a known device rate, only 0 Hz is refused.
  if (deviceRate <= 0) return "";
  const uint64_t device = static_cast<uint64_t>(deviceRate);
  const uint64_t ratio = static_cast<uint64_t>(SOUND_MAX_RATE_RATIO);
  // Both products stay far below 2^64: rate is below device in the first.
  if ((rate < device && rate * ratio < device) || rate > device * ratio) {
    return "sample rate " + NumberText(rate) + " Hz is more than " + NumberText(SOUND_MAX_RATE_RATIO) +
           " times from the device's " + NumberText(deviceRate) + " Hz";
  }
  return "";
}

}  // namespace vorn
