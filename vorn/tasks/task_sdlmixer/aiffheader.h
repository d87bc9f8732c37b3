#ifndef VORN_TASKS_TASK_SDLMIXER_AIFFHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_AIFFHEADER_H

#include <iosfwd>
#include <string>

#include "vorn/tasks/task_sdlmixer/mixerdecoder.h"

namespace vorn {

// True when SDL_mixer's loaders take a file that begins with these bytes
// for an IFF sound (AIFF, or 8SVX for effects): it begins "FORM".
bool LooksLikeAiff(const std::string& firstBytes);

// Reads the IFF header in `in` (from its start) chunk by chunk, as
// SDL_mixer's loader walks it: "FORM", size, type, then chunks until it
// has both the format chunk ("COMM" of an AIFF, "VHDR" of an 8SVX) and the
// sound chunk ("SSND", "BODY"); a later chunk of either kind takes the
// place of an earlier one, as in the loader. Returns why the file must not
// be handed over, or "" when it may.
// Refused: a file too short for the FORM header, or whose FORM size reads
// "FFIA" (the effect loader takes it for the type); a chunk of 0 bytes (the
// loader stops there) or one that runs past the end of the file before both
// chunks are found; for the music loader, an odd-sized chunk before them
// (it reads no pad byte); a COMM chunk under 18 bytes or a VHDR chunk under
// 14; 1 to SOUND_MAX_CHANNELS channels of 8 or 16 bits only; a rate whose
// whole part is 0, negative, not finite or, when deviceRate is above 0,
// more than SOUND_MAX_RATE_RATIO times from it (converterlimits.h); sound
// data (the COMM chunk's frames after the SSND offset, or the BODY) that
// runs past the end of the file. The SSND chunk's own size is not checked,
// as the loaders read the frames the COMM chunk gives. Other FORM types
// (AIFC, and 8SVX for music) are left to SDL_mixer, which refuses them
// before it reads a chunk. Reads only the chunk headers and the format
// chunk, whatever the file's size.
std::string CheckAiffHeader(std::istream& in, int deviceRate, CMixerLoader loader);

}  // namespace vorn

#endif
