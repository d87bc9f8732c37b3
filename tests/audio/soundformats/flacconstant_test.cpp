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
      {"left and side within 16 bits", FlacFrameOf(0, 4096, FLAC_LEFT_SIDE, {{32767, 0, false}, {65535, 0, false}}),
       true},
      // Right = left - side.
      {"left - side at 32767", FlacFrameOf(0, 64, FLAC_LEFT_SIDE, {{0, 0, false}, {-32767, 0, false}}), true},
      {"left - side at 32768", FlacFrameOf(0, 64, FLAC_LEFT_SIDE, {{0, 0, false}, {-32768, 0, false}}), false},
      // Left = side + right.
      {"side + right at -32768", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{-32768, 0, false}, {0, 0, false}}), true},
      {"side + right at -32769", FlacFrameOf(0, 64, FLAC_RIGHT_SIDE, {{-32769, 0, false}, {0, 0, false}}), false},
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
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string walked = CheckFlacFrames(c.bytes, false);
    EXPECT_EQ(walked, CheckFlacMusicDecodingEverySample(c.bytes));
    EXPECT_EQ(walked.empty(), c.loads) << walked;
  }
}

// Music of FIXED frames whose residual holds no bits: one frame of
// `lastBlock` samples after frames of 65535, so that libFLAC decodes
// `samples` of the two channels in all.
std::string SilentFixedMusic(uint64_t samples) {
  std::vector<std::string> frames;
  const uint64_t perChannel = samples / 2;
  uint64_t sample = 0;
  for (; perChannel - sample > 65535; sample += 65535) frames.push_back(SilentFixedFlacFrame(sample, 65535));
  const uint64_t last = perChannel - sample;
  frames.push_back(SilentFixedFlacFrame(sample, static_cast<uint32_t>(last)));
  return FlacMusicOf(frames, sample + last);
}

TEST(FlacConstantFrames, LibFlacMayDecodeThirtyTwoSamplesAByteAndALittleMore) {
  // The limit depends on the file's size, which the last frame's block
  // size does not change: find the samples that meet it.
  uint64_t limit = 2 * 65535;
  std::string atLimit;
  for (int round = 0; round < 10 && atLimit.size() != SilentFixedMusic(limit).size(); ++round) {
    atLimit = SilentFixedMusic(limit);
    limit = FLAC_MUSIC_SAMPLES_PER_BYTE * atLimit.size() + FLAC_MUSIC_SAMPLE_ALLOWANCE;
  }
  atLimit = SilentFixedMusic(limit);
  ASSERT_EQ(limit, FLAC_MUSIC_SAMPLES_PER_BYTE * atLimit.size() + FLAC_MUSIC_SAMPLE_ALLOWANCE);
  EXPECT_EQ(CheckFlacFrames(atLimit, false), "");
  const std::string past = SilentFixedMusic(limit + 2);
  ASSERT_EQ(past.size(), atLimit.size());
  EXPECT_EQ(CheckFlacFrames(past, false),
            "libFLAC decodes more than " + std::to_string(limit) + " samples of music in a file of " +
                std::to_string(past.size()) +
                " bytes (frames of many samples in few bytes, other than silence, which no encoder writes): the check "
                "would decode them all when it loads the file");
  // Decoded whole, with no limit, it would pass.
  EXPECT_EQ(CheckFlacMusicDecodingEverySample(past), "");
  // Silence of as many samples costs libFLAC nothing.
  EXPECT_EQ(CheckFlacFrames(Silence(static_cast<int>(limit / 65535), 65535), false), "");
}

// Frames of 16 samples of silence, each after a damaged copy of it that
// claims 65535: libFLAC decodes the copy whole, finds its CRC-16 broken,
// and searches on to the frame, which follows the one before it.
std::string SilenceAfterDamagedCopies(int count) {
  std::vector<std::string> frames;
  for (int i = 0; i < count; ++i) {
    frames.push_back(Damaged(ConstantFlacFrame(16 * i, 65535)));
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
    if (count * perPair <= FLAC_MUSIC_SAMPLES_PER_BYTE * file.size() + FLAC_MUSIC_SAMPLE_ALLOWANCE) last = count;
  }
  ASSERT_GT(last, 1);
  const std::string atLimit = SilenceAfterDamagedCopies(last);
  EXPECT_EQ(CheckFlacFrames(atLimit, false), "");
  const std::string past = SilenceAfterDamagedCopies(last + 1);
  EXPECT_EQ(CheckFlacFrames(past, false).rfind("libFLAC decodes more than ", 0), 0u) << CheckFlacFrames(past, false);
  // libFLAC plays it, the copies dropped.
  EXPECT_EQ(CheckFlacMusicDecodingEverySample(past), "");
}

}  // namespace
}  // namespace testing
}  // namespace vorn
