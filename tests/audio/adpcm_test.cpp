// MS ADPCM and IMA ADPCM WAV files: well-formed ones play as effects (SDL
// decodes them; its music player takes only PCM), and the headers SDL
// would crash on are refused before it sees them.

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/adpcmwav.h"
#include "audio/soundfilefixture.h"

namespace vorn {
namespace testing {
namespace {

// The music player gives this refusal for every non-PCM WAV. It is the expected music line
// whenever the header check lets a file through.
const char* const theMusicRefusal = "SDL_Mixer says: Unknown WAVE data format";

class AdpcmTest : public SoundFileTest {};

TEST_F(AdpcmTest, WellFormedFilesPlayAsTheToneTheyHold) {
  ASSERT_NE(StartAudio(), nullptr);  // 22050 Hz, S16LSB, stereo
  const struct {
    const char* name;
    CAdpcmSpec spec;
  } table[] = {
      {"MS ADPCM mono", {MS_ADPCM, {{441, 8000}}}},
      {"MS ADPCM stereo", {MS_ADPCM, {{441, 8000}, {882, -6000}}}},
      {"MS ADPCM stereo, 256-byte blocks", {MS_ADPCM, {{300, 12000}, {150, 3000}}, 22050, 256, 3}},
      {"IMA ADPCM mono", {IMA_ADPCM, {{441, 8000}}}},
      {"IMA ADPCM stereo", {IMA_ADPCM, {{441, 8000}, {882, -6000}}}},
      {"IMA ADPCM mono, 36-byte blocks", {IMA_ADPCM, {{200, 10000}}, 22050, 36, 30}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const std::string file = std::string(row.name) + ".wav";
    WriteFile(file, MakeAdpcmWav(row.spec));
    // Clearing the log leaves Errors holding only this file's lines.
    log.Clear();
    Run("Audio::PlayEffect( \"" + file + "\" )");
    EXPECT_EQ(std::vector<std::string>{}, Errors());
    const CSDLMixerEffectData* effect = CSDLMixerEffectData::Find(file);
    ASSERT_NE(nullptr, effect);
    ASSERT_NE(nullptr, effect->GetChunk());

    // The device's stereo frames against the tone, within a sixteenth of
    // its amplitude; a mono file sounds on both sides. The first sample is
    // stored whole.
    const int frames = AdpcmFrames(row.spec);
    // The device plays 16-bit stereo, 4 bytes a frame, so the chunk length is frames × 4.
    ASSERT_EQ(static_cast<Uint32>(frames * 4), effect->GetChunk()->alen);
    const int16_t* samples = reinterpret_cast<const int16_t*>(effect->GetChunk()->abuf);
    for (int side = 0; side < 2; ++side) {
      // A mono file's one tone is checked on both sides. A stereo file's tone is picked by side.
      const CTone& tone = row.spec.tones[row.spec.tones.size() == 1 ? 0 : side];
      EXPECT_EQ(ToneSample(tone, 22050, 0), samples[side]);
      int worst = 0;
      // worst is the largest absolute gap between a decoded sample and the tone over all frames.
      for (int i = 0; i < frames; ++i) worst = std::max(worst, std::abs(samples[2 * i + side] - ToneSample(tone, 22050, i)));
      EXPECT_LT(worst, std::abs(tone.amplitude) / 16) << "side " << side;
    }
    ASSERT_TRUE(WaitForSilence());
    task->Update();
  }
}

TEST_F(AdpcmTest, HeadersAreRefusedWhereSdlWouldCrashAndLeftToSdlWhereItSaysNo) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string ms = MakeAdpcmWav({MS_ADPCM});
  const std::string ima = MakeAdpcmWav({IMA_ADPCM});
  const std::string msStereo = MakeAdpcmWav({MS_ADPCM, {{441, 8000}, {441, 8000}}});
  // 11025 Hz is 2 times below the device's 22050 Hz, inside the 16-times limit. The patched 1 Hz
  // is 22050 times below and is refused.
  const std::string slowIma = MakeAdpcmWav({IMA_ADPCM, {{441, 8000}}, 11025});
  const std::string refused = "WAV header refused: ";
  const std::string sdl = "SDL_Mixer says: ";
  // effectLine is "" when the effect plays. An empty musicLine means the music player must give
  // the effect's line, which is the header refusal both players share.
  const struct {
    const char* name;
    std::string bytes;
    std::string effectLine;  // "" plays
    std::string musicLine;
  } table[] = {
      // Well-formed: effects play, the music player takes only PCM.
      {"MS ADPCM", ms, "", theMusicRefusal},
      {"IMA ADPCM", ima, "", theMusicRefusal},
      {"IMA ADPCM at half the device's rate", slowIma, "", theMusicRefusal},
      {"MS ADPCM of 16 bits a sample, decoded all the same", Patched(ms, FMT_BITS, 16, 2), "", theMusicRefusal},

      // SDL divides by the block align, and its converter crashes on these.
      {"MS ADPCM of block align 0", Patched(ms, FMT_BLOCK_ALIGN, 0, 2),
       refused + "block align 0, an ADPCM block needs at least one byte", ""},
      {"IMA ADPCM of block align 0", Patched(ima, FMT_BLOCK_ALIGN, 0, 2),
       refused + "block align 0, an ADPCM block needs at least one byte", ""},
      {"IMA ADPCM of 0 channels", Patched(ima, FMT_CHANNELS, 0, 2), refused + "0 channels, 1 to 8 are played", ""},
      {"MS ADPCM of 0 channels", Patched(ms, FMT_CHANNELS, 0, 2), refused + "0 channels, 1 to 8 are played", ""},
      {"MS ADPCM of 256 channels", Patched(msStereo, FMT_CHANNELS, 256, 2), refused + "256 channels, 1 to 8 are played",
       ""},
      {"IMA ADPCM at 1 Hz", Patched(ima, FMT_RATE, 1, 4),
       refused + "sample rate 1 Hz is more than 16 times from the device's 22050 Hz", ""},
      {"MS ADPCM at 0 Hz", Patched(ms, FMT_RATE, 0, 4), refused + "sample rate 0 Hz", ""},

      // SDL checks the rest of the header, and the blocks, itself.
      {"MS ADPCM with 6 coefficients", Patched(ms, FMT_MS_COEFFICIENT_COUNT, 6, 2),
       sdl + "Unknown set of MS_ADPCM coefficients", theMusicRefusal},
      {"MS ADPCM with 7 coefficients in a table of 6", MakeAdpcmWav({MS_ADPCM}, 46),
       sdl + "Unexpected length of a chunk with a MS ADPCM format", theMusicRefusal},
      {"MS ADPCM without its extension", MakeAdpcmWav({MS_ADPCM}, 16),
       sdl + "Unexpected length of a chunk with a MS ADPCM format", theMusicRefusal},
      {"IMA ADPCM without samples per block", MakeAdpcmWav({IMA_ADPCM}, 18),
       sdl + "Unexpected length of a chunk with an IMA ADPCM format", theMusicRefusal},
      {"MS ADPCM of 0 samples per block", Patched(ms, FMT_SAMPLES_PER_BLOCK, 0, 2),
       sdl + "Unexpected chunk length for a MS ADPCM decoder", theMusicRefusal},
      {"MS ADPCM of more samples than a block holds", Patched(ms, FMT_SAMPLES_PER_BLOCK, 118, 2),
       sdl + "Invalid predictor value for a MS ADPCM decoder", theMusicRefusal},
      {"IMA ADPCM of 0 samples per block", Patched(ima, FMT_SAMPLES_PER_BLOCK, 0, 2),
       sdl + "Unexpected chunk length for an IMA ADPCM decoder", theMusicRefusal},
      {"IMA ADPCM of samples per block off the groups of eight", Patched(ima, FMT_SAMPLES_PER_BLOCK, 120, 2),
       sdl + "Unexpected chunk length for an IMA ADPCM decoder", theMusicRefusal},
      {"IMA ADPCM of block align 1", Patched(ima, FMT_BLOCK_ALIGN, 1, 2),
       sdl + "Unexpected chunk length for an IMA ADPCM decoder", theMusicRefusal},
      {"IMA ADPCM of 3 channels", Patched(ima, FMT_CHANNELS, 3, 2),
       sdl + "IMA ADPCM decoder can only handle 2 channels", theMusicRefusal},
      {"MS ADPCM with predictor 7", Patched(ms, FIRST_BLOCK_MS, 7, 1),
       sdl + "Invalid predictor value for a MS ADPCM decoder", theMusicRefusal},
      {"IMA ADPCM of 0 bits a sample", Patched(ima, FMT_BITS, 0, 2), sdl + "Unknown 0-bit PCM data format",
       theMusicRefusal},

      // Formats SDL does not decode.
      {"IEEE float", Patched(ima, 20, 3, 2), refused + "format 3, only PCM (1), MS ADPCM (2) and IMA ADPCM (17) are played",
       ""},
      {"extensible", Patched(ima, 20, 0xfffe, 2),
       refused + "format 65534, only PCM (1), MS ADPCM (2) and IMA ADPCM (17) are played", ""},
  };
  int number = 0;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // Each row gets its own numbered file, so no row reads another row's data.
    const std::string file = "adpcm" + std::to_string(++number) + ".wav";
    WriteFile(file, row.bytes);
    ExpectEffectAndMusic(file, row.effectLine, row.musicLine.empty() ? row.effectLine : row.musicLine);
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
