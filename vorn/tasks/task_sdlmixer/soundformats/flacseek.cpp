#include "vorn/tasks/task_sdlmixer/soundformats/flacseek.h"

#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

const uint64_t PLACEHOLDER = ~0ULL;

// libFLAC's seek fails at a bound it cannot hold in a signed 64-bit offset.
const uint64_t SEEK_BOUND_LIMIT = 0x7fffffffffffffffULL;

}  // namespace

size_t SdlSeekTarget(uint64_t offset, size_t size) {
  const int32_t to = static_cast<int32_t>(static_cast<uint32_t>(offset & 0xffffffffu));
  if (to < 0) return 0;
  return static_cast<size_t>(to) < size ? static_cast<size_t>(to) : size;
}

std::string SeekLanding(const std::vector<CSeekPoint>& points, uint64_t total, uint64_t first, size_t size,
                        size_t* landing) {
  const auto followed = [total](const CSeekPoint& point) {
    return point.sample != PLACEHOLDER && point.frameSamples > 0 && point.sample < total;
  };
  const CSeekPoint* atZero = nullptr;
  for (size_t i = points.size(); i-- > 0;) {
    if (followed(points[i]) && points[i].sample == 0) {
      atZero = &points[i];
      break;
    }
  }
  const CSeekPoint* past = nullptr;
  for (const CSeekPoint& point : points) {
    if (followed(point) && point.sample > 0) {
      past = &point;
      break;
    }
  }
  // Bounds in libFLAC's unsigned 64-bit sums, which may wrap.
  uint64_t lower = first;
  uint64_t upper = size;
  const uint64_t tableLower = atZero != nullptr ? first + atZero->offset : lower;
  const uint64_t tableUpper = past != nullptr ? first + past->offset : upper;
  if (tableUpper >= tableLower) {
    lower = tableLower;
    upper = tableUpper;
  }
  if (upper >= SEEK_BOUND_LIMIT) {
    return "the SEEKTABLE point at sample " + NumberText(past->sample) + " lies " + NumberText(past->offset) +
           " bytes on: libFLAC's seek to sample 0 fails before it reads, and SDL_mixer's music player plays on "
           "from wherever its decoder stood";
  }
  *landing = SdlSeekTarget(lower, size);
  return "";
}

std::string SeekFailed(uint64_t at, unsigned unparseable, unsigned limit) {
  const std::string met = unparseable > limit ? "more than " + NumberText(limit) +
                                                    " frame headers libFLAC cannot parse before a frame"
                                              : "a frame at sample " + NumberText(at);
  return "a seek to sample 0 meets " + met +
         " first: libFLAC's seek fails, and SDL_mixer's music player plays on from wherever its reads stopped";
}

}  // namespace vorn
