#include "vorn/tasks/task_sdlmixer/vocheader.h"

#include <cstdint>

#include "vorn/tasks/task_sdlmixer/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundchunks.h"

namespace vorn {

namespace {

const char SIGNATURE[] = "Creative Voice File\x1a";
const size_t SIGNATURE_SIZE = 20;
const size_t HEADER_SIZE = 26;
const size_t BLOCK_HEADER = 4;
// What the loader refuses, but only after it has taken memory it keeps.
const char DIFFERING[] = "blocks of differing rates";
const char NOT_PCM[] = "a codec other than 8-bit PCM";

enum : unsigned char {
  BLOCK_END = 0,
  BLOCK_SOUND = 1,
  BLOCK_CONTINUATION = 2,
  BLOCK_SILENCE = 3,
  BLOCK_MARKER = 4,
  BLOCK_EXTENDED = 8,
  BLOCK_NEW_SOUND = 9,
};

// What the loader knows while it reads.
struct CVocState {
  int64_t rate = -1;         // the rate code, time constant or rate last read
  bool extended = false;     // an extended block waits for its sound block
  int64_t channels = 0;      // the channels of the audio spec it fills in
  int64_t blockChannels = -1;  // the sound blocks' channels; -1: never read
  bool sound = false;        // a sound block has been read
};

// The loader takes a new rate or gives up (the codes differ), as it does.
bool TakeRate(CVocState& state, int64_t rate) {
  if (state.rate != -1 && rate != state.rate) return false;
  state.rate = rate;
  return true;
}

std::string CheckSpecRate(int64_t rate, int deviceRate) {
  return CheckRate(rate < 0 ? 0 : static_cast<uint64_t>(rate), deviceRate);
}

// After the first sound block the audio spec takes the blocks' channels.
std::string FirstSound(CVocState& state) {
  if (state.sound) return "";
  state.sound = true;
  if (state.channels != 0) return "";
  if (state.blockChannels < 0) return "silence or a continuation before the first sound data: no channels to take";
  state.channels = state.blockChannels;
  return CheckChannels(static_cast<uint64_t>(state.channels));
}

std::string BlockPastEnd(unsigned type, uint64_t length, uint64_t left) {
  return "block of type " + NumberText(type) + " of " + NumberText(length) +
         " bytes runs past the end of the file (" + NumberText(left) + " bytes left)";
}

std::string ShortBlock(unsigned type, uint64_t length, uint64_t needed) {
  return "block of type " + NumberText(type) + " of " + NumberText(length) + " bytes, " + NumberText(needed) +
         " needed";
}

}  // namespace

std::string CheckVocHeader(const std::string& bytes, int deviceRate) {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < HEADER_SIZE || bytes.compare(0, SIGNATURE_SIZE, std::string(SIGNATURE, SIGNATURE_SIZE)) != 0) {
    return "not a Creative Voice File header";
  }
  CVocState state;
  std::string refused;
  for (size_t at = static_cast<size_t>(ReadLE(data + SIGNATURE_SIZE, 2)); at < size;) {
    const unsigned type = data[at];
    if (type == BLOCK_END || size - at < BLOCK_HEADER) break;
    const uint64_t length = ReadLE(data + at + 1, 3);
    const unsigned char* body = data + at + BLOCK_HEADER;
    const uint64_t left = size - at - BLOCK_HEADER;
    if (length > left) return BlockPastEnd(type, length, left);
    uint64_t read = length;
    switch (type) {
      case BLOCK_SOUND:
        if (length < 2) return ShortBlock(type, length, 2);
        if (!state.extended) {
          if (body[0] == 0) return "sound data of rate code 0";
          if (!TakeRate(state, body[0])) return DIFFERING;
          // The loader keeps the rate in 16 bits.
          refused = CheckSpecRate((1000000 / (256 - body[0])) & 0xffff, deviceRate);
          state.blockChannels = 1;
        }
        if (body[1] != 0) return NOT_PCM;
        state.extended = false;
        if (refused.empty()) refused = FirstSound(state);
        break;
      case BLOCK_NEW_SOUND:
        if (length < 12) return ShortBlock(type, length, 12);
        if (ReadLE(body, 4) != 0 && !TakeRate(state, static_cast<int64_t>(ReadLE(body, 4)))) return DIFFERING;
        refused = CheckRate(ReadLE(body, 4), deviceRate);
        if (refused.empty() && body[4] != 8 && body[4] != 16) refused = NumberText(int(body[4])) + " bits per sample, 8 or 16 are played";
        state.blockChannels = body[5];
        if (refused.empty()) refused = FirstSound(state);
        break;
      case BLOCK_CONTINUATION:
        refused = FirstSound(state);
        break;
      case BLOCK_SILENCE:
        if (length < 3) return ShortBlock(type, length, 3);
        if (body[2] == 0) return "silence of rate code 0";
        if (state.rate == -1) state.rate = body[2];
        read = 3;
        refused = FirstSound(state);
        break;
      case BLOCK_EXTENDED:
        if (length < 4) return ShortBlock(type, length, 4);
        if (ReadLE(body, 2) == 0) return "an extended block of time constant 0";
        if (!TakeRate(state, static_cast<int64_t>(ReadLE(body, 2)))) return DIFFERING;
        if (body[2] != 0) return NOT_PCM;
        if (body[3] != 0) state.channels = 2;
        if (state.channels == 0) return "a mono extended block before any stereo one: no channels to divide by";
        refused = CheckSpecRate(256000000 / (65536 - state.rate) / state.channels, deviceRate);
        if (refused.empty()) refused = CheckChannels(static_cast<uint64_t>(state.channels));
        state.extended = true;
        read = 4;
        break;
      case BLOCK_MARKER:
        read = length + 2;
        break;
      default:
        break;
    }
    if (!refused.empty()) return refused;
    at += BLOCK_HEADER + static_cast<size_t>(read);
  }
  // Extended blocks alone still give the loader a spec, with no sound.
  if (!state.sound && state.rate != -1) return "no sound data after the extended block";
  return "";
}

}  // namespace vorn
