#include "vorn/tasks/task_sdlmixer/soundformats/wavheader.h"

#include <istream>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

// Bytes of the fmt chunk that the decoders read: the common 16, then for
// ADPCM the extension size, samples per block and, for MS ADPCM, the
// count and table of 7 coefficient pairs.
const uint64_t FMT_COMMON = 16;
const uint64_t FMT_IMA_ADPCM = 20;
const uint64_t FMT_MS_ADPCM = 50;
const uint64_t MS_ADPCM_COEFFICIENTS = 7;

std::string CheckAdpcm(const unsigned char* fmt, uint64_t length, uint32_t code, uint32_t channels,
                       uint32_t blockAlign, uint32_t bits) {
  const bool ms = code == WAV_MS_ADPCM;
  const std::string name = ms ? "MS ADPCM" : "IMA ADPCM";
  if (channels > 2) return NumberText(channels) + " channels, ADPCM is played in 1 or 2";
  if (bits != 4) return NumberText(bits) + " bits per sample, ADPCM has 4";
  const uint64_t needed = ms ? FMT_MS_ADPCM : FMT_IMA_ADPCM;
  if (length < needed) return "fmt chunk of " + NumberText(length) + " bytes, " + name + " needs " + NumberText(needed);
  if (ms && ReadLE(fmt + 20, 2) != MS_ADPCM_COEFFICIENTS) {
    return NumberText(ReadLE(fmt + 20, 2)) + " MS ADPCM coefficients, the decoder takes " +
           NumberText(MS_ADPCM_COEFFICIENTS);
  }
  // A block is a header per channel (MS: 7 bytes holding two samples, IMA:
  // 4 bytes holding one), then two samples a byte; IMA packs them in groups
  // of 4 bytes per channel. The decoders take the header's samples per
  // block as they are, so the two must agree.
  const uint32_t header = (ms ? 7 : 4) * channels;
  if (blockAlign < header || (!ms && blockAlign % header != 0)) {
    return "block align " + NumberText(blockAlign) + ", " + name + " of " + NumberText(channels) + " channels needs " +
           (ms ? "at least " : "a positive multiple of ") + NumberText(header);
  }
  const uint64_t holds = (blockAlign - header) * 2 / channels + (ms ? 2 : 1);
  const uint64_t perBlock = ReadLE(fmt + 18, 2);
  if (perBlock != holds) {
    return "samples per block " + NumberText(perBlock) + ", a block of " + NumberText(blockAlign) + " bytes holds " +
           NumberText(holds);
  }
  return "";
}

std::string CheckFormat(const unsigned char* fmt, uint64_t length, int deviceRate, CWavFormat& format) {
  const uint32_t code = static_cast<uint32_t>(ReadLE(fmt, 2));
  const uint32_t channels = static_cast<uint32_t>(ReadLE(fmt + 2, 2));
  const uint32_t rate = static_cast<uint32_t>(ReadLE(fmt + 4, 4));
  const uint32_t blockAlign = static_cast<uint32_t>(ReadLE(fmt + 12, 2));
  const uint32_t bits = static_cast<uint32_t>(ReadLE(fmt + 14, 2));
  if (code != WAV_PCM && code != WAV_MS_ADPCM && code != WAV_IMA_ADPCM) {
    return "format " + NumberText(code) + ", only PCM (1), MS ADPCM (2) and IMA ADPCM (17) are played";
  }
  const std::string channelsRefused = CheckChannels(channels);
  if (!channelsRefused.empty()) return channelsRefused;
  if (code == WAV_PCM) {
    if (bits != 8 && bits != 16) return NumberText(bits) + " bits per sample, 8 or 16 are played";
    if (blockAlign != channels * bits / 8) {
      return "block align " + NumberText(blockAlign) + ", " + NumberText(channels) + " channels of " +
             NumberText(bits) + " bits need " + NumberText(channels * bits / 8);
    }
  } else {
    const std::string refused = CheckAdpcm(fmt, length, code, channels, blockAlign, bits);
    if (!refused.empty()) return refused;
  }
  const std::string rateRefused = CheckRate(rate, deviceRate);
  if (!rateRefused.empty()) return rateRefused;
  format.code = code;
  format.channels = static_cast<int>(channels);
  format.rate = rate;
  format.bits = static_cast<int>(bits);
  format.blockAlign = blockAlign;
  format.samplesPerBlock = code == WAV_PCM ? 1 : static_cast<uint32_t>(ReadLE(fmt + 18, 2));
  return "";
}

