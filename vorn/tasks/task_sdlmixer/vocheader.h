#ifndef VORN_TASKS_TASK_SDLMIXER_VOCHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_VOCHEADER_H

#include <string>

namespace vorn {

// Reads the blocks of a Creative Voice (VOC) file held in bytes, as
// SDL_mixer's effect loader reads them (VOC is not one of its music
// types), and works out the rate and channels it gives SDL's converter.
// Returns why the file must not be handed over, or "" when it may.
// The loader takes its spec from the blocks in order: sound data (1: a rate
// code n for 1000000 / (256 - n) Hz, which it keeps in 16 bits; mono),
// silence (3), extended (8: time constant t and stereo flag, for
// 256000000 / (65536 - t) Hz divided by the channels it has so far, which
// sets 2 channels when stereo) and new-format sound data (9: a 32-bit rate
// and a channel count); the first sound block (1, 2, 3 or 9) gives the
// channels of a file without an extended block, and later blocks may still
// change the rate. Every rate and channel count the loader would take on
// the way is checked: 1 to SOUND_MAX_CHANNELS channels and a rate within
// SOUND_MAX_RATE_RATIO times of deviceRate when that is above 0
// (converterlimits.h). Also refused: a file without the 26-byte header; a
// block that runs past the end of the file; a sound block shorter than its
// own fields (the loader's length underflows to 4 GiB); a mono extended
// block before any stereo one (the loader divides by its 0 channels);
// silence or a continuation before the first sound data (the loader takes
// channels it never read); what the loader refuses itself but after it has
// taken memory it keeps: rate codes and constants of 0, blocks of differing
// rates, codecs other than 8-bit PCM, samples of other than 8 or 16 bits. A
// file without sound is left to it. The walk
// follows the loader's reading where it differs from the block lengths:
// extended blocks are read as 4 bytes, silence as 3 and markers as 2 more
// than their length.
std::string CheckVocHeader(const std::string& bytes, int deviceRate);

}  // namespace vorn

#endif
