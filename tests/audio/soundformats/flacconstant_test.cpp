// Music's frames of CONSTANT subframes are read by the check, not decoded
// by libFLAC: the walk must come to what decoding every sample comes to,
// file for file, and what libFLAC still decodes is held to what the bytes
// pay for.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/soundformats/codecfiles.h"
#include "audio/soundformats/flacconstantfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacconstantframe.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"

namespace vorn {
namespace testing {
namespace {

const CFlacStreamFacts FACTS = {44100, 16, 16, 65535};

// `count` frames of silence, each of `blockSize` samples.
std::string Silence(int count, uint32_t blockSize) {
  return FlacMusicOfFrames(count, blockSize, [](uint64_t s, uint32_t b) { return ConstantFlacFrame(s, b); });
}

// A frame's CRC-16 broken.
std::string Damaged(std::string frame) {
  frame.back() = static_cast<char>(frame.back() ^ 1);
  return frame;
}

TEST(FlacConstantFrame, OnlyAFrameLibFlacDecodesWholeIsRead) {
  const std::string good = ConstantFlacFrame(4096, 4096, -5, 7);
  struct CCase {
    const char* name;
    std::string bytes;
    bool read;
  };
  const std::vector<CCase> cases = {
      {"two constants", good, true},
      {"junk before the sync", std::string("\x12\xff\x00\xff", 4) + good, true},
      {"its CRC-16 broken", Damaged(good), false},
      {"cut before its CRC-16", good.substr(0, good.size() - 1), false},
      {"a FIXED subframe", SilentFixedFlacFrame(0, 4096), false},
      {"wasted bits", FlacFrameOf(0, 4096, FLAC_STEREO, {{-3, 4, false}, {1, 15, false}}), true},
      {"as many wasted bits as bits", FlacFrameOf(0, 4096, FLAC_STEREO, {{0, 16, false}, {0, 0, false}}), false},
      // A side's wasted bits are put back before the coding is undone:
      // right = left - (side << 1), left = (side << 1) + right, and with
      // mid 16384, left = (32768 + (side << 1)) / 2.
      {"left - side shifted back at 32767", FlacFrameOf(0, 64, FLAC_LEFT_SIDE, {{-1, 0, false}, {-16384, 1, false}}),
       true},
      {"left - side shifted back at 32768", FlacFrameOf(0, 64, FLAC_LEFT_SIDE, {{0, 0, false}, {-16384, 1, false}}),
       false},
      {"side shifted back + right at 32767", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{16383, 1, false}, {1, 0, false}}),
       true},
      {"side shifted back + right at 32768", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{16384, 1, false}, {0, 0, false}}),
       false},
      {"mid and side shifted back at 32767", FlacFrameOf(0, 64, FLAC_MID_SIDE, {{16384, 0, false}, {16383, 1, false}}),
       true},
      {"mid and side shifted back at 32768", FlacFrameOf(0, 64, FLAC_MID_SIDE, {{16384, 0, false}, {16384, 1, false}}),
       false},
      {"left and side within 16 bits", FlacFrameOf(0, 4096, FLAC_LEFT_SIDE, {{32767, 0, false}, {65535, 0, false}}),
       true},
      // Right = left - side.
      {"left - side at 32767", FlacFrameOf(0, 64, FLAC_LEFT_SIDE, {{0, 0, false}, {-32767, 0, false}}), true},
      {"left - side at 32768", FlacFrameOf(0, 64, FLAC_LEFT_SIDE, {{0, 0, false}, {-32768, 0, false}}), false},
      // Left = side + right.
      // The side comes first, in 17 bits.
      {"side + right at -32768", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{-32768, 0, false}, {0, 0, false}}), true},
      {"side + right at -32769", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{-32769, 0, false}, {0, 0, false}}), false},
      {"side + right at 32767", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{32767, 0, false}, {0, 0, false}}), true},
      {"side + right at 32768", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{32768, 0, false}, {0, 0, false}}), false},
      {"side + right at 32768, right -1", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{32768, 0, false}, {-1, 0, false}}),
       true},
      // Left = (2 mid + (side & 1) + side) / 2.
      {"mid and side at 32767", FlacFrameOf(0, 64, FLAC_MID_SIDE, {{32767, 0, false}, {0, 0, false}}), true},
      {"mid and side at 32768", FlacFrameOf(0, 64, FLAC_MID_SIDE, {{32767, 0, false}, {1, 0, false}}), false},
      {"a reserved channel code", FlacFrameOf(0, 64, 11, {{0, 0, false}, {0, 0, false}}), false},
      {"no sync", std::string(64, '\x55'), false},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    CConstantFrame frame;
    ASSERT_EQ(ReadConstantFrame(c.bytes, 0, FACTS, &frame), c.read);
    if (!c.read) continue;
    EXPECT_EQ(frame.end, c.bytes.size());
    EXPECT_EQ(c.bytes.substr(frame.start, 2), std::string("\xff\xf9", 2));
    EXPECT_EQ(frame.channels, 2u);
    EXPECT_EQ(frame.bits, 16u);
    EXPECT_EQ(frame.rate, 44100u);
  }
}

