// Devices of 4 and 6 output channels: SDL's converter from stereo to
// surround writes before its buffer with 8-bit samples, so such devices
// are opened with 16-bit samples, and every effect, the game's own
// included, plays and is freed cleanly.

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "vorn/tasks/task_sdlmixer/audioformat.h"

namespace vorn {
namespace testing {
namespace {

// The game's sounds, by their full names.
std::vector<std::string> GameSounds() {
  const std::string folder = std::string(VORN_SOURCE_DIR) + "/data/sfx/";
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) names.push_back(folder + name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class DeviceChannelsTest : public SoundFileTest {};

TEST_F(DeviceChannelsTest, EightBitSurroundDevicesOpenWith16BitSamplesAndPlayEveryEffect) {
  WriteToneWav("mono.wav", 22050, {{440, 3000}}, 2205);
  WriteToneWav("stereo.wav", 11025, {{440, 3000}, {660, 3000}}, 1102);
  std::vector<std::string> effects = GameSounds();
  ASSERT_FALSE(effects.empty());
  effects.push_back("mono.wav");
  effects.push_back("stereo.wav");
  const std::string s16 = AudioFormatToString(AUDIO_S16SYS);
  const struct {
    const char* format;
    int channels;
    Uint16 opened;
    const char* warning;  // "" none
  } table[] = {
      {"U8", 4, AUDIO_S16SYS, " with 4 channels is opened as "},
      {"U8", 6, AUDIO_S16SYS, " with 6 channels is opened as "},
      {"S8", 4, AUDIO_S16SYS, " with 4 channels is opened as "},
      {"S8", 6, AUDIO_S16SYS, " with 6 channels is opened as "},
      {"U8", 2, AUDIO_U8, ""},
      {"S8", 1, AUDIO_S8, ""},
      {"S16LSB", 6, AUDIO_S16LSB, ""},
      {"S16MSB", 4, AUDIO_S16MSB, ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.format) + " " + std::to_string(row.channels));
    log.Clear();
    ASSERT_NE(nullptr, StartAudio(std::string(", 22050, \"") + row.format + "\", " + std::to_string(row.channels)));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(1, Mix_QuerySpec(&frequency, &format, &channels));
    EXPECT_EQ(row.opened, format);
    EXPECT_EQ(row.channels, channels);
    const std::string warning = std::string("Audio format ") + row.format + row.warning + s16 +
                                ": SDL's conversion to more than 2 channels writes outside its buffer with 8-bit "
                                "samples";
    EXPECT_EQ(*row.warning != '\0', log.Contains(warning)) << warning;
    for (const std::string& effect : effects) Run("Audio::PlayEffect( \"" + effect + "\" )");
    EXPECT_EQ(std::vector<std::string>{}, Errors());
    EXPECT_EQ(static_cast<int>(effects.size()), CSDLMixerEffectData::GetCount());
    // Freeing the chunks is where a corrupted heap shows.
    StopAudio();
    EXPECT_EQ(0, CSDLMixerEffectData::GetCount());
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
