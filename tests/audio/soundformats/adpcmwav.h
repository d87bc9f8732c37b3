#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_ADPCMWAV_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_ADPCMWAV_H

// MS ADPCM and IMA ADPCM WAV files of test tones, encoded here block by
// block as the formats lay them out (mono or stereo, 4 bits a sample).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/audiofixture.h"

namespace vorn {
namespace testing {

const uint32_t MS_ADPCM = 2;
const uint32_t IMA_ADPCM = 0x11;

// The standard MS ADPCM coefficient pairs.
const int16_t theMsCoefficients[7][2] = {{256, 0},  {512, -256}, {0, 0},    {192, 64},
                                         {240, 0},  {460, -208}, {392, -232}};

struct CAdpcmSpec {
  uint32_t code = IMA_ADPCM;
  std::vector<CTone> tones = {{441, 8000}};  // one per channel
  uint32_t rate = 22050;
  uint32_t blockAlign = 0;  // 0: 64 bytes a channel
  int blocks = 8;
};

// Samples per block of the format's layout: MS ADPCM has two whole samples
// in its 7-byte channel header, IMA ADPCM one in its 4-byte header, then
// two samples a byte.
inline uint32_t SamplesPerBlock(uint32_t code, uint32_t blockAlign, uint32_t channels) {
  return code == MS_ADPCM ? (blockAlign - 7 * channels) * 2 / channels + 2
                          : (blockAlign - 4 * channels) * 2 / channels + 1;
}

inline uint32_t BlockAlign(const CAdpcmSpec& spec) {
  return spec.blockAlign != 0 ? spec.blockAlign : 64 * static_cast<uint32_t>(spec.tones.size());
}

// The number of sample frames the file holds.
inline int AdpcmFrames(const CAdpcmSpec& spec) {
  return spec.blocks *
         static_cast<int>(SamplesPerBlock(spec.code, BlockAlign(spec), static_cast<uint32_t>(spec.tones.size())));
}

namespace adpcm {

inline int16_t Clamp16(int value) { return static_cast<int16_t>(std::min(32767, std::max(-32768, value))); }

// One channel's MS ADPCM coder state, with the first coefficient pair.
struct CMsChannel {
  int delta = 256;
  int sample1 = 0;
  int sample2 = 0;

  int Encode(int target) {
    static const int adaptive[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                     768, 614, 512, 409, 307, 230, 230, 230};
    const int predicted = (sample1 * theMsCoefficients[0][0] + sample2 * theMsCoefficients[0][1]) / 256;
    const int difference = target - predicted;
    int step = (difference >= 0 ? difference + delta / 2 : difference - delta / 2) / delta;
    step = std::min(7, std::max(-8, step));
    sample2 = sample1;
    sample1 = Clamp16(predicted + step * delta);
    const int nibble = step & 0x0f;
    delta = std::max(16, delta * adaptive[nibble] / 256);
    return nibble;
  }
};

// One channel's IMA ADPCM coder state.
struct CImaChannel {
  int predicted = 0;
  int index = 40;

