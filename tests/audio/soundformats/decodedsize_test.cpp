// Effects are decoded whole and converted for the device in one buffer.
// Its size is worked out before loading, for VOC from the blocks (silence
// included), for Ogg Vorbis from the last granule positions, and held to
// SOUND_MAX_DECODED_BYTES; music is streamed and takes no such buffer.
// (WAV, ADPCM and AIFF sizes are pinned beside their other header cases.)

#include <cstdint>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "audio/soundformats/codecfiles.h"
#include "audio/soundformats/soundfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/oggvorbisheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/vocheader.h"

namespace vorn {
namespace testing {
namespace {

const std::string theVocLine = "VOC header refused: blocks with silence included: ";
const std::string theOggLine = "Ogg Vorbis header refused: by the last granule positions: ";

// The longest silence there is, at the sound's rate code: 65535 samples.
std::string VocOfSilence(int blocks, int code = 0xa5) {
  return Voc(VocSound(0xa5) + Repeated(VocSilence(65535, code), blocks));
}

class DecodedSizeTest : public SoundFileTest {
 protected:
  void Expect(const std::vector<CSoundCase>& cases, const char* extension) { ExpectCases(cases, "size", extension); }
};

// On the 22050 Hz stereo 16-bit device, 8-bit mono at 10989 Hz becomes 8
// bytes a frame: at most 33554432 frames. The sound block gives 27.
TEST_F(DecodedSizeTest, VocSilenceCountsWithTheSoundAsSdlMixerScalesIt) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string mod = "SDL_Mixer says: Module format not recognized";
  Expect(
      {
          {"100 blocks of silence", VocOfSilence(100), "", mod},
          // 27 + 513 x 65535 frames.
          {"513 blocks, just past the limit", VocOfSilence(513),
           theVocLine + "33619482 sample frames of 1 channels of 8 bits take 268955856 bytes converted for the "
                        "device, more than 268435456",
           mod},
          // The 29 KB file that took 1 GB.
          {"4096 blocks of 7 bytes", VocOfSilence(4096),
           theVocLine + "268431387 sample frames of 1 channels of 8 bits take 2147451096 bytes converted for the "
                        "device, more than 268435456",
           mod},
          // Against rate code 0xa5 (91 below 256) silence of code 0x80 (128
          // below) is scaled to 65535 x 128 / 91 = 92181 samples, kept in
          // 16 bits: 26645.
          {"1260 blocks scaled up and cut to 16 bits", VocOfSilence(1260, 0x80),
           theVocLine + "33572727 sample frames of 1 channels of 8 bits take 268581816 bytes converted for the "
                        "device, more than 268435456",
           mod},
      },
      ".voc");
  // Their other sides, checked without loading 256 MiB.
  EXPECT_EQ("", CheckVocHeader(VocOfSilence(512), 22050));
  EXPECT_EQ("", CheckVocHeader(VocOfSilence(1259, 0x80), 22050));
  // 16-bit stereo at the device's format converts as it is: 4 bytes a
  // frame, at most 67108864 frames.
  const std::string stereo = VocNewSound(22050, 16, 2, std::string(4 * 1000, '\0'));
  EXPECT_EQ("", CheckVocHeader(Voc(stereo), 22050));
}

// The sound block's 27 frames and 512 silences of 65535 leave 485 frames
// to the limit of 33554432 (8-bit mono at 10989 Hz on the 22050 Hz stereo
// 16-bit device). Stereo 8-bit at 1960 Hz (time constant 255: silence of
// rate code 255 is not scaled) takes 32 bytes a frame: at most 8388608
// frames, 16777216 bytes; its sound block has 26, 256 silences of 65535
// leave 230. The loader cuts a frame begun.
TEST_F(DecodedSizeTest, VocFramesAreCountedToTheLimitAndOneFramePastIt) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string mod = "SDL_Mixer says: Module format not recognized";
  auto mono = [](uint32_t last) {
    return Voc(VocSound(0xa5) + Repeated(VocSilence(65535, 0xa5), 512) + VocSilence(last, 0xa5));
  };
  auto stereo = [](uint32_t last) {
    return Voc(VocExtended(255, true) + VocSound(0xa5, std::string(26, '\x90')) +
               Repeated(VocSilence(65535, 255), 256) + VocSilence(last, 255));
  };
  Expect(
      {
          {"mono, one frame past the limit", mono(486),
           theVocLine + "33554433 sample frames of 1 channels of 8 bits take 268435464 bytes converted for the "
                        "device, more than 268435456",
           mod},
          {"stereo, one frame past the limit", stereo(232),
           theVocLine + "8388609 sample frames of 2 channels of 8 bits take 268435488 bytes converted for the "
                        "device, more than 268435456",
           mod},
      },
      ".voc");
  // The other sides, checked without loading 256 MiB.
  EXPECT_EQ("", CheckVocHeader(mono(485), 22050));
  EXPECT_EQ("", CheckVocHeader(stereo(230), 22050));
  EXPECT_EQ("", CheckVocHeader(stereo(231), 22050));
}

// After the terminator the loader reads one more block, and one it gives up
// on there ends the load: the sum stops before it, and sound of the file's
// rate after it counts for nothing. The 8-bit mono files at 10989 Hz are
// those above (485 frames of silence to the limit); 8-bit mono at 1379 Hz,
// just within 16 times below the device, becomes 64 bytes a frame: at most
// 4194304.
TEST_F(DecodedSizeTest, VocFramesAreCountedUpToTheBlockTheLoaderGivesUpOnAfterTheTerminator) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string mod = "SDL_Mixer says: Module format not recognized";
  const std::string end(1, '\0');
  auto mono = [&end](uint32_t last, const std::string& givenUp) {
    return Voc(VocSound(0xa5) + Repeated(VocSilence(65535, 0xa5), 512) + VocSilence(last, 0xa5) + end + givenUp +
               VocSound(0xa5));
  };
  auto low = [&end](uint32_t frames) {
    return Voc(VocNewSound(1379, 8, 1, std::string(frames, '\x90')) + end + VocNewSound(1379, 24, 1) +
               VocNewSound(1379, 8, 1));
  };
  const std::string otherRate = VocSound(0xa6);
  const std::string otherCodec = VocBlock(1, "\xa5\x01" + theVocSamples);
  const std::string monoPast = theVocLine + "33554433 sample frames of 1 channels of 8 bits take 268435464 bytes "
                                            "converted for the device, more than 268435456";
  Expect(
      {
          {"another rate, one frame past the limit", mono(486, otherRate), monoPast, mod},
          {"another codec, one frame past the limit", mono(486, otherCodec), monoPast, mod},
          {"24 bits, one frame past the limit", low(4194305),
           theVocLine + "4194305 sample frames of 1 channels of 8 bits take 268435520 bytes converted for the "
                        "device, more than 268435456",
           mod},
      },
      ".voc");
  // The other sides, checked without loading 256 MiB.
  EXPECT_EQ("", CheckVocHeader(mono(485, otherRate), 22050));
  EXPECT_EQ("", CheckVocHeader(mono(485, otherCodec), 22050));
  EXPECT_EQ("", CheckVocHeader(low(4194304), 22050));
}

