#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACSEEK_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACSEEK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

// A SEEKTABLE point as libFLAC reads it: a sample number, an offset from
// the first frame and the samples of the frame there.
struct CSeekPoint {
  uint64_t sample;
  uint64_t offset;
  uint32_t frameSamples;
};

// Where a seek of libFLAC's moves SDL's stream over memory to: the stream
// takes the offset as an int and stops at either end of the bytes.
size_t SdlSeekTarget(uint64_t offset, size_t size);

// Where libFLAC 1.4's seek to sample 0, which SDL_mixer's music player
// makes at every start, reads its first frame in a file of `size` bytes
// whose frames begin at `first`, with these seek points (the file's last
// SEEKTABLE, or none) and STREAMINFO total. It reads from the point at
// sample 0 (the last in the table libFLAC does not pass over: no
// placeholder, a frame of samples, below the total) when the first such
// point past sample 0, or else the end of the file, lies no lower;
// otherwise from `first`. (Mid-stream it bounds the search by where it
// stands instead of the end, which lies past the point once it has played
// from there.) The first frame it meets there must be at sample 0: it is
// played, and so is what follows it. Sets landing to the byte it reads
// from, or returns why the seek fails before it reads (a bound past 2^63,
// at which SDL_mixer's player plays on from wherever its decoder stood).
std::string SeekLanding(const std::vector<CSeekPoint>& points, uint64_t total, uint64_t first, size_t size,
                        size_t* landing);

// Why music is refused whose seek to sample 0 first meets a frame at
// sample `at`, or more than `limit` frame headers libFLAC cannot parse
// (with unparseable above 0): libFLAC's seek fails, and SDL_mixer's player
// plays on from wherever the seek's reads left the stream.
std::string SeekFailed(uint64_t at, unsigned unparseable, unsigned limit);

}  // namespace vorn

#endif