TEST(FlacConstantFrame, NumbersAndSizesAreReadAsLibFlacReadsThem) {
  CConstantFrame frame;
  // A sample number of 7 bytes.
  const std::string far = ConstantFlacFrame(uint64_t{1} << 35, 65535);
  ASSERT_TRUE(ReadConstantFrame(far, 0, FACTS, &frame));
  EXPECT_EQ(frame.sample, uint64_t{1} << 35);
  EXPECT_EQ(frame.blockSize, 65535u);
  // Fixed blocking: a frame number counts STREAMINFO's one block size.
  std::string fixed = RenumberFlacFrame(ConstantFlacFrame(0, 1024), 5, false);
  const CFlacStreamFacts fixedFacts = {44100, 16, 1024, 1024};
  ASSERT_TRUE(ReadConstantFrame(fixed, 0, fixedFacts, &frame));
  EXPECT_EQ(frame.sample, 5u * 1024);
  // ... but with blocks of several sizes it is taken as a sample number.
  ASSERT_TRUE(ReadConstantFrame(fixed, 0, FACTS, &frame));
  EXPECT_EQ(frame.sample, 5u);
}

// A silent stereo frame at sample 0 of these header codes.
std::string Coded(uint32_t blockSize, const CFlacHeaderCodes& codes) {
  return FlacFrameOf(0, blockSize, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, codes);
}

CFlacHeaderCodes BlockCode(unsigned code) {
  CFlacHeaderCodes codes;
  codes.blockCode = code;
  return codes;
}

CFlacHeaderCodes RateCode(unsigned code, uint32_t field = 0) {
  CFlacHeaderCodes codes;
  codes.rateCode = code;
  codes.rateField = field;
  return codes;
}

