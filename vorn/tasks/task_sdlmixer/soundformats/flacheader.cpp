#include "vorn/tasks/task_sdlmixer/soundformats/flacheader.h"

#include <cstdint>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const size_t ID3_HEADER = 10;
const size_t BLOCK_HEADER = 4;
const size_t STREAMINFO_SIZE = 34;
const unsigned STREAMINFO = 0;

// Why SDL_mixer's music player must not get a file its write callback
// refuses: it then plays nothing, and spins for ever in the audio thread
// when the music is started again, as the player does when music ends.
const char MUSIC_HANGS[] = ": SDL_mixer's music player plays nothing of it and hangs when it starts it again";

// The rate, channels, bits and total of a STREAMINFO block of 34 bytes:
// both loaders decode 16-bit stereo only, and need a total.
std::string CheckStreamInfo(const unsigned char* info, int deviceRate, bool effect) {
  const uint64_t rate = (ReadBE(info + 10, 3) >> 4) & 0xfffff;
  const uint64_t channels = ((info[12] >> 1) & 7) + 1;
  const uint64_t bits = (((info[12] & 1) << 4) | (info[13] >> 4)) + 1;
  const uint64_t total = ReadBE(info + 13, 5) & 0xfffffffffULL;
  std::string refused = CheckChannels(channels);
  if (refused.empty()) refused = CheckRate(rate, deviceRate);
  if (!refused.empty()) return refused;
  if (channels != 2 || bits != 16) {
    const std::string layout = NumberText(channels) + " channels of " + NumberText(bits) + " bits";
    return layout + (effect ? ", effects are played as 16-bit stereo" : ", not 16-bit stereo" + std::string(MUSIC_HANGS));
  }
  if (total == 0) {
    return std::string("STREAMINFO gives no total of samples") +
           (effect ? ", and effects are decoded whole" : MUSIC_HANGS);
  }
  return "";
}

// The metadata blocks from `at` on, up to the last.
std::string CheckBlocks(const unsigned char* data, size_t size, size_t at, int deviceRate, bool effect) {
  bool streamInfo = false;
  for (bool last = false; !last;) {
    if (size - at < BLOCK_HEADER) return "the metadata ends before its last block";
    last = (data[at] & 0x80) != 0;
    const unsigned type = data[at] & 0x7f;
    const uint64_t length = ReadBE(data + at + 1, 3);
    const uint64_t left = size - at - BLOCK_HEADER;
    if (length > left) {
      return "metadata block of " + NumberText(length) + " bytes runs past the end of the file (" + NumberText(left) +
             " bytes left)";
    }
    if (type == STREAMINFO) {
      if (length < STREAMINFO_SIZE) {
        return "STREAMINFO block of " + NumberText(length) + " bytes, " + NumberText(STREAMINFO_SIZE) + " needed";
      }
      const std::string refused = CheckStreamInfo(data + at + BLOCK_HEADER, deviceRate, effect);
      if (!refused.empty()) return refused;
      streamInfo = true;
    }
    at += BLOCK_HEADER + static_cast<size_t>(length);
  }
  return streamInfo ? "" : "no STREAMINFO block";
}

}  // namespace

std::string CheckFlacHeader(const std::string& bytes, int deviceRate, bool skipId3) {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  size_t start = 0;
  if (skipId3 && bytes.compare(0, 3, "ID3") == 0) {
    if (size < ID3_HEADER) return "an ID3 tag cut short";
    // Seven bits of each byte of the size.
    uint64_t tag = 0;
    for (int i = 6; i < 10; ++i) tag = (tag << 7) | (data[i] & 0x7f);
    if (tag > size - ID3_HEADER) return "an ID3 tag of " + NumberText(tag) + " bytes runs past the end of the file";
    start = ID3_HEADER + static_cast<size_t>(tag);
  }
  if (bytes.compare(start, 4, "fLaC") != 0) {
    return std::string("no \"fLaC\" at the start") + (start > 0 ? " after its ID3 tag" : "");
  }
  // libFLAC reads metadata at the start only: a second "fLaC" further on is
  // bytes among the frames, and the frame walk judges whatever they decode to.
  const std::string refused = CheckBlocks(data, size, start + 4, deviceRate, !skipId3);
  if (!refused.empty()) return refused;
  return CheckFlacFrames(bytes, !skipId3);
}

}  // namespace vorn
