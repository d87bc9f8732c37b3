#ifndef TESTS_AUDIO_SOUNDFORMATS_FLACCONSTANTFILES_H
#define TESTS_AUDIO_SOUNDFORMATS_FLACCONSTANTFILES_H

// FLAC music written bit by bit: frames of CONSTANT subframes (silence, or
// one value a channel), FIXED subframes whose residual is partitions of no
// bits, and the STREAMINFO of 16-bit stereo at 44.1 kHz before them.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/audio/soundformats/codecfiles.h"

namespace vorn {
namespace testing {

// Bits appended high bit first.
class CFlacBitWriter {
 public:
  void Put(int count, uint64_t value) {
    for (int i = count - 1; i >= 0; --i) {
      if (myBits % 8 == 0) myBytes += '\0';
      if ((value >> i) & 1) myBytes.back() = static_cast<char>(myBytes.back() | (0x80 >> (myBits % 8)));
      ++myBits;
    }
  }
  // Zero bits to the next byte.
  void Pad() {
    while (myBits % 8 != 0) Put(1, 0);
  }
  const std::string& Bytes() const { return myBytes; }

 private:
  std::string myBytes;
  uint64_t myBits = 0;
};

// The channel codes of a frame header's fourth byte (its high four bits).
enum : unsigned { FLAC_STEREO = 1, FLAC_LEFT_SIDE = 8, FLAC_RIGHT_SIDE = 9, FLAC_MID_SIDE = 10, FLAC_MONO = 0 };

// A subframe of a frame in the making.
struct CFlacSubframe {
  // CONSTANT with `value` and `wasted` bits; or, when `silentFixed`, FIXED
  // of order 0 whose one partition is escaped with no bits.
  int64_t value = 0;
  unsigned wasted = 0;
  bool silentFixed = false;
};

// How a frame header codes its block size, rate and number. Block size
// codes 6 and 7 put the size - 1 after the number in 8 or 16 bits; rate
// codes 12 to 14 put `rateField` after that in 8, 16 or 16 bits. The
// number is `number`'s bytes as they stand, or "" for the sample number
// coded as libFLAC's encoder codes it.
// A frame number (STREAMINFO's blocks all of one size) instead of a
// sample number: the variable blocking bit clear.
struct CFlacHeaderCodes {
  unsigned blockCode = 7;
  unsigned rateCode = 0;
  uint32_t rateField = 0;
  std::string number;
  bool frameNumber = false;
};

// A frame numbered by its first sample (the variable blocking bit set),
// 16 bits, the given channel code and header codes (by default its block
// size - 1 in 16 bits after the number and STREAMINFO's rate), then its
// subframes; its CRCs made.
inline std::string FlacFrameOf(uint64_t sample, uint32_t blockSize, unsigned channelCode,
                               const std::vector<CFlacSubframe>& subframes,
                               const CFlacHeaderCodes& codes = CFlacHeaderCodes()) {
  std::string header(codes.frameNumber ? "\xff\xf8" : "\xff\xf9", 2);
  header += static_cast<char>((codes.blockCode << 4) | codes.rateCode);
  header += static_cast<char>((channelCode << 4) | 0x08);
  header += codes.number.empty() ? FlacNumber(sample) : codes.number;
  if (codes.blockCode == 7) header += static_cast<char>(((blockSize - 1) >> 8) & 0xff);
  if (codes.blockCode == 6 || codes.blockCode == 7) header += static_cast<char>((blockSize - 1) & 0xff);
  if (codes.rateCode == 13 || codes.rateCode == 14) header += static_cast<char>((codes.rateField >> 8) & 0xff);
  if (codes.rateCode >= 12 && codes.rateCode <= 14) header += static_cast<char>(codes.rateField & 0xff);
  header += static_cast<char>(FlacCrc(header, 8, 0x07));
  CFlacBitWriter bits;
  for (size_t channel = 0; channel < subframes.size(); ++channel) {
    const CFlacSubframe& sub = subframes[channel];
    const bool side = (channelCode == FLAC_LEFT_SIDE && channel == 1) ||
                      (channelCode == FLAC_RIGHT_SIDE && channel == 0) ||
                      (channelCode == FLAC_MID_SIDE && channel == 1);
    // (More wasted bits than bits leave none for the value.)
    const int valueBits = 16 + (side ? 1 : 0) - static_cast<int>(sub.wasted);
    const int width = valueBits > 0 ? valueBits : 0;
    if (sub.silentFixed) {
      // FIXED, order 0; Rice coding, partition order 0, escape, 0 bits.
      bits.Put(8, 0x10);
      bits.Put(2, 0);
      bits.Put(4, 0);
      bits.Put(4, 15);
      bits.Put(5, 0);
      continue;
    }
    bits.Put(7, 0);
    bits.Put(1, sub.wasted > 0 ? 1 : 0);
    if (sub.wasted > 0) {
      bits.Put(static_cast<int>(sub.wasted) - 1, 0);
      bits.Put(1, 1);
    }
    bits.Put(width, static_cast<uint64_t>(sub.value) & ((uint64_t{1} << width) - 1));
  }
  bits.Pad();
  std::string frame = header + bits.Bytes();
  const unsigned crc = FlacCrc(frame, 16, 0x8005);
  frame += static_cast<char>(crc >> 8);
  frame += static_cast<char>(crc & 0xff);
  return frame;
}

// A frame or sample number coded with its lead byte's second bit clear
// (10xxxxxx for a number of 2 bytes or more), which libFLAC reads as the
// number coded in full: it tests a lead byte's first bits one class after
// another without asking that they be ones.
inline std::string FlacNumberLedBy10(uint64_t number) {
  std::string bytes = FlacNumber(number);
  if (bytes.size() > 1) bytes[0] = static_cast<char>(bytes[0] & ~0x40);
  return bytes;
}

// A stereo frame of one value a channel, coded independently.
inline std::string ConstantFlacFrame(uint64_t sample, uint32_t blockSize, int64_t left = 0, int64_t right = 0) {
  return FlacFrameOf(sample, blockSize, FLAC_STEREO, {{left, 0, false}, {right, 0, false}});
}

// A stereo frame of FIXED subframes whose residual holds no bits.
inline std::string SilentFixedFlacFrame(uint64_t sample, uint32_t blockSize) {
  return FlacFrameOf(sample, blockSize, FLAC_STEREO, {{0, 0, true}, {0, 0, true}});
}

// "fLaC" and a STREAMINFO of 16-bit stereo at 44.1 kHz, blocks of 16 to
// 65535 samples, `total` samples, as the last metadata block.
inline std::string FlacStreamInfo(uint64_t total) {
  CFlacBitWriter info;
  info.Put(16, 16);
  info.Put(16, 65535);
  info.Put(24, 0);
  info.Put(24, 0);
  info.Put(20, 44100);
  info.Put(3, 1);
  info.Put(5, 15);
  info.Put(36, total);
  for (int i = 0; i < 4; ++i) info.Put(32, 0);
  return std::string("fLaC\x80\x00\x00\x22", 8) + info.Bytes();
}

// Music of the frames, their samples the total.
inline std::string FlacMusicOf(const std::vector<std::string>& frames, uint64_t total) {
  std::string out = FlacStreamInfo(total);
  for (const std::string& frame : frames) out += frame;
  return out;
}

// `count` frames of `blockSize` samples made by `make` (sample, block
// size), numbered on from 0.
template <class Make>
std::string FlacMusicOfFrames(int count, uint32_t blockSize, Make make) {
  std::vector<std::string> frames;
  uint64_t sample = 0;
  for (int i = 0; i < count; ++i, sample += blockSize) frames.push_back(make(sample, blockSize));
  return FlacMusicOf(frames, sample);
}

}  // namespace testing
}  // namespace vorn

#endif
