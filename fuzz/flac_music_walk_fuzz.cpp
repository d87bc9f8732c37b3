// FLAC music of frames the input chooses, silent ones among them, then a
// few of its bytes changed: the check's walk, which reads frames of
// CONSTANT subframes itself and lets libFLAC skip them, must come to what
// decoding every sample comes to, unless it refuses the file for what
// libFLAC would decode of it. Frames are kept short (a long one now and
// then), so that the reference decode stays cheap.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/audio/soundformats/flacconstantfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"

namespace {

using vorn::testing::CFlacSubframe;
using vorn::testing::FlacFrameOf;

// The input read a byte at a time, zeros past its end.
class CInput {
 public:
  CInput(const uint8_t* data, size_t size) : myData(data), mySize(size) {}
  unsigned Byte() { return myAt < mySize ? myData[myAt++] : 0; }
  bool Left() const { return myAt < mySize; }

 private:
  const uint8_t* myData;
  size_t mySize;
  size_t myAt = 0;
};

uint32_t BlockSize(unsigned code) {
  if (code == 255) return 65535;
  return code < 8 ? code + 1 : 64 * code;
}

// A value of 16 bits (17 for a side channel), or one out of range.
int64_t Value(CInput& in) {
  const unsigned choice = in.Byte();
  const int64_t edges[] = {0, 1, -1, 32767, -32768, 32768, -32769, 65535, -65536, 16383, 16384};
  if (choice < 11 * 16) return edges[choice % 11];
  return static_cast<int64_t>(static_cast<int16_t>((choice << 8) | in.Byte()));
}

// A frame at `sample`, of the block size it sets.
std::string Frame(CInput& in, uint64_t sample, uint32_t& size) {
  const unsigned kind = in.Byte() % 6;
  size = BlockSize(in.Byte());
  if (kind == 4 && size > 512) size = 512;
  switch (kind) {
    case 0: return vorn::testing::ConstantFlacFrame(sample, size, Value(in), Value(in));
    case 1: {
      const unsigned code = vorn::testing::FLAC_LEFT_SIDE + in.Byte() % 3;
      return FlacFrameOf(sample, size, code, {{Value(in), 0, false}, {Value(in), 0, false}});
    }
    case 2: {
      const unsigned wasted = in.Byte() % 18;
      return FlacFrameOf(sample, size, vorn::testing::FLAC_STEREO, {{Value(in), wasted, false}, {Value(in), 0, false}});
    }
    case 3: return vorn::testing::SilentFixedFlacFrame(sample, size);
    case 4: {
      const unsigned byte = in.Byte();
      return vorn::testing::VerbatimFlacFrame(sample, size, std::string(4, static_cast<char>(byte)));
    }
    default: return FlacFrameOf(sample, size, vorn::testing::FLAC_MONO, {{Value(in), 0, false}});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CInput in(data, size);
  std::vector<std::string> frames;
  uint64_t sample = 0;
  const unsigned count = 1 + in.Byte() % 40;
  for (unsigned i = 0; i < count && in.Left(); ++i) {
    uint32_t blockSize = 0;
    std::string frame = Frame(in, sample, blockSize);
    // Now and then junk before a frame, or a gap after it.
    const unsigned extra = in.Byte();
    if (extra % 7 == 1) frame.insert(0, std::string(1 + extra % 5, static_cast<char>(in.Byte())));
    sample += blockSize + (extra % 7 == 2 ? 16 * in.Byte() : 0);
    frames.push_back(frame);
  }
  std::string file = vorn::testing::FlacMusicOf(frames, sample);
  // A few bytes changed anywhere.
  for (unsigned changes = in.Byte() % 4; changes > 0 && !file.empty(); --changes) {
    const size_t at = ((in.Byte() << 8) | in.Byte()) % file.size();
    file[at] = static_cast<char>(file[at] ^ (1 + in.Byte()));
  }
  const std::string walked = vorn::CheckFlacFrames(file, false);
  const std::string decoded = vorn::CheckFlacMusicDecodingEverySample(file);
  if (walked != decoded && walked.rfind("libFLAC decodes more than ", 0) != 0) {
    std::fprintf(stderr, "walked:  \"%s\"\ndecoded: \"%s\"\n", walked.c_str(), decoded.c_str());
    std::abort();
  }
  return 0;
}
