// SDL 1.2's audio converter has ten filter slots and puts a null after the
// last filter: with ten filters the null lands on its filter index and the
// conversion calls a bad address. The limits on what reaches it (1 to 8
// channels, a rate within 16 times the device's) and the device formats
// the audio task opens keep every conversion within nine filters, for
// every source format the decoders give.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vorn/tasks/task_sdlmixer/audioformat.h"
#include "vorn/tasks/task_sdlmixer/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"

namespace vorn {
namespace testing {
namespace {

const int SAFE_FILTERS = 9;

// The filters SDL would run, or -1 when it refuses the conversion. Room
// behind the structure takes what a conversion of too many filters writes.
int Filters(Uint16 fromFormat, int fromChannels, int fromRate, Uint16 toFormat, int toChannels, int toRate) {
  struct {
    SDL_AudioCVT cvt;
    char room[256];
  } padded;
  std::memset(&padded, 0, sizeof(padded));
  if (SDL_BuildAudioCVT(&padded.cvt, fromFormat, static_cast<Uint8>(fromChannels), fromRate, toFormat,
                        static_cast<Uint8>(toChannels), toRate) < 0) {
    return -1;
  }
  return padded.cvt.filter_index;
}

const Uint16 theFormats[] = {AUDIO_U8, AUDIO_S8, AUDIO_U16LSB, AUDIO_S16LSB, AUDIO_U16MSB, AUDIO_S16MSB};
const int theDeviceChannels[] = {1, 2, 4, 6};

TEST(ConverterLimits, EverySoundWithinTheLimitsConvertsInNineFiltersAtMost) {
  int most = 0;
  for (int device = AUDIO_MIN_FREQUENCY; device <= AUDIO_MAX_FREQUENCY; device += 500) {
    // The lowest and highest rates within the limits, and some between.
    const int lowest = (device + SOUND_MAX_RATE_RATIO - 1) / SOUND_MAX_RATE_RATIO;
    const int highest = device * SOUND_MAX_RATE_RATIO;
    const int rates[] = {lowest, lowest + 1, lowest + 37, device / 8 + 1, device / 3, device - 1,
                         device + 101, device * 3, device * 8 - 1, highest - 99, highest - 1, highest};
    for (Uint16 asked : theFormats) {
      for (int deviceChannels : theDeviceChannels) {
        const Uint16 opened = DeviceAudioFormat(asked, deviceChannels);
        for (Uint16 source : theFormats) {
          for (int channels = 1; channels <= SOUND_MAX_CHANNELS; ++channels) {
            for (int rate : rates) {
              ASSERT_EQ("", CheckRate(static_cast<uint64_t>(rate), device));
              const int filters = Filters(source, channels, rate, opened, deviceChannels, device);
              if (filters > most) most = filters;
              ASSERT_LE(filters, SAFE_FILTERS) << std::hex << source << " " << std::dec << channels << " channels "
                                               << rate << " Hz to " << std::hex << opened << " " << std::dec
                                               << deviceChannels << " channels " << device << " Hz";
            }
          }
        }
      }
    }
  }
  // The limits are tight: 8 channels of 16 bits at a sixteenth of the rate
  // of an 8-bit mono device take all nine.
  EXPECT_EQ(SAFE_FILTERS, most);
  EXPECT_EQ(SAFE_FILTERS, Filters(AUDIO_S16LSB, 8, 500, AUDIO_U8, 1, 8000));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
