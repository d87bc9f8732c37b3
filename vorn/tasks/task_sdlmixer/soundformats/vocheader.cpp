#include "vorn/tasks/task_sdlmixer/soundformats/vocheader.h"

#include <cstdint>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const char SIGNATURE[] = "Creative Voice File\x1a";
const size_t SIGNATURE_SIZE = 20;
const size_t HEADER_SIZE = 26;
const size_t BLOCK_HEADER = 4;
// The loader keeps its rate in 32 bits and starts it at -1.
const uint32_t NO_RATE = 0xffffffffu;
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
  uint32_t rate = NO_RATE;     // the rate code, time constant or rate last read
  bool extended = false;       // an extended block waits for its sound block
  int64_t channels = 0;        // the channels of the sound format it fills in
  int64_t blockChannels = 0;   // the sound data blocks' channels
  bool word = false;           // the sound blocks' samples are 16-bit
  bool sound = false;          // a sound block has been read
  uint16_t format = SOUND_U8;  // the sound format's, from the first sound block
  uint64_t loaderRate = 0;       // the sound format's rate
  // The loader's reading loop: the bytes of every sound block it reads,
  // whether the last one was empty, and whether it still reads.
  uint64_t bytes = 0;
  bool empty = false;
  bool reading = true;
};

// The loader takes a new rate or gives up (the codes differ), as it does.
bool TakeRate(CVocState& state, uint32_t rate) {
  if (state.rate != NO_RATE && rate != state.rate) return false;
  state.rate = rate;
  return true;
}

// After the first sound block the sound format takes the blocks' channels
// and sample size, which only sound data (1, 9) gives.
std::string FirstSound(CVocState& state, unsigned type) {
  if (state.sound) return "";
  state.sound = true;
  if (type != BLOCK_SOUND && type != BLOCK_NEW_SOUND) {
    return std::string("silence or a continuation before the first sound data: no ") +
           (state.channels == 0 ? "channels" : "sample size") + " to take";
  }
  state.format = state.word ? SOUND_S16LSB : SOUND_U8;
  if (state.channels != 0) return "";
  state.channels = state.blockChannels;
  return CheckChannels(static_cast<uint64_t>(state.channels));
}

// A sound block of `samples` bytes handed to the loader's reading loop. A
// block of none leaves its write position at the end of the buffer: the
// next block with samples goes past it, a second empty one ends the loop.
// So does a 16-bit block of one byte (it reads as no samples).
std::string Read(CVocState& state, unsigned type, uint64_t samples, bool silence) {
  const std::string refused = type == BLOCK_END ? "" : FirstSound(state, type);
  if (!refused.empty() || !state.reading) return refused;
  if (state.empty) {
    state.reading = false;
    if (samples == 0) return "";
    return "an empty sound block before one of type " + NumberText(type) + " of " + NumberText(samples) +
           " bytes, which SDL_mixer writes past its buffer";
  }
  state.bytes += samples;
  state.empty = samples == 0;
  if (!silence && state.word && samples == 1) state.reading = false;
  return "";
}

// The loader gives up on a block. After an empty one it reads the block
// within its reading loop, which then ends: the file loads with what was
// read, at the rate the block gave on the way (`taken`: why that rate
// cannot be played, "" when it can). Otherwise the load fails, keeping the
// memory it had taken.
std::string GivesUp(CVocState& state, const std::string& reason, const std::string& taken = "") {
  if (!state.empty) return reason;
  state.reading = false;
  return taken;
}

// What the loader makes of a sound block's rate, which it reads first: it
// gives up on it (`givesUp` says why), or takes it (`refused` says why the
// converter cannot have it, "" when it can).
struct CRateField {
  std::string givesUp;
  std::string refused;
};

// Sound data's rate code (1), unless an extended block gave the rate.
CRateField SoundRate(CVocState& state, unsigned char code, int deviceRate) {
  if (state.extended) return {};
  if (code == 0) return {"sound data of rate code 0", ""};
  if (!TakeRate(state, code)) return {DIFFERING, ""};
  // The loader keeps the rate in 16 bits.
  state.loaderRate = (1000000 / (256 - code)) & 0xffff;
  state.blockChannels = 1;
  return {"", CheckRate(state.loaderRate, deviceRate)};
}

// New-format sound data's 32-bit rate (9), taken whatever follows it.
CRateField NewSoundRate(CVocState& state, uint32_t rate, int deviceRate) {
  if (rate == 0) return {"sample rate 0 Hz", ""};
  if (!TakeRate(state, rate)) return {DIFFERING, ""};
  state.loaderRate = rate;
  return {"", CheckRate(rate, deviceRate)};
}

