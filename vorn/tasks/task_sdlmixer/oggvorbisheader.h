#ifndef VORN_TASKS_TASK_SDLMIXER_OGGVORBISHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_OGGVORBISHEADER_H

#include <string>

namespace vorn {

// Reads every Vorbis identification header of an Ogg file held in bytes,
// as libogg and libvorbisfile find them: pages by their capture pattern
// "OggS" anywhere in the file (libogg steps over bytes that hold none),
// each taken only when its CRC holds; in each page, every packet that
// begins there and starts "\x01vorbis". libvorbisfile plays the first Vorbis
// stream it finds, and each link of a chained file with its own header
// (music builds a new converter when the rate changes), so every header is
// checked. Returns why the file must not be handed over, or "" when it may.
// Refused: no identification header; one cut short (under 16 bytes); 0
// or more than SOUND_MAX_CHANNELS channels; a rate of
// 0 or, when deviceRate is above 0, more than SOUND_MAX_RATE_RATIO times
// from it (converterlimits.h), the 32-bit rate read unsigned so that rates
// near 2^31 and 2^32 are refused as they stand. Reads each byte a bounded
// number of times: a page is at most 65307 bytes.
std::string CheckOggVorbisHeader(const std::string& bytes, int deviceRate);

}  // namespace vorn

#endif