// Without a device the decoded bytes themselves are held to the limit.
TEST(DecodedSize, VocBlocksWithoutADeviceAreHeldToTheLimitAsDecoded) {
  EXPECT_EQ("", CheckVocHeader(VocOfSilence(4096), 0));
  EXPECT_EQ("blocks with silence included: 268496922 sample frames of 1 channels of 8 bits take 268496922 bytes "
            "converted for the device, more than 268435456",
            CheckVocHeader(VocOfSilence(4097), 0));
}

// The effect loader allocates the sum of the links' lengths times the
// first link's channels x 2 bytes. On the 22050 Hz stereo 16-bit device a
// stereo file at 22050 Hz takes 4 bytes a frame: at most 67108864.
TEST_F(DecodedSizeTest, OggEffectsAreHeldToTheLimitByTheirLastGranulePositions) {
  ASSERT_NE(StartAudio(), nullptr);
  // Two pages of sound, so that the last one is not also the first.
  const std::string tone = MakeOggVorbis(22050, 2, 88200);
  const std::string other = WithSerial(MakeOggVorbis(22050, 2, 88200), 7);
  const std::string third = WithSerial(MakeOggVorbis(22050, 2, 88200), 8);
  const std::string same = WithSerial(MakeOggVorbis(22050, 2, 88200), 9);
  const int64_t half = int64_t(1) << 25;
  const std::string tooMuch = " sample frames of 2 channels of 16 bits take ";
  Expect(
      {
          {"as it was made", tone, "", ""},
          {"one frame past the limit", WithGranule(tone, -1, (int64_t(1) << 26) + 1),
           theOggLine + "67108865" + tooMuch + "268435460 bytes converted for the device, more than 268435456", ""},
          // SDL_mixer's 32-bit size wraps to 400 bytes, and cuts the sound.
          {"2^30 + 100 frames", WithGranule(tone, -1, (int64_t(1) << 30) + 100),
           theOggLine + "1073741924" + tooMuch + "4294967696 bytes converted for the device, more than 268435456", ""},
          {"the largest granule position", WithGranule(tone, -1, INT64_MAX),
           theOggLine + "9223372036854775807" + tooMuch + "over 2^64 bytes converted for the device, more than "
                                                          "268435456",
           ""},
          // A granule position below 0 counts as 0: libvorbisfile makes
          // the effect empty, and the music plays.
          {"a last granule position below 0", WithGranule(tone, -1, -5), "", ""},
          // The links are added up, the sum kept from wrapping.
          {"two links of half the limit and one frame", WithGranule(tone, -1, half) + WithGranule(other, -1, half + 1),
           theOggLine + "67108865" + tooMuch + "268435460 bytes converted for the device, more than 268435456", ""},
          {"two links of the largest granule position",
           WithGranule(tone, -1, INT64_MAX) + WithGranule(other, -1, INT64_MAX),
           theOggLine + "18446744073709551614" + tooMuch + "over 2^64 bytes converted for the device, more than "
                                                           "268435456",
           ""},
          // Links of one serial number each count, at the largest
          // granule position of any of them.
          {"two links of one serial number, half the limit and one frame",
           WithGranule(same, -1, half) + WithGranule(same, -1, half + 1),
           theOggLine + "67108866" + tooMuch + "268435464 bytes converted for the device, more than 268435456", ""},
          // 2 x (2^63 - 1) + 2 is 2^64: the sum stops at the largest number.
          {"three links whose sum is 2^64", WithGranule(tone, -1, INT64_MAX) + WithGranule(other, -1, INT64_MAX) +
                                                WithGranule(third, -1, 2),
           theOggLine + "18446744073709551615" + tooMuch + "over 2^64 bytes converted for the device, more than "
                                                           "268435456",
           ""},
          {"two links of one serial number at the largest granule position",
           Repeated(WithGranule(same, -1, INT64_MAX), 2),
           theOggLine + "18446744073709551614" + tooMuch + "over 2^64 bytes converted for the device, more than "
                                                           "268435456",
           ""},
          {"four links of one serial number at 2^62", Repeated(WithGranule(same, -1, int64_t(1) << 62), 4),
           theOggLine + "18446744073709551615" + tooMuch + "over 2^64 bytes converted for the device, more than "
                                                           "268435456",
           ""},
          // 4 bytes a frame: 2^62 frames take 2^64 bytes.
          {"2^62 - 1 frames", WithGranule(tone, -1, (int64_t(1) << 62) - 1),
           theOggLine + "4611686018427387903" + tooMuch + "18446744073709551612 bytes converted for the device, more "
                                                          "than 268435456",
           ""},
          {"2^62 frames", WithGranule(tone, -1, int64_t(1) << 62),
           theOggLine + "4611686018427387904" + tooMuch + "over 2^64 bytes converted for the device, more than "
                                                          "268435456",
           ""},
          // A page that ends the file is read, one of no packets too.
          {"a page of no segments at the end past the limit",
           tone + EmptyPage(1, 9, (int64_t(1) << 26) + 1, 0),
           theOggLine + "67108865" + tooMuch + "268435460 bytes converted for the device, more than 268435456", ""},
          {"a page of an empty segment at the end past the limit",
           tone + EmptyPage(1, 9, (int64_t(1) << 26) + 1, 1),
           theOggLine + "67108865" + tooMuch + "268435460 bytes converted for the device, more than 268435456", ""},
      },
      ".ogg");
  // The other sides, checked without loading: libvorbisfile would take
  // the 256 MiB.
  EXPECT_EQ("", CheckOggVorbisHeader(tone + EmptyPage(1, 9, int64_t(1) << 26, 0), 22050));
  EXPECT_EQ("", CheckOggVorbisHeader(WithGranule(tone, -1, int64_t(1) << 26), 22050));
  EXPECT_EQ("", CheckOggVorbisHeader(WithGranule(tone, -1, half) + WithGranule(other, -1, half), 22050));
  EXPECT_EQ("", CheckOggVorbisHeader(WithGranule(same, -1, half) + WithGranule(same, -1, half), 22050));
  // As music none of it is checked.
  EXPECT_EQ("", CheckOggVorbisHeader(WithGranule(tone, -1, INT64_MAX), 22050, CMixerLoader::MUSIC));
}