std::string BlockPastEnd(unsigned type, uint64_t length, uint64_t read, uint64_t left) {
  const std::string readAs = read == length ? "" : ", read as " + NumberText(read) + ",";
  return "block of type " + NumberText(type) + " of " + NumberText(length) + " bytes" + readAs +
         " runs past the end of the file (" + NumberText(left) + " bytes left)";
}

std::string ShortBlock(unsigned type, uint64_t length, uint64_t needed) {
  return "block of type " + NumberText(type) + " of " + NumberText(length) + " bytes, " + NumberText(needed) +
         " needed";
}

// A sound data block (1) of `length` bytes.
std::string SoundBlock(CVocState& state, const unsigned char* body, uint64_t length, int deviceRate) {
  if (length < 2) return ShortBlock(BLOCK_SOUND, length, 2);
  const CRateField rate = SoundRate(state, body[0], deviceRate);
  if (!rate.givesUp.empty()) return GivesUp(state, rate.givesUp);
  if (body[1] != 0) return GivesUp(state, NOT_PCM, rate.refused);
  state.extended = false;
  state.word = false;
  return rate.refused.empty() ? Read(state, BLOCK_SOUND, length - 2, false) : rate.refused;
}

// New-format sound data (9): a 32-bit rate, bits and channels.
std::string NewSoundBlock(CVocState& state, const unsigned char* body, uint64_t length, int deviceRate) {
  if (length < 12) return ShortBlock(BLOCK_NEW_SOUND, length, 12);
  const CRateField rate = NewSoundRate(state, static_cast<uint32_t>(ReadLE(body, 4)), deviceRate);
  if (!rate.givesUp.empty()) return GivesUp(state, rate.givesUp);
  if (body[4] != 8 && body[4] != 16) {
    return GivesUp(state, NumberText(int(body[4])) + " bits per sample, 8 or 16 are played", rate.refused);
  }
  state.word = body[4] == 16;
  state.blockChannels = body[5];
  return rate.refused.empty() ? Read(state, BLOCK_NEW_SOUND, length - 12, false) : rate.refused;
}

// A block the end of the file cuts short within the bytes the loader reads
// before its samples: it reads what is there, a sound block's rate among
// them, then gives up.
std::string CutShort(CVocState& state, unsigned type, const unsigned char* body, uint64_t left,
                     const std::string& pastEnd, int deviceRate) {
  CRateField rate;
  if (type == BLOCK_SOUND && left >= 1) rate = SoundRate(state, body[0], deviceRate);
  if (type == BLOCK_NEW_SOUND && left >= 4) {
    rate = NewSoundRate(state, static_cast<uint32_t>(ReadLE(body, 4)), deviceRate);
  }
  return GivesUp(state, rate.givesUp.empty() ? pastEnd : rate.givesUp, rate.givesUp.empty() ? rate.refused : "");
}

// Silence (3): a period and a rate code. Against another rate kept the
// loader scales the period by (256 - code) / (256 - rate), in unsigned
// 32-bit arithmetic: a rate above 256 scales it to 0, 256 divides by 0.
std::string SilenceBlock(CVocState& state, const unsigned char* body) {
  const uint32_t code = body[2];
  uint32_t period = static_cast<uint32_t>(ReadLE(body, 2));
  if (code == 0) return GivesUp(state, "silence of rate code 0");
  if (state.rate == NO_RATE) {
    state.rate = code;
  } else if (code != state.rate) {
    if (state.rate == 256) return "silence after a rate or time constant of 256: SDL_mixer divides by 256 minus it";
    period = (period * (256 - code) / static_cast<uint32_t>(256 - state.rate)) & 0xffff;
  }
  return Read(state, BLOCK_SILENCE, period, true);
}

// An extended block (8): a time constant, a codec and a stereo flag.
std::string ExtendedBlock(CVocState& state, const unsigned char* body, int deviceRate) {
  const uint32_t constant = static_cast<uint32_t>(ReadLE(body, 2));
  if (constant == 0) return GivesUp(state, "an extended block of time constant 0");
  if (!TakeRate(state, constant)) return GivesUp(state, DIFFERING);
  if (body[2] != 0) return GivesUp(state, NOT_PCM);
  if (body[3] != 0) state.channels = 2;
  if (state.channels == 0) return "a mono extended block before any stereo one: no channels to divide by";
  state.loaderRate = 256000000 / (65536 - state.rate) / static_cast<uint64_t>(state.channels);
  std::string refused = CheckRate(state.loaderRate, deviceRate);
  if (refused.empty()) refused = CheckChannels(static_cast<uint64_t>(state.channels));
  state.extended = true;
  return refused;
}

