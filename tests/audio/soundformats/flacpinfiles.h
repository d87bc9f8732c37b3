#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_FLACPINFILES_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_FLACPINFILES_H

// FLAC files for the seek and read-budget edges: SEEKTABLEs (one or more)
// over a tone, frame headers libFLAC cannot parse followed by zeros,
// music of verbatim frames with damaged copies put among them, and false
// frame starts whose first subframe names a reserved residual coding.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/soundformats/codecfiles.h"

namespace vorn {
namespace testing {

// Where frame `index` starts, counted from the first frame.
inline uint64_t FlacFrameOffset(const CFlacFile& file, size_t index) {
  uint64_t offset = 0;
  for (size_t i = 0; i < index; ++i) offset += file.frames[i].size();
  return offset;
}

// The file with these SEEKTABLEs after STREAMINFO, in this order.
inline std::string WithFlacSeekTables(CFlacFile file, const std::vector<std::vector<CFlacSeekPoint>>& tables) {
  // Each block goes in right after STREAMINFO: the last table first.
  for (size_t i = tables.size(); i-- > 0;) {
    file.metadata = AddFlacMetadataBlock(file.metadata, 3, FlacSeekTable(tables[i]));
  }
  return file.Bytes();
}

// The metadata of 8192 samples of 22050 Hz 16-bit stereo, then `headers`
// frame headers libFLAC cannot parse and `zeros` zero bytes: no frame.
inline std::string MakeFlacUnparseableThenZeros(int headers, size_t zeros) {
  const CFlacFile tone = MakeFlacFile(22050, 2, 16, 8192, 1024);
  std::string out = tone.metadata;
  for (int i = 0; i < headers; ++i) out += UnparseableFlacHeader(tone.frames[0]);
  return out + std::string(zeros, '\0');
}

// 22050 Hz 16-bit stereo in `frames` verbatim frames of blockSize samples
// (4 x blockSize + 12 to 14 bytes each), numbered by their samples. The
// first channel rises and falls by even steps, so no byte pair inside is a
// sync code; the second is silent.
inline CFlacFile MakeVerbatimFlac(size_t frames, uint32_t blockSize) {
  const CFlacFile tone = MakeFlacFile(22050, 2, 16, 8192, 1024);
  CFlacFile out;
  out.metadata = PatchFlacBlockSizes(PatchFlacTotal(tone.metadata, frames * blockSize), blockSize, blockSize);
  for (size_t i = 0; i < frames; ++i) {
    std::string samples;
    for (uint32_t s = 0; s < blockSize; ++s) {
      const uint32_t step = (s + 37 * static_cast<uint32_t>(i)) % 512;
      const uint32_t value = 256 + 16 * (step < 256 ? step : 511 - step);
      samples += static_cast<char>(value >> 8);
      samples += static_cast<char>(value & 0xff);
    }
    out.frames.push_back(VerbatimFlacFrame(i * blockSize, blockSize, samples));
  }
  return out;
}

// The file with a copy of each frame named put before it, its CRC-16
// broken: libFLAC reads the copy whole, drops it and finds the frame
// after it, so no sample is lost.
inline CFlacFile WithDamagedFlacCopies(CFlacFile file, const std::vector<size_t>& before) {
  std::vector<std::string> frames;
  for (size_t i = 0; i < file.frames.size(); ++i) {
    for (size_t at : before) {
      if (at != i) continue;
      std::string copy = file.frames[i];
      copy.back() = static_cast<char>(copy.back() ^ 1);
      frames.push_back(copy);
    }
    frames.push_back(file.frames[i]);
  }
  file.frames = frames;
  return file;
}

// A false frame start: a header of 1024 samples of 16-bit stereo with a
// good CRC-8, then a subframe libFLAC gives up on as unparseable. With
// reservedResidual, a FIXED subframe of order 0 whose residual coding (the
// 2 bits after its header byte) is the reserved 3: libFLAC gives up 2 bits
// into a byte, where it cannot tell its position. Otherwise a reserved
// subframe type: it gives up at the end of that byte. Either way the next
// subframe header it reads (bit 7 set) ends the frame 1 byte on, and it
// searches on from just past the sync code.
inline std::string FlacFalseStart(bool reservedResidual) {
  std::string start("\xff\xf8\x70\x18\x00\x03\xff", 7);
  start += static_cast<char>(FlacCrc(start, 8, 0x07));
  return start + (reservedResidual ? std::string("\x10\xe0\x00", 3) : std::string("\x08\x80", 2));
}

// `count` copies of bytes.
inline std::string FlacRepeated(const std::string& bytes, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += bytes;
  return out;
}

}  // namespace testing
}  // namespace vorn

#endif