  int Encode(int target) {
    static const int steps[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const int indexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
    int step = steps[index];
    int difference = target - predicted;
    int nibble = 0;
    if (difference < 0) nibble = 8, difference = -difference;
    int delta = step >> 3;
    if (difference >= step) nibble |= 4, difference -= step, delta += step;
    if (difference >= step >> 1) nibble |= 2, difference -= step >> 1, delta += step >> 1;
    if (difference >= step >> 2) nibble |= 1, delta += step >> 2;
    predicted = Clamp16(nibble & 8 ? predicted - delta : predicted + delta);
    index = std::min(88, std::max(0, index + indexChange[nibble & 7]));
    return nibble;
  }
};

}  // namespace adpcm

// The file's blocks of sound data.
inline std::string AdpcmBlocks(const CAdpcmSpec& spec) {
  const int channels = static_cast<int>(spec.tones.size());
  const uint32_t align = BlockAlign(spec);
  const int perBlock = static_cast<int>(SamplesPerBlock(spec.code, align, static_cast<uint32_t>(channels)));
  const int rate = static_cast<int>(spec.rate);
  // The coders' step sizes run on from block to block, as each block's
  // header carries them.
  std::vector<adpcm::CMsChannel> ms(channels);
  std::vector<adpcm::CImaChannel> ima(channels);
  std::string out;
  for (int block = 0; block < spec.blocks; ++block) {
    const int first = block * perBlock;
    auto tone = [&](int c, int i) { return ToneSample(spec.tones[c], rate, first + i); };
    std::string bytes;
    if (spec.code == MS_ADPCM) {
      std::vector<adpcm::CMsChannel>& state = ms;
      for (int c = 0; c < channels; ++c) bytes += '\0';  // the first coefficient pair
      for (int c = 0; c < channels; ++c) PutLE(bytes, static_cast<uint16_t>(state[c].delta), 2);
      for (int c = 0; c < channels; ++c) {
        state[c].sample2 = tone(c, 0);
        state[c].sample1 = tone(c, 1);
        PutLE(bytes, static_cast<uint16_t>(state[c].sample1), 2);
      }
      for (int c = 0; c < channels; ++c) PutLE(bytes, static_cast<uint16_t>(state[c].sample2), 2);
      // High nibble first; stereo alternates the channels.
      std::vector<int> nibbles;
      for (int i = 2; i < perBlock; ++i) {
        for (int c = 0; c < channels; ++c) nibbles.push_back(state[c].Encode(tone(c, i)));
      }
      for (size_t n = 0; n < nibbles.size(); n += 2) {
        const int low = n + 1 < nibbles.size() ? nibbles[n + 1] : 0;
        bytes += static_cast<char>((nibbles[n] << 4) | low);
      }
    } else {
      std::vector<adpcm::CImaChannel>& state = ima;
      for (int c = 0; c < channels; ++c) {
        state[c].predicted = tone(c, 0);
        PutLE(bytes, static_cast<uint16_t>(state[c].predicted), 2);
        bytes += static_cast<char>(state[c].index);
        bytes += '\0';  // reserved
      }
      // Groups of eight samples, four bytes a channel, low nibble first.
      for (int i = 1; i < perBlock; i += 8) {
        for (int c = 0; c < channels; ++c) {
          for (int k = 0; k < 8; k += 2) {
            const int low = state[c].Encode(tone(c, i + k));
            const int high = state[c].Encode(tone(c, i + k + 1));
            bytes += static_cast<char>(low | (high << 4));
          }
        }
      }
    }
    bytes.resize(align, '\0');
    out += bytes;
  }
  return out;
}

// The fmt chunk's body: the 16 common bytes, the extension size, samples
// per block and, for MS ADPCM, the coefficient table.
inline std::string AdpcmFormat(const CAdpcmSpec& spec) {
  const uint32_t channels = static_cast<uint32_t>(spec.tones.size());
  const uint32_t align = BlockAlign(spec);
  const uint32_t perBlock = SamplesPerBlock(spec.code, align, channels);
  std::string extension;
  PutLE(extension, perBlock, 2);
  if (spec.code == MS_ADPCM) {
    PutLE(extension, 7, 2);
    for (const auto& pair : theMsCoefficients) {
      PutLE(extension, static_cast<uint16_t>(pair[0]), 2);
      PutLE(extension, static_cast<uint16_t>(pair[1]), 2);
    }
  }
  std::string fmt;
  PutLE(fmt, spec.code, 2);
  PutLE(fmt, channels, 2);
  PutLE(fmt, spec.rate, 4);
  PutLE(fmt, spec.rate * align / perBlock, 4);
  PutLE(fmt, align, 2);
  PutLE(fmt, 4, 2);
  PutLE(fmt, static_cast<uint32_t>(extension.size()), 2);
  return fmt + extension;
}

// Offsets into a file MakeAdpcmWav made, for changing its header.
const size_t FMT_CHANNELS = 22;
const size_t FMT_RATE = 24;
const size_t FMT_BLOCK_ALIGN = 32;
const size_t FMT_BITS = 34;
const size_t FMT_SAMPLES_PER_BLOCK = 38;
const size_t FMT_MS_COEFFICIENT_COUNT = 40;
const size_t FIRST_BLOCK_MS = 78;   // the data of an MS ADPCM file
const size_t FIRST_BLOCK_IMA = 48;  // and of an IMA ADPCM file

// A WAV file made to `spec`; fmtBytes cuts its fmt chunk to that many bytes.
inline std::string MakeAdpcmWav(const CAdpcmSpec& spec, size_t fmtBytes = std::string::npos) {
  const std::string fmt = AdpcmFormat(spec).substr(0, fmtBytes);
  const std::string data = AdpcmBlocks(spec);
  std::string out = "RIFF";
  PutLE(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
  out += "WAVEfmt ";
  PutLE(out, static_cast<uint32_t>(fmt.size()), 4);
  out += fmt + "data";
  PutLE(out, static_cast<uint32_t>(data.size()), 4);
  return out + data;
}

// Writes value into the file's bytes at offset, little-endian.
inline std::string Patched(std::string file, size_t offset, uint32_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) file[offset + b] = static_cast<char>((value >> (8 * b)) & 0xff);
  return file;
}

}  // namespace testing
}  // namespace vorn

#endif
