#include "vorn/tasks/task_sdlmixer/wavheader.h"

#include <istream>
#include <sstream>

namespace vorn {

namespace {

uint32_t ReadLE(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// A chunk id as it can stand in a log line.
std::string ChunkName(const unsigned char* id) {
  std::string name;
  for (int i = 0; i < 4; ++i) name += (id[i] >= 0x20 && id[i] < 0x7f) ? static_cast<char>(id[i]) : '?';
  return "\"" + name + "\"";
}

bool Read(std::istream& in, unsigned char* bytes, std::streamsize count) {
  in.read(reinterpret_cast<char*>(bytes), count);
  return in.gcount() == count;
}

template <class T>
std::string Text(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string CheckFormat(const unsigned char* fmt, int deviceRate, CWavFormat* format) {
  const uint32_t code = ReadLE(fmt, 2);
  const uint32_t channels = ReadLE(fmt + 2, 2);
  const uint32_t rate = ReadLE(fmt + 4, 4);
  const uint32_t blockAlign = ReadLE(fmt + 12, 2);
  const uint32_t bits = ReadLE(fmt + 14, 2);
  if (code != 1) return "format " + Text(code) + ", only PCM (1) is played";
  if (channels < 1 || channels > static_cast<uint32_t>(WAV_MAX_CHANNELS)) {
    return Text(channels) + " channels, 1 to " + Text(WAV_MAX_CHANNELS) + " are played";
  }
  if (bits != 8 && bits != 16) return Text(bits) + " bits per sample, 8 or 16 are played";
  if (blockAlign != channels * bits / 8) {
    return "block align " + Text(blockAlign) + ", " + Text(channels) + " channels of " + Text(bits) +
           " bits need " + Text(channels * bits / 8);
  }
  if (rate == 0) return "sample rate 0 Hz";
  if (deviceRate > 0) {
    const uint64_t file = rate;
    const uint64_t device = static_cast<uint64_t>(deviceRate);
    if (file * WAV_MAX_RATE_RATIO < device || file > device * WAV_MAX_RATE_RATIO) {
      return "sample rate " + Text(rate) + " Hz is more than " + Text(WAV_MAX_RATE_RATIO) +
             " times from the device's " + Text(deviceRate) + " Hz";
    }
  }
  if (format != nullptr) {
    format->channels = static_cast<int>(channels);
    format->rate = rate;
    format->bits = static_cast<int>(bits);
  }
  return "";
}

}  // namespace

bool LooksLikeWav(const std::string& firstBytes) {
  const std::string start = firstBytes.substr(0, 4);
  return start == "RIFF" || start == "WAVE";
}

std::string CheckWavHeader(std::istream& in, int deviceRate, CWavFormat* format) {
  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (end < 0 || !in) return "the file's size cannot be told";
  const uint64_t size = static_cast<uint64_t>(end);

  unsigned char riff[12];
  if (!Read(in, riff, 12) || std::string(reinterpret_cast<const char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<const char*>(riff) + 8, 4) != "WAVE") {
    return "not a RIFF WAVE file";
  }
  bool haveFormat = false;
  for (uint64_t at = 12;;) {
    unsigned char header[8];
    if (size - at < 8 || !Read(in, header, 8)) return haveFormat ? "no data chunk" : "no fmt chunk";
    const std::string id(reinterpret_cast<const char*>(header), 4);
    const uint32_t length = ReadLE(header + 4, 4);
    if (length > size - at - 8) {
      return "chunk " + ChunkName(header) + " of " + Text(length) + " bytes runs past the end of the file (" +
             Text(size - at - 8) + " bytes left)";
    }
    if (id == "data") {
      if (!haveFormat) return "data chunk before the fmt chunk";
      if (format != nullptr) format->dataSize = length;
      return "";
    }
    if (length % 2 != 0) {
      return "odd-sized chunk " + ChunkName(header) + " (" + Text(length) + " bytes) before the data";
    }
    if (id == "fmt " && !haveFormat) {
      if (length < 16) return "fmt chunk of " + Text(length) + " bytes, 16 needed";
      unsigned char fmt[16];
      if (!Read(in, fmt, 16)) return "no fmt chunk";
      const std::string refused = CheckFormat(fmt, deviceRate, format);
      if (!refused.empty()) return refused;
      haveFormat = true;
    }
    at += 8 + static_cast<uint64_t>(length);
    in.seekg(static_cast<std::streamoff>(at), std::ios::beg);
  }
}

}  // namespace vorn
