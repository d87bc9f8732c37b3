#ifndef VORN_TASKS_TASK_SDLMIXER_FLACHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_FLACHEADER_H

#include <string>

namespace vorn {

// Reads the STREAMINFO blocks of a FLAC file held in bytes: SDL_mixer
// converts from the rate and channels of the one libFLAC reports. Returns
// why the file must not be handed over, or "" when it may.
// The file must begin "fLaC" or, with skipId3 (music: libFLAC steps over
// an ID3v2 tag there), one ID3v2 tag and then "fLaC"; libFLAC also looks
// for "fLaC" past other bytes, which is refused here. The metadata blocks
// after it are walked up to the last one: a block that runs past the end
// of the file, a STREAMINFO block under 34 bytes, no STREAMINFO block, a
// rate of 0 or, when deviceRate is above 0, more than SOUND_MAX_RATE_RATIO
// times from it (converterlimits.h) are refused. As libFLAC finds "fLaC"
// past junk, every other "fLaC" in the file that opens a STREAMINFO block
// is held to the same limits. SDL_mixer decodes only 16-bit stereo; its
// effect loader refuses other files but keeps the memory it took, so
// without skipId3 (effects) they are refused here.
std::string CheckFlacHeader(const std::string& bytes, int deviceRate, bool skipId3);

}  // namespace vorn

#endif