// The bytes the loader reads of a block of this type and length before
// its samples: silence and extended blocks are that many whatever their
// length says, markers 2 more than it.
uint64_t FixedBytes(unsigned type, uint64_t length) {
  switch (type) {
    case BLOCK_SOUND:
      return length < 2 ? length : 2;
    case BLOCK_NEW_SOUND:
      return length < 12 ? length : 12;
    case BLOCK_CONTINUATION:
      return 0;
    case BLOCK_SILENCE:
      return 3;
    case BLOCK_EXTENDED:
      return 4;
    case BLOCK_MARKER:
      return length + 2;
    default:
      return length;
  }
}

}  // namespace

std::string CheckVocHeader(const std::string& bytes, int deviceRate) {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < HEADER_SIZE || bytes.compare(0, SIGNATURE_SIZE, std::string(SIGNATURE, SIGNATURE_SIZE)) != 0) {
    return "not a Creative Voice File header";
  }
  const size_t offset = static_cast<size_t>(ReadLE(data + SIGNATURE_SIZE, 2));
  // The loader gives up there without saying why.
  if (offset > size) {
    return "data offset " + NumberText(offset) + " lies past the end of the file (" + NumberText(size) + " bytes)";
  }
  CVocState state;
  // The walk ends where the loader stops reading: what follows is never
  // read.
  for (size_t at = offset; at < size && state.reading;) {
    const unsigned type = data[at];
    if (type == BLOCK_END) {
      // Once sound has been read, the loader takes the terminator's one
      // byte for an empty sound block and reads on.
      if (!state.sound) break;
      const std::string refused = Read(state, BLOCK_END, 0, false);
      if (!refused.empty()) return refused;
      ++at;
      continue;
    }
    if (size - at < BLOCK_HEADER) break;
    const uint64_t length = ReadLE(data + at + 1, 3);
    const unsigned char* body = data + at + BLOCK_HEADER;
    const uint64_t left = size - at - BLOCK_HEADER;
    // The loader reads the fixed bytes first, then the samples (sound
    // data and continuations): those of silence and extended blocks
    // are all it reads.
    const uint64_t fixed = FixedBytes(type, length);
    const bool samples = type == BLOCK_SOUND || type == BLOCK_NEW_SOUND || type == BLOCK_CONTINUATION;
    const uint64_t read = samples ? length : fixed;
    if (fixed > left) {
      const std::string refused = CutShort(state, type, body, left, BlockPastEnd(type, length, read, left), deviceRate);
      if (!refused.empty()) return refused;
      break;
    }
    if (read > left) return BlockPastEnd(type, length, read, left);
    std::string refused;
    switch (type) {
      case BLOCK_SOUND:
        refused = SoundBlock(state, body, length, deviceRate);
        break;
      case BLOCK_NEW_SOUND:
        refused = NewSoundBlock(state, body, length, deviceRate);
        break;
      case BLOCK_CONTINUATION:
        refused = Read(state, BLOCK_CONTINUATION, length, false);
        break;
      case BLOCK_SILENCE:
        refused = SilenceBlock(state, body);
        break;
      case BLOCK_EXTENDED:
        refused = ExtendedBlock(state, body, deviceRate);
        break;
      default:
        break;
    }
    if (!refused.empty()) return refused;
    at += BLOCK_HEADER + static_cast<size_t>(read);
  }
  // Extended blocks alone still give the loader a sound format, with no sound.
  if (!state.sound && state.rate != NO_RATE) return "no sound data after the extended block";
  if (!state.sound) return "";
  // The loader cuts the buffer by a mask of the frame's size less one
  // (whole frames when that is a power of 2), and the converter takes it
  // in whole frames.
  const uint64_t frameBytes = static_cast<uint64_t>((state.format & 0xff) / 8 * state.channels);
  const uint64_t kept = state.bytes & ~(frameBytes - 1);
  const std::string refused = CheckDecodedSize((kept + frameBytes - 1) / frameBytes, state.format,
                                               static_cast<uint64_t>(state.channels), state.loaderRate);
  return refused.empty() ? "" : "blocks with silence included: " + refused;
}

}  // namespace vorn