TEST(FlacConstantFrame, BlockSizeAndRateCodesAreReadAsLibFlacReadsThem) {
  struct CCase {
    const char* name;
    std::string bytes;
    bool read;
    uint32_t blockSize;
    uint32_t rate;
  };
  const std::vector<CCase> cases = {
      {"block size code 0, reserved", Coded(4096, BlockCode(0)), false, 0, 0},
      {"block size code 1", Coded(0, BlockCode(1)), true, 192, 44100},
      {"block size code 2", Coded(0, BlockCode(2)), true, 576, 44100},
      {"block size code 3", Coded(0, BlockCode(3)), true, 1152, 44100},
      {"block size code 4", Coded(0, BlockCode(4)), true, 2304, 44100},
      {"block size code 5", Coded(0, BlockCode(5)), true, 4608, 44100},
      {"block size code 6, 1 in 8 bits", Coded(1, BlockCode(6)), true, 1, 44100},
      {"block size code 6, 256 in 8 bits", Coded(256, BlockCode(6)), true, 256, 44100},
      {"block size code 7, 257 in 16 bits", Coded(257, BlockCode(7)), true, 257, 44100},
      {"block size code 7, 65536 in 16 bits", Coded(65536, BlockCode(7)), true, 65536, 44100},
      {"block size code 8", Coded(0, BlockCode(8)), true, 256, 44100},
      {"block size code 9", Coded(0, BlockCode(9)), true, 512, 44100},
      {"block size code 10", Coded(0, BlockCode(10)), true, 1024, 44100},
      {"block size code 11", Coded(0, BlockCode(11)), true, 2048, 44100},
      // What libFLAC's encoder writes for its blocks of 4096.
      {"block size code 12", Coded(0, BlockCode(12)), true, 4096, 44100},
      {"block size code 13", Coded(0, BlockCode(13)), true, 8192, 44100},
      {"block size code 14", Coded(0, BlockCode(14)), true, 16384, 44100},
      {"block size code 15", Coded(0, BlockCode(15)), true, 32768, 44100},
      {"rate code 0, STREAMINFO's", Coded(64, RateCode(0)), true, 64, 44100},
      {"rate code 1", Coded(64, RateCode(1)), true, 64, 88200},
      {"rate code 2", Coded(64, RateCode(2)), true, 64, 176400},
      {"rate code 3", Coded(64, RateCode(3)), true, 64, 192000},
      {"rate code 4", Coded(64, RateCode(4)), true, 64, 8000},
      {"rate code 5", Coded(64, RateCode(5)), true, 64, 16000},
      {"rate code 6", Coded(64, RateCode(6)), true, 64, 22050},
      {"rate code 7", Coded(64, RateCode(7)), true, 64, 24000},
      {"rate code 8", Coded(64, RateCode(8)), true, 64, 32000},
      {"rate code 9", Coded(64, RateCode(9)), true, 64, 44100},
      {"rate code 10", Coded(64, RateCode(10)), true, 64, 48000},
      {"rate code 11", Coded(64, RateCode(11)), true, 64, 96000},
      {"rate code 12, 44 kHz in 8 bits", Coded(64, RateCode(12, 44)), true, 64, 44000},
      {"rate code 12, 255 kHz in 8 bits", Coded(64, RateCode(12, 255)), true, 64, 255000},
      {"rate code 13, 44100 Hz in 16 bits", Coded(64, RateCode(13, 44100)), true, 64, 44100},
      {"rate code 13, 65535 Hz in 16 bits", Coded(64, RateCode(13, 65535)), true, 64, 65535},
      {"rate code 14, 4410 tens of Hz in 16 bits", Coded(64, RateCode(14, 4410)), true, 64, 44100},
      {"rate code 14, 65535 tens of Hz in 16 bits", Coded(64, RateCode(14, 65535)), true, 64, 655350},
      {"rate code 15, reserved", Coded(64, RateCode(15)), false, 0, 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    CConstantFrame frame;
    ASSERT_EQ(ReadConstantFrame(c.bytes, 0, FACTS, &frame), c.read);
    if (!c.read) continue;
    EXPECT_EQ(frame.blockSize, c.blockSize);
    EXPECT_EQ(frame.rate, c.rate);
    EXPECT_EQ(frame.end, c.bytes.size());
  }
}

CFlacHeaderCodes Number(const std::string& bytes, bool frameNumber = false) {
  CFlacHeaderCodes codes;
  codes.number = bytes;
  codes.frameNumber = frameNumber;
  return codes;
}

// libFLAC tests a number's lead byte class by class (is it 0xxxxxxx; has
// it bits 7 or 6 set and not 5; bits 7 to 5 and not 4; ...), so a lead of
// 10xxxxxx opens a number of 2 to 7 bytes; each byte after it must be
// 10xxxxxx.
TEST(FlacConstantFrame, NumbersLedBy10AreReadAsLibFlacReadsThem) {
  const CFlacStreamFacts fixed = {44100, 16, 4096, 4096};
  const std::string c81(1, '\x81');
  struct CCase {
    const char* name;
    std::string number;
    bool frameNumber;
    bool read;
    uint64_t sample;
  };
  const std::vector<CCase> cases = {
      {"0x7f, one byte", "\x7f", false, true, 127},
      {"0x81 and one", "\x81\x82", false, true, 66},
      {"0x9f and one", "\x9f\xbf", false, true, 2047},
      {"0xc2 and one, as coded", "\xc2\x80", false, true, 128},
      {"0xa1 and two", "\xa1\x82\x83", false, true, 4227},
      {"0xb1 and three", "\xb1" + c81 + c81 + c81, false, true, 266305},
      {"0xb9 and four", "\xb9" + c81 + c81 + c81 + c81, false, true, 17043521},
      {"0xbd and five", "\xbd" + c81 + c81 + c81 + c81 + c81, false, true, 1090785345},
      {"0xbe and six", "\xbe" + c81 + c81 + c81 + c81 + c81 + c81, false, true, 1090785345},
      {"0xfe and six, as coded", "\xfe" + c81 + c81 + c81 + c81 + c81 + c81, false, true, 1090785345},
      {"0xbf", "\xbf" + c81 + c81 + c81 + c81 + c81 + c81, false, false, 0},
      {"0x81, then 0xc2", "\x81\xc2", false, false, 0},
      {"0x81, then 0x02", "\x81\x02", false, false, 0},
      // A frame number, counted in STREAMINFO's blocks of 4096, has 6
      // bytes at most.
      {"frame 0x9f and one", "\x9f\xbf", true, true, 2047u * 4096},
      {"frame 0xbd and five", "\xbd" + c81 + c81 + c81 + c81 + c81, true, true, 1090785345ull * 4096},
      {"frame 0xbe and six", "\xbe" + c81 + c81 + c81 + c81 + c81 + c81, true, false, 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = Coded(64, Number(c.number, c.frameNumber));
    CConstantFrame frame;
    ASSERT_EQ(ReadConstantFrame(bytes, 0, c.frameNumber ? fixed : FACTS, &frame), c.read);
    if (!c.read) continue;
    EXPECT_EQ(frame.sample, c.sample);
    EXPECT_EQ(frame.end, bytes.size());
    ASSERT_TRUE(ReadFlacFrameHeader(bytes, 0, c.frameNumber ? fixed : FACTS, &frame));
    EXPECT_EQ(frame.sample, c.sample);
  }
}

TEST(FlacConstantFrames, MusicComesToWhatDecodingEverySampleComesTo) {
  const std::string tone = MakeFlacFile(44100, 2, 16, 8192, 1024).frames[0];
  auto frames = [](std::vector<std::string> list) {
    uint64_t total = 0;
    for (size_t i = 0; i < list.size(); ++i) total += 4096;
    return FlacMusicOf(list, total);
  };
  // Verbatim frames of real samples between silent ones.
  auto verbatim = [](uint64_t s) { return VerbatimFlacFrame(s, 4096, std::string("\x10\x20\x30\x40", 4)); };
  const std::string outOfRange = FlacFrameOf(4096, 4096, FLAC_LEFT_SIDE, {{0, 0, false}, {-32768, 0, false}});
  struct CCase {
    const char* name;
    std::string bytes;
    bool loads;
  };
  const std::vector<CCase> cases = {
      {"silence", Silence(40, 4096), true},
      {"silence in frames of 65535", Silence(40, 65535), true},
      {"silence and sound by turns",
       frames({ConstantFlacFrame(0, 4096), verbatim(4096), ConstantFlacFrame(8192, 4096), verbatim(12288),
               verbatim(16384), ConstantFlacFrame(20480, 4096)}),
       true},
      {"values within the bits, coded as sides",
       frames({FlacFrameOf(0, 4096, FLAC_MID_SIDE, {{100, 0, false}, {-3, 0, false}}),
               FlacFrameOf(4096, 4096, FLAC_RIGHT_SIDE, {{5, 0, false}, {-9, 0, false}})}),
       true},
      // libFLAC drops the frame out of range and fills its samples.
      {"a frame out of range before another",
       frames({ConstantFlacFrame(0, 4096), outOfRange, ConstantFlacFrame(8192, 4096)}), false},
      {"a frame out of range last", frames({ConstantFlacFrame(0, 4096), outOfRange}), true},
      {"right side out of range before another",
       frames({FlacFrameOf(0, 4096, FLAC_RIGHT_SIDE, {{-32769, 0, false}, {0, 0, false}}), ConstantFlacFrame(4096, 4096)}),
       false},
      {"mid side out of range after sound",
       frames({verbatim(0), FlacFrameOf(4096, 4096, FLAC_MID_SIDE, {{32767, 0, false}, {1, 0, false}}), verbatim(8192)}),
       false},
      {"a damaged silent frame before another",
       frames({ConstantFlacFrame(0, 4096), Damaged(ConstantFlacFrame(4096, 4096)), ConstantFlacFrame(8192, 4096)}),
       false},
      {"a gap after silence", frames({ConstantFlacFrame(0, 4096), ConstantFlacFrame(8192, 4096)}), false},
      {"a gap after sound, then silence", frames({verbatim(0), ConstantFlacFrame(8192, 4096)}), false},
      {"a gap after silence, then sound", frames({ConstantFlacFrame(0, 4096), verbatim(8192)}), false},
      {"a gap after sound, silence between", frames({verbatim(0), ConstantFlacFrame(4096, 4096), verbatim(12288)}),
       false},
      // libFLAC fills no gap after a frame of fewer than 16 samples.
      {"a gap after 15 samples of silence", frames({ConstantFlacFrame(0, 15), ConstantFlacFrame(4096, 4096)}), true},
      {"a gap after 16 samples of silence", frames({ConstantFlacFrame(0, 16), ConstantFlacFrame(4096, 4096)}), false},
      {"junk before silent frames",
       frames({ConstantFlacFrame(0, 4096), std::string("\x01\xff", 2) + ConstantFlacFrame(4096, 4096),
               std::string(3, '\x7f') + ConstantFlacFrame(8192, 4096)}),
       true},
      {"silence first that is not at sample 0", frames({ConstantFlacFrame(4096, 4096), verbatim(8192)}), false},
      {"a mono silent frame", frames({ConstantFlacFrame(0, 4096), FlacFrameOf(4096, 4096, FLAC_MONO, {{0, 0, false}})}),
       false},
      {"a tone after silence", frames({ConstantFlacFrame(0, 1024), RenumberFlacFrame(tone, 1024, true)}), true},
      // A side's wasted bits put back before the coding is undone.
      {"a side shifted back within range",
       frames({ConstantFlacFrame(0, 4096), FlacFrameOf(4096, 4096, FLAC_LEFT_SIDE, {{-1, 0, false}, {-16384, 1, false}}),
               ConstantFlacFrame(8192, 4096)}),
       true},
      {"a side shifted back out of range",
       frames({ConstantFlacFrame(0, 4096), FlacFrameOf(4096, 4096, FLAC_LEFT_SIDE, {{0, 0, false}, {-16384, 1, false}}),
               ConstantFlacFrame(8192, 4096)}),
       false},
      {"right side at 32768 before another",
       frames({FlacFrameOf(0, 4096, FLAC_RIGHT_SIDE, {{32768, 0, false}, {0, 0, false}}), ConstantFlacFrame(4096, 4096)}),
       false},
      // Sizes and rates the header codes, numbers led by 10xxxxxx.
      {"silence in blocks coded 12, 4096",
       frames({Coded(0, BlockCode(12)),
               FlacFrameOf(4096, 0, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, BlockCode(12))}),
       true},
      {"silence in blocks coded 8, 15 and 11",
       FlacMusicOf({Coded(0, BlockCode(8)), FlacFrameOf(256, 0, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, BlockCode(15)),
                    FlacFrameOf(33024, 0, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, BlockCode(11))},
                   35072),
       true},
      {"silence in blocks coded 15 and 8, a gap between",
       FlacMusicOf({Coded(0, BlockCode(15)), FlacFrameOf(33024, 0, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, BlockCode(8))},
                   33280),
       false},
      {"rates coded 13 and 14 as STREAMINFO's",
       frames({Coded(4096, RateCode(13, 44100)),
               FlacFrameOf(4096, 4096, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, RateCode(14, 4410))}),
       true},
      {"a rate coded 13 one past STREAMINFO's",
       frames({ConstantFlacFrame(0, 4096),
               FlacFrameOf(4096, 4096, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, RateCode(13, 44101))}),
       false},
      {"a rate coded 14 one past STREAMINFO's",
       frames({ConstantFlacFrame(0, 4096),
               FlacFrameOf(4096, 4096, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, RateCode(14, 4411))}),
       false},
      {"a rate coded 12", frames({Coded(4096, RateCode(12, 44))}), false},
      {"numbers led by 10xxxxxx",
       frames({ConstantFlacFrame(0, 4096), FlacFrameOf(4096, 4096, FLAC_STEREO, {{0, 0, false}, {0, 0, false}},
                                                       Number(FlacNumberLedBy10(4096))),
               FlacFrameOf(8192, 4096, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, Number(FlacNumberLedBy10(8192)))}),
       true},
      {"a number led by 10xxxxxx after a gap",
       frames({ConstantFlacFrame(0, 4096), FlacFrameOf(8192, 4096, FLAC_STEREO, {{0, 0, false}, {0, 0, false}},
                                                       Number(FlacNumberLedBy10(8192)))}),
       false},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string walked = CheckFlacFrames(c.bytes, false);
    EXPECT_EQ(walked, CheckFlacMusicDecodingEverySample(c.bytes));
    EXPECT_EQ(walked.empty(), c.loads) << walked;
  }
}

// Music of FIXED frames whose residual holds no bits, of which libFLAC
// decodes `samples` in all (of both channels): frames of 65535 stereo
// samples, one shorter, and last a damaged mono frame of 1 or 2 samples,
// which libFLAC decodes and drops; then `junk` zero bytes.
std::string SilentFixedMusic(uint64_t samples, size_t junk = 0) {
  std::vector<std::string> frames;
  const uint64_t perChannel = (samples - 1) / 2;
  uint64_t sample = 0;
  for (; perChannel - sample > 65535; sample += 65535) frames.push_back(SilentFixedFlacFrame(sample, 65535));
  frames.push_back(SilentFixedFlacFrame(sample, static_cast<uint32_t>(perChannel - sample)));
  const uint32_t mono = static_cast<uint32_t>(samples - 2 * perChannel);
  frames.push_back(Damaged(FlacFrameOf(perChannel, mono, FLAC_MONO, {{0, 0, true}})));
  return FlacMusicOf(frames, perChannel + mono) + std::string(junk, '\0');
}

std::string TooDear(uint64_t limit, size_t size) {
  return "libFLAC decodes more than " + std::to_string(limit) + " samples of music in a file of " +
         std::to_string(size) +
         " bytes (frames of many samples in few bytes, other than silence, which no encoder writes): the check would "
         "decode them all when it loads the file";
}

TEST(FlacConstantFrames, LibFlacMayDecodeThirtyTwoSamplesAByteAndALittleMore) {
  // The file's size does not change with the samples near the limit: each
  // size is found from a first try, then holds.
  for (size_t junk : {0, 1, 40}) {
    SCOPED_TRACE(junk);
    const size_t size = SilentFixedMusic(1100000, junk).size();
    const uint64_t limit = 32 * size + 1048576;
    const std::string atLimit = SilentFixedMusic(limit, junk);
    const std::string past = SilentFixedMusic(limit + 1, junk);
    ASSERT_EQ(atLimit.size(), size);
    ASSERT_EQ(past.size(), size);
    EXPECT_EQ(CheckFlacFrames(atLimit, false), "");
    EXPECT_EQ(CheckFlacFrames(past, false), TooDear(limit, size));
    // Decoded whole, with no limit, it would pass.
    EXPECT_EQ(CheckFlacMusicDecodingEverySample(past), "");
  }
  // Silence of as many samples costs libFLAC nothing.
  EXPECT_EQ(CheckFlacFrames(Silence(20, 65535), false), "");
}

// Frames of 16 samples of silence, each after a damaged copy of it that
// claims 65535: libFLAC decodes the copy whole, finds its CRC-16 broken,
// and searches on to the frame, which follows the one before it.
// With ledBy10, the copies' numbers are led by 10xxxxxx, which libFLAC
// reads as their numbers.
std::string SilenceAfterDamagedCopies(int count, bool ledBy10 = false) {
  std::vector<std::string> frames;
  for (int i = 0; i < count; ++i) {
    CFlacHeaderCodes codes;
    if (ledBy10) codes.number = FlacNumberLedBy10(16 * i);
    frames.push_back(Damaged(FlacFrameOf(16 * i, 65535, FLAC_STEREO, {{0, 0, false}, {0, 0, false}}, codes)));
    frames.push_back(ConstantFlacFrame(16 * i, 16));
  }
  return FlacMusicOf(frames, 16 * count);
}

TEST(FlacConstantFrames, WhatLibFlacDecodesOfAFrameThatFailsCounts) {
  // Each copy costs its two channels' samples, each frame its own.
  const uint64_t perPair = 2 * 65535 + 2 * 16;
  int last = 0;
  for (int count = 1; count < 40; ++count) {
    const std::string file = SilenceAfterDamagedCopies(count);
    if (count * perPair <= 32 * file.size() + 1048576) last = count;
  }
  ASSERT_GT(last, 1);
  const std::string atLimit = SilenceAfterDamagedCopies(last);
  EXPECT_EQ(CheckFlacFrames(atLimit, false), "");
  const std::string past = SilenceAfterDamagedCopies(last + 1);
  EXPECT_EQ(CheckFlacFrames(past, false).rfind("libFLAC decodes more than ", 0), 0u) << CheckFlacFrames(past, false);
  // libFLAC plays it, the copies dropped.
  EXPECT_EQ(CheckFlacMusicDecodingEverySample(past), "");
  // 40 copies, those from sample 128 on numbered with lead bytes of
  // 10xxxxxx: 5.2 million samples in 1.5 KB.
  const std::string ledBy10 = SilenceAfterDamagedCopies(40, true);
  ASSERT_LT(ledBy10.size(), 1500u);
  EXPECT_EQ(CheckFlacFrames(ledBy10, false), TooDear(32 * ledBy10.size() + 1048576, ledBy10.size()));
  EXPECT_EQ(CheckFlacMusicDecodingEverySample(ledBy10), "");
}

}  // namespace
}  // namespace testing
}  // namespace vorn