// Every whole block of MS ADPCM data begins with a predictor index per
// channel, into the 7 coefficient pairs. (SDL refuses others, but keeps
// the memory it decoded into.)
std::string CheckPredictors(std::istream& in, uint64_t start, uint64_t length, const CWavFormat& format) {
  for (uint64_t block = 0; block < length / format.blockAlign; ++block) {
    unsigned char predictors[2];
    in.seekg(static_cast<std::streamoff>(start + block * format.blockAlign), std::ios::beg);
    if (!ReadBytes(in, predictors, format.channels)) return "the data cannot be read";
    for (int c = 0; c < format.channels; ++c) {
      if (predictors[c] >= MS_ADPCM_COEFFICIENTS) {
        return "block " + NumberText(block) + " has predictor " + NumberText(int(predictors[c])) +
               ", MS ADPCM has 0 to 6";
      }
    }
  }
  return "";
}

}  // namespace

bool LooksLikeWav(const std::string& firstBytes) {
  const std::string start = firstBytes.substr(0, 4);
  return start == "RIFF" || start == "WAVE";
}

uint64_t WavDecodedFrames(const CWavFormat& format) {
  if (format.blockAlign == 0) return 0;
  // PCM is converted as a whole, a frame cut short too.
  if (format.code == WAV_PCM) return (static_cast<uint64_t>(format.dataSize) + format.blockAlign - 1) / format.blockAlign;
  return static_cast<uint64_t>(format.dataSize / format.blockAlign) * format.samplesPerBlock;
}

std::string CheckWavDecodedSize(const CWavFormat& format) {
  const uint16_t sdlFormat = format.code == WAV_PCM && format.bits == 8 ? SOUND_U8 : SOUND_S16LSB;
  return CheckDecodedSize(WavDecodedFrames(format), sdlFormat, static_cast<uint64_t>(format.channels), format.rate);
}

std::string CheckWavHeader(std::istream& in, int deviceRate, CWavFormat* format) {
  uint64_t size = 0;
  if (!StreamSize(in, size)) return "the file's size cannot be told";

  unsigned char riff[12];
  if (!ReadBytes(in, riff, 12) || ChunkId(riff) != "RIFF" || ChunkId(riff + 8) != "WAVE") {
    return "not a RIFF WAVE file";
  }
  CWavFormat found;
  bool haveFormat = false;
  for (uint64_t at = 12;;) {
    unsigned char header[8];
    if (size - at < 8 || !ReadBytes(in, header, 8)) return haveFormat ? "no data chunk" : "no fmt chunk";
    const std::string id = ChunkId(header);
    const uint64_t length = ReadLE(header + 4, 4);
    if (length > size - at - 8) return ChunkPastEnd(header, length, size - at - 8);
    if (id == "data") {
      if (!haveFormat) return "data chunk before the fmt chunk";
      if (found.code == WAV_MS_ADPCM) {
        const std::string refused = CheckPredictors(in, at + 8, length, found);
        if (!refused.empty()) return refused;
      }
      found.dataSize = static_cast<uint32_t>(length);
      if (format != nullptr) *format = found;
      return "";
    }
    if (!haveFormat && id != "fmt " && id != "fact" && id != "LIST") {
      return "chunk " + ChunkName(header) + " before the fmt chunk: SDL's loaders take only \"fact\" and \"LIST\" there";
    }
    if (length % 2 != 0) {
      return "odd-sized chunk " + ChunkName(header) + " (" + NumberText(length) + " bytes) before the data";
    }
    if (id == "fmt " && !haveFormat) {
      if (length < FMT_COMMON) return "fmt chunk of " + NumberText(length) + " bytes, 16 needed";
      unsigned char fmt[FMT_MS_ADPCM] = {0};
      const uint64_t read = length < FMT_MS_ADPCM ? length : FMT_MS_ADPCM;
      if (!ReadBytes(in, fmt, static_cast<std::streamsize>(read))) return "no fmt chunk";
      const std::string refused = CheckFormat(fmt, length, deviceRate, found);
      if (!refused.empty()) return refused;
      haveFormat = true;
    }
    at += 8 + length;
    in.seekg(static_cast<std::streamoff>(at), std::ios::beg);
  }
}

}  // namespace vorn
