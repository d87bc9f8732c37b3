#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_AIFFHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_AIFFHEADER_H

#include <iosfwd>
#include <string>

#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"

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
//
// field               the loaders                      the check
// FORM size           "FFIA" is taken for the type by  not "FFIA"
//                     the effect loader
// chunk length        steps to the next chunk (only    not 0 (the loader stops
//                     the effect loader over a pad     there) and inside the file
//                     byte); 0 ends the walk           before both chunks; music:
//                                                      even
// COMM, VHDR length  18 and 14 bytes are read         at least those
// COMM channels,      allocate channels x frames x     1 to SOUND_MAX_CHANNELS,
// frames, bits        bits / 8 (in 32 bits) and read   8 or 16 bits; the data
//                     that many bytes; the converter's inside the file; effects:
//                                                      CheckDecodedSize
// COMM rate (80-bit   its whole part is the            finite, not negative,
// float)              converter's                      CheckRate
// SSND offset         the data begins that much later  the data inside the file
// SSND length         not read                         not checked
// VHDR rate (8SVX)    the converter's (8-bit mono)     CheckRate
// BODY length (8SVX)  allocates and reads that many    inside the file;
//                     bytes                            CheckDecodedSize
//
// The limits are converterlimits.h's; a file too short for its FORM header
// is refused too. Other FORM types (AIFC, and 8SVX
// for music) are left to SDL_mixer, which refuses them before it reads a
// chunk. Reads only the chunk headers and the format chunk, whatever the
// file's size.
std::string CheckAiffHeader(std::istream& in, int deviceRate, CMixerLoader loader);

}  // namespace vorn

#endif
