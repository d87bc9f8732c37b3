/*
 * Holds what the sound readers find to SDL's converter limits: channel counts, the rate's distance
 * from the device's, and for effects the size of the converted buffer, whose length factor comes
 * from SDL_BuildAudioCVT against the open device.
 */
#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

// Lets the readers use the SOUND_ values without SDL headers while passing them straight to
// SDL_BuildAudioCVT.
static_assert(SOUND_U8 == AUDIO_U8 && SOUND_S8 == AUDIO_S8 && SOUND_S16LSB == AUDIO_S16LSB &&
                  SOUND_S16MSB == AUDIO_S16MSB,
              "the sample formats are SDL's");

std::string CheckChannels(uint64_t channels) {
  if (channels >= 1 && channels <= static_cast<uint64_t>(SOUND_MAX_CHANNELS)) return "";
  return NumberText(channels) + " channels, 1 to " + NumberText(SOUND_MAX_CHANNELS) + " are played";
}

std::string CheckRate(uint64_t rate, int deviceRate) {
  if (rate == 0) return "sample rate 0 Hz";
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

std::string CheckDecodedSize(uint64_t frames, uint16_t format, uint64_t channels, uint64_t rate) {
  // The low byte of an SDL format is its bits per sample: SOUND_S16MSB, 0x9010, gives 16 bits, 2
  // bytes.
  const uint64_t sampleBytes = (format & 0xff) / 8;
  uint64_t factor = 1;
  int deviceRate = 0;
  Uint16 deviceFormat = 0;
  int deviceChannels = 0;
  // Only with an open device and values that fit SDL_BuildAudioCVT's Uint8 and int arguments is
  // the converter asked; otherwise the factor stays 1.
  if (Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels) != 0 && channels <= 0xff && rate <= 0x7fffffff) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), static_cast<int>(rate), deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceRate) >= 0 &&
        cvt.len_mult > 1) {
      factor = static_cast<uint64_t>(cvt.len_mult);
    }
  }
  // Each factor is far below 2^32, so only frames can carry a product past
  // 2^64: the limit is compared by division.
  const uint64_t frameBytes = sampleBytes * channels * factor;
  // Example: mono 16-bit with factor 2 gives 4 bytes a frame, so up to 67108864 frames pass.
  if (frameBytes == 0 || frames <= SOUND_MAX_DECODED_BYTES / frameBytes) return "";
  const std::string bytes =
      frames <= UINT64_MAX / frameBytes ? NumberText(frames * frameBytes) : std::string("over 2^64");
  return NumberText(frames) + " sample frames of " + NumberText(channels) + " channels of " +
         NumberText(sampleBytes * 8) + " bits take " + bytes + " bytes converted for the device, more than " +
         NumberText(SOUND_MAX_DECODED_BYTES);
}

}  // namespace vorn
