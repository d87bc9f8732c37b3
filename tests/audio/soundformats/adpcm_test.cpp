// MS ADPCM and IMA ADPCM WAV files: well-formed ones play as effects (SDL
// decodes them; its music player takes only PCM); headers that SDL would
// crash on, refuse while keeping the memory it took, or decode as noise are
// refused before it sees them.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "audio/soundformats/adpcmwav.h"
#include "vorn/tasks/task_sdlmixer/soundformats/bytestream.h"
#include "vorn/tasks/task_sdlmixer/soundformats/wavheader.h"

namespace vorn {
namespace testing {
namespace {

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
    ASSERT_EQ(static_cast<Uint32>(frames * 4), effect->GetChunk()->alen);
    const int16_t* samples = reinterpret_cast<const int16_t*>(effect->GetChunk()->abuf);
    for (int side = 0; side < 2; ++side) {
      const CTone& tone = row.spec.tones[row.spec.tones.size() == 1 ? 0 : side];
      EXPECT_EQ(ToneSample(tone, 22050, 0), samples[side]);
      int worst = 0;
      for (int i = 0; i < frames; ++i) worst = std::max(worst, std::abs(samples[2 * i + side] - ToneSample(tone, 22050, i)));
      EXPECT_LT(worst, std::abs(tone.amplitude) / 16) << "side " << side;
    }
    ASSERT_TRUE(WaitForSilence());
    task->Update();
  }
}

TEST_F(AdpcmTest, HeadersAreRefusedUnlessSdlDecodesThemWell) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string ms = MakeAdpcmWav({MS_ADPCM});
  const std::string ima = MakeAdpcmWav({IMA_ADPCM});
  const std::string msStereo = MakeAdpcmWav({MS_ADPCM, {{441, 8000}, {441, 8000}}});
  const std::string imaStereo = MakeAdpcmWav({IMA_ADPCM, {{441, 8000}, {441, 8000}}});
  const std::string slowIma = MakeAdpcmWav({IMA_ADPCM, {{441, 8000}}, 11025});
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;  // "" plays as an effect
  } table[] = {
      // Well-formed: effects play, the music player takes only PCM.
      {"MS ADPCM", ms, ""},
      {"IMA ADPCM", ima, ""},
      {"MS ADPCM stereo", msStereo, ""},
      {"IMA ADPCM stereo", imaStereo, ""},
      {"IMA ADPCM at half the device's rate", slowIma, ""},
      {"MS ADPCM with predictor 6", Patched(ms, FIRST_BLOCK_MS, 6, 1), ""},
      // Blocks of nothing but their headers, a sample or two each.
      {"MS ADPCM of block align 7", MakeAdpcmWav({MS_ADPCM, {{441, 8000}}, 22050, 7}), ""},
      {"IMA ADPCM stereo of block align 8", MakeAdpcmWav({IMA_ADPCM, {{441, 8000}, {441, 8000}}, 22050, 8}), ""},

      // SDL divides by the block align; its converter crashes on these.
      {"MS ADPCM of block align 0", Patched(ms, FMT_BLOCK_ALIGN, 0, 2),
       "block align 0, MS ADPCM of 1 channels needs at least 7"},
      {"IMA ADPCM of block align 0", Patched(ima, FMT_BLOCK_ALIGN, 0, 2),
       "block align 0, IMA ADPCM of 1 channels needs a positive multiple of 4"},
      {"IMA ADPCM of 0 channels", Patched(ima, FMT_CHANNELS, 0, 2), "0 channels, 1 to 8 are played"},
      {"MS ADPCM of 256 channels", Patched(msStereo, FMT_CHANNELS, 256, 2), "256 channels, 1 to 8 are played"},
      {"IMA ADPCM at 1 Hz", Patched(ima, FMT_RATE, 1, 4),
       "sample rate 1 Hz is more than 16 times from the device's 22050 Hz"},
      {"MS ADPCM at 0 Hz", Patched(ms, FMT_RATE, 0, 4), "sample rate 0 Hz"},

      // SDL refuses these but keeps the memory it took (or decodes noise).
      {"MS ADPCM of 0 channels", Patched(ms, FMT_CHANNELS, 0, 2), "0 channels, 1 to 8 are played"},
      {"MS ADPCM of 3 channels", Patched(ms, FMT_CHANNELS, 3, 2), "3 channels, ADPCM is played in 1 or 2"},
      {"IMA ADPCM of 3 channels", Patched(ima, FMT_CHANNELS, 3, 2), "3 channels, ADPCM is played in 1 or 2"},
      {"IMA ADPCM of 0 bits a sample", Patched(ima, FMT_BITS, 0, 2), "0 bits per sample, ADPCM has 4"},
      {"MS ADPCM of 8 bits a sample", Patched(ms, FMT_BITS, 8, 2), "8 bits per sample, ADPCM has 4"},
      {"MS ADPCM without its extension", MakeAdpcmWav({MS_ADPCM}, 16), "fmt chunk of 16 bytes, MS ADPCM needs 50"},
      {"MS ADPCM with a table of 6 coefficients", MakeAdpcmWav({MS_ADPCM}, 46),
       "fmt chunk of 46 bytes, MS ADPCM needs 50"},
      {"IMA ADPCM without samples per block", MakeAdpcmWav({IMA_ADPCM}, 18),
       "fmt chunk of 18 bytes, IMA ADPCM needs 20"},
      {"MS ADPCM with 6 coefficients", Patched(ms, FMT_MS_COEFFICIENT_COUNT, 6, 2),
       "6 MS ADPCM coefficients, the decoder takes 7"},
      {"MS ADPCM of block align 6", Patched(ms, FMT_BLOCK_ALIGN, 6, 2),
       "block align 6, MS ADPCM of 1 channels needs at least 7"},
      {"MS ADPCM stereo of block align 13", Patched(msStereo, FMT_BLOCK_ALIGN, 13, 2),
       "block align 13, MS ADPCM of 2 channels needs at least 14"},
      {"IMA ADPCM of block align 1", Patched(ima, FMT_BLOCK_ALIGN, 1, 2),
       "block align 1, IMA ADPCM of 1 channels needs a positive multiple of 4"},
      {"IMA ADPCM stereo of block align 132", Patched(imaStereo, FMT_BLOCK_ALIGN, 132, 2),
       "block align 132, IMA ADPCM of 2 channels needs a positive multiple of 8"},
      {"MS ADPCM of 0 samples per block", Patched(ms, FMT_SAMPLES_PER_BLOCK, 0, 2),
       "samples per block 0, a block of 64 bytes holds 116"},
      {"MS ADPCM of fewer samples than a block holds", Patched(ms, FMT_SAMPLES_PER_BLOCK, 114, 2),
       "samples per block 114, a block of 64 bytes holds 116"},
      {"MS ADPCM of more samples than a block holds", Patched(ms, FMT_SAMPLES_PER_BLOCK, 117, 2),
       "samples per block 117, a block of 64 bytes holds 116"},
      {"IMA ADPCM of 0 samples per block", Patched(ima, FMT_SAMPLES_PER_BLOCK, 0, 2),
       "samples per block 0, a block of 64 bytes holds 121"},
      {"IMA ADPCM of samples per block off the groups of eight", Patched(ima, FMT_SAMPLES_PER_BLOCK, 120, 2),
       "samples per block 120, a block of 64 bytes holds 121"},
      {"MS ADPCM with predictor 7", Patched(ms, FIRST_BLOCK_MS, 7, 1), "block 0 has predictor 7, MS ADPCM has 0 to 6"},
      {"MS ADPCM stereo with predictor 255 on the right in the last block",
       Patched(msStereo, FIRST_BLOCK_MS + 7 * 128 + 1, 255, 1), "block 7 has predictor 255, MS ADPCM has 0 to 6"},

      // Formats SDL does not decode.
      {"IEEE float", Patched(ima, 20, 3, 2), "format 3, only PCM (1), MS ADPCM (2) and IMA ADPCM (17) are played"},
      {"extensible", Patched(ima, 20, 0xfffe, 2),
       "format 65534, only PCM (1), MS ADPCM (2) and IMA ADPCM (17) are played"},
  };
  int number = 0;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const std::string file = "adpcm" + std::to_string(++number) + ".wav";
    WriteFile(file, row.bytes);
    if (row.reason.empty()) {
      ExpectEffectAndMusic(file, "", theMusicRefusal);
    } else {
      ExpectEffectAndMusic(file, "WAV header refused: " + row.reason, "WAV header refused: " + row.reason);
    }
  }
}

