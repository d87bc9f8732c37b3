#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACCONSTANTFRAME_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACCONSTANTFRAME_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn {

// What libFLAC 1.4 takes from STREAMINFO to read a frame header.
struct CFlacStreamFacts {
  uint32_t rate = 0;
  uint32_t bits = 0;
  uint32_t minBlockSize = 0;
  uint32_t maxBlockSize = 0;
};

// A frame as libFLAC reads it: its header, and where a frame all of whose
// subframes are CONSTANT ends.
struct CConstantFrame {
  // Its sync code, the byte past its header's CRC-8 and the byte past its
  // CRC-16.
  size_t start = 0;
  size_t headerEnd = 0;
  size_t end = 0;
  uint64_t sample = 0;
  uint32_t blockSize = 0;
  uint32_t channels = 0;
  uint32_t bits = 0;
  uint32_t rate = 0;
};

// The frame libFLAC's search for a frame finds first from byte `from` of
// the bytes (the first 0xFF followed by 0xF8 or 0xF9), when it is one that
// libFLAC decodes whole without a fault and all of whose subframes are
// CONSTANT: its header parses as libFLAC parses it (sample number from a
// frame number as libFLAC works it out), no subframe has as many wasted
// bits as bits, the padding is zero, the CRC-16 holds, and every sample,
// its channels' coding undone, fits the frame's bits (up to 24). True with
// the frame set; false for any other frame, or none. Such a frame costs
// libFLAC's full decode a write of every sample, which this reads in a few
// bytes: the samples themselves are one value a channel.
bool ReadConstantFrame(const std::string& bytes, size_t from, const CFlacStreamFacts& facts, CConstantFrame* frame);

// The header of the frame libFLAC's search finds first from byte `from`,
// when libFLAC parses it without a fault, whatever follows it: true with
// the frame's header set (its end not). libFLAC then decodes up to its
// block size of samples a channel, whether or not the frame holds.
bool ReadFlacFrameHeader(const std::string& bytes, size_t from, const CFlacStreamFacts& facts, CConstantFrame* frame);

}  // namespace vorn

#endif
