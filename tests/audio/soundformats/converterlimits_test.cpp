// SDL 1.2's audio converter has ten filter slots and puts a null after the
// last filter: with ten filters the null lands on its filter index and the
// conversion calls a bad address. The limits on what reaches it (1 to 8
// channels, a rate within 16 times the device's) and the device formats
// the audio task opens keep every conversion within nine filters, for
// every source format the decoders give.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vorn/tasks/task_sdlmixer/audioformat.h"
#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"
#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"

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

// An effect is converted in one buffer of its decoded bytes times the
// converter's length factor: 2 for 8 to 16 bits, 2 for mono to stereo, 3
// for stereo to 6 channels, 2 for each doubling of the rate (halving takes
// no more room). The most sample frames that fit SOUND_MAX_DECODED_BYTES,
// for the open device.
TEST(ConverterLimits, TheDecodedSizeIsHeldToTheLimitOnceConvertedForTheOpenDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_AUDIO));
  const struct {
    const char* name;
    int deviceRate;
    Uint16 deviceFormat;
    int deviceChannels;
    Uint16 format;
    int channels;
    int rate;
    uint64_t frames;  // the most that pass
  } table[] = {
      {"the device's own format", 22050, AUDIO_S16LSB, 2, AUDIO_S16LSB, 2, 22050, 67108864},
      {"bytes swapped", 22050, AUDIO_S16LSB, 2, AUDIO_S16MSB, 2, 22050, 67108864},
      {"the rate halved", 22050, AUDIO_S16LSB, 2, AUDIO_S16LSB, 2, 44100, 67108864},
      {"8-bit mono at half the rate: 8 times", 22050, AUDIO_S16LSB, 2, AUDIO_U8, 1, 11025, 33554432},
      {"8-bit mono, 4 doublings, 6 channels: 192 times", 44100, AUDIO_S16LSB, 6, AUDIO_U8, 1, 2757, 1398101},
      {"signed 8-bit mono at a sixteenth: 64 times", 192000, AUDIO_S16LSB, 2, AUDIO_S8, 1, 12000, 4194304},
      {"16-bit stereo to 8-bit mono", 22050, AUDIO_U8, 1, AUDIO_S16LSB, 2, 22050, 67108864},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(0, Mix_OpenAudio(row.deviceRate, row.deviceFormat, row.deviceChannels, 1024));
    const uint64_t channels = static_cast<uint64_t>(row.channels);
    const uint64_t rate = static_cast<uint64_t>(row.rate);
    EXPECT_EQ("", CheckDecodedSize(row.frames, row.format, channels, rate));
    EXPECT_NE("", CheckDecodedSize(row.frames + 1, row.format, channels, rate));
    Mix_CloseAudio();
  }
  ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024));
  EXPECT_EQ("33554433 sample frames of 1 channels of 8 bits take 268435464 bytes converted for the device, more "
            "than 268435456",
            CheckDecodedSize(33554433, AUDIO_U8, 1, 11025));
  EXPECT_EQ("18446744073709551615 sample frames of 2 channels of 16 bits take over 2^64 bytes converted for the "
            "device, more than 268435456",
            CheckDecodedSize(UINT64_MAX, AUDIO_S16LSB, 2, 22050));
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Without a device the decoded bytes alone.
  EXPECT_EQ("", CheckDecodedSize(268435456, AUDIO_U8, 1, 11025));
  EXPECT_EQ("134217729 sample frames of 1 channels of 16 bits take 268435458 bytes converted for the device, more "
            "than 268435456",
            CheckDecodedSize(134217729, AUDIO_S16LSB, 1, 11025));
  EXPECT_EQ("", CheckDecodedSize(0, AUDIO_S16LSB, 8, 22050));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