// ADPCM is decoded by its whole blocks, each to the samples it holds, and
// converted for the device in one buffer of at most
// SOUND_MAX_DECODED_BYTES. On a 44100 Hz 6-channel 16-bit device mono at
// 2757 Hz takes 2 x 6 bytes a frame 16 times over for the rate: 192 bytes,
// at most 1398101 frames. A 64-byte block holds 121 samples of IMA ADPCM
// and 116 of MS ADPCM.
TEST_F(AdpcmTest, EffectsWhoseDecodedSizeIsPastTheLimitAreRefused) {
  ASSERT_NE(StartAudio(", 44100, \"S16LSB\", 6"), nullptr);
  const struct {
    const char* name;
    uint32_t code;
    int blocks;  // one more is refused
    std::string line;
  } table[] = {
      {"IMA ADPCM", IMA_ADPCM, 11554,
       "1398155 sample frames of 1 channels of 16 bits take 268445760 bytes converted for the device, more than "
       "268435456"},
      {"MS ADPCM", MS_ADPCM, 12052,
       "1398148 sample frames of 1 channels of 16 bits take 268444416 bytes converted for the device, more than "
       "268435456"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const std::string file = std::string(row.name) + ".wav";
    CAdpcmSpec spec{row.code, {{441, 8000}}, 2757, 0, row.blocks + 1};
    WriteFile(file, MakeAdpcmWav(spec));
    ExpectEffectAndMusic(file, "WAV header refused: " + row.line, theMusicRefusal);
    // The other side, without loading 256 MiB.
    spec.blocks = row.blocks;
    const std::string fits = MakeAdpcmWav(spec);
    CByteStream in(fits);
    CWavFormat format;
    EXPECT_EQ("", CheckWavHeader(in, 44100, &format));
    EXPECT_EQ("", CheckWavDecodedSize(format));
  }
}

// The frames are the whole blocks times the samples a block holds, in 64
// bits: 6700417 blocks of 324 bytes (2 GB) hold 641 samples each, 2^32 + 1
// frames, which 32 bits would wrap to 1. The file is sparse: only its
// header is written, and only its header is read.
TEST_F(AdpcmTest, TheFramesOfAFileOf2GbDoNotWrap) {
  ASSERT_NE(StartAudio(), nullptr);  // 22050 Hz, S16LSB, stereo: 4 bytes a frame
  const CAdpcmSpec spec{IMA_ADPCM, {{441, 8000}}, 22050, 324, 0};
  const std::string fmt = AdpcmFormat(spec);
  auto sparse = [&](uint32_t data) {
    std::string header = "RIFF";
    PutLE(header, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data), 4);
    header += "WAVEfmt ";
    PutLE(header, static_cast<uint32_t>(fmt.size()), 4);
    header += fmt + "data";
    PutLE(header, data, 4);
    WriteFile("2gb.wav", header);
    return truncate("2gb.wav", static_cast<off_t>(header.size() + data)) == 0;
  };
  const uint32_t data = 6700417u * 324u;
  const struct {
    const char* name;
    uint32_t data;
    std::string line;
  } table[] = {
      {"the last block a byte short", data - 1,
       "4294966656 sample frames of 1 channels of 16 bits take 17179866624 bytes converted for the device, more "
       "than 268435456"},
      {"2^32 + 1 frames", data,
       "4294967297 sample frames of 1 channels of 16 bits take 17179869188 bytes converted for the device, more "
       "than 268435456"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(sparse(row.data));
    std::ifstream in("2gb.wav", std::ios::binary);
    CWavFormat format;
    ASSERT_EQ("", CheckWavHeader(in, 22050, &format));
    EXPECT_EQ(row.line, CheckWavDecodedSize(format));
  }
  EXPECT_EQ(0, unlink("2gb.wav"));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