// The sum is held to the limit at the channels and rate of every link:
// which one libvorbisfile takes for the first is left open.
TEST_F(DecodedSizeTest, OggLinksAreMeasuredByEveryLinksChannelsAndRate) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string mono = WithSerial(MakeOggVorbis(11025, 1, 44100), 3);
  const std::string stereo = WithSerial(MakeOggVorbis(22050, 2, 88200), 4);
  // 11025 Hz mono on the 22050 Hz stereo device: 2 bytes a sample x 2
  // channels x 2 for the rate, 8 bytes a frame, at most 33554432 frames.
  const int64_t half = int64_t(1) << 24;
  EXPECT_EQ("", CheckOggVorbisHeader(WithGranule(mono, -1, half) + WithGranule(stereo, -1, half), 22050));
  EXPECT_EQ("by the last granule positions: 33554433 sample frames of 1 channels of 16 bits take 268435464 bytes "
            "converted for the device, more than 268435456",
            CheckOggVorbisHeader(WithGranule(mono, -1, half) + WithGranule(stereo, -1, half + 1), 22050));
  EXPECT_EQ("by the last granule positions: 33554433 sample frames of 1 channels of 16 bits take 268435464 bytes "
            "converted for the device, more than 268435456",
            CheckOggVorbisHeader(WithGranule(stereo, -1, half + 1) + WithGranule(mono, -1, half), 22050));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
