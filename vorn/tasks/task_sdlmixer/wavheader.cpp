/*
 * Walks a RIFF WAVE stream from its start, chunk header by chunk header, seeking past each chunk
 * by its own length until the first "data" chunk. The first "fmt " chunk on the way has its
 * leading 16 bytes checked by CheckFormat, which also fills the caller's CWavFormat. The stream
 * size is taken up front so that every chunk length can be compared with the bytes left. The first
 * reason found is returned; "" comes only at a data chunk that follows an accepted fmt chunk.
 */
#include "vorn/tasks/task_sdlmixer/wavheader.h"

#include <istream>

#include "vorn/tasks/task_sdlmixer/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundchunks.h"

namespace vorn {

namespace {

// Reads the fmt fields at fixed offsets: code 0, channels 2, rate 4, block align 12, bits 14;
// bytes 8 to 11 are not read. Channels are checked before the PCM block-align product, so that
// product only ever uses a count CheckChannels accepted.
std::string CheckFormat(const unsigned char* fmt, int deviceRate, CWavFormat* format) {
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
    // For example, 2 channels of 16 bits need a block align of 4.
    if (blockAlign != channels * bits / 8) {
      return "block align " + NumberText(blockAlign) + ", " + NumberText(channels) + " channels of " +
             NumberText(bits) + " bits need " + NumberText(channels * bits / 8);
    }
  } else if (blockAlign == 0) {
    return "block align 0, an ADPCM block needs at least one byte";
  }
  const std::string rateRefused = CheckRate(rate, deviceRate);
  if (!rateRefused.empty()) return rateRefused;
  // The format is written only once every check has passed; dataSize is set later by the caller.
  if (format != nullptr) {
    format->code = code;
    format->channels = static_cast<int>(channels);
    format->rate = rate;
    format->bits = static_cast<int>(bits);
  }
  return "";
}

}  // namespace

bool LooksLikeWav(const std::string& firstBytes) {
  // A string shorter than 4 bytes stays whole and matches neither id, so an empty one gives false.
  const std::string start = firstBytes.substr(0, 4);
  return start == "RIFF" || start == "WAVE";
}

std::string CheckWavHeader(std::istream& in, int deviceRate, CWavFormat* format) {
  uint64_t size = 0;
  if (!StreamSize(in, size)) return "the file's size cannot be told";

  unsigned char riff[12];
  // Bytes 4 to 7, the RIFF size, are skipped.
  if (!ReadBytes(in, riff, 12) || ChunkId(riff) != "RIFF" || ChunkId(riff + 8) != "WAVE") {
    return "not a RIFF WAVE file";
  }
  bool haveFormat = false;
  // at is the file offset of the next chunk header. It never passes size, because each length is
  // checked against the bytes left, so the unsigned subtractions below cannot wrap.
  for (uint64_t at = 12;;) {
    unsigned char header[8];
    if (size - at < 8 || !ReadBytes(in, header, 8)) return haveFormat ? "no data chunk" : "no fmt chunk";
    const std::string id = ChunkId(header);
    const uint64_t length = ReadLE(header + 4, 4);
    // For example, at 12 in a 44-byte file leaves 24 bytes, so a chunk claiming 30 is refused.
    if (length > size - at - 8) return ChunkPastEnd(header, length, size - at - 8);
    if (id == "data") {
      if (!haveFormat) return "data chunk before the fmt chunk";
      if (format != nullptr) format->dataSize = static_cast<uint32_t>(length);
      return "";
    }
    // Only chunks before the data are held to even sizes; the data chunk has already returned.
    if (length % 2 != 0) {
      return "odd-sized chunk " + ChunkName(header) + " (" + NumberText(length) + " bytes) before the data";
    }
    // A second fmt chunk is stepped over like any other chunk.
    if (id == "fmt " && !haveFormat) {
      if (length < 16) return "fmt chunk of " + NumberText(length) + " bytes, 16 needed";
      unsigned char fmt[16];
      if (!ReadBytes(in, fmt, 16)) return "no fmt chunk";
      const std::string refused = CheckFormat(fmt, deviceRate, format);
      if (!refused.empty()) return refused;
      haveFormat = true;
    }
    at += 8 + length;
    // The seek is absolute because the fmt chunk may have been read only in part, and other chunks
    // not at all.
    in.seekg(static_cast<std::streamoff>(at), std::ios::beg);
  }
}

}  // namespace vorn
