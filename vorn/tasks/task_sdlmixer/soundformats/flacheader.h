#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_FLACHEADER_H

#include <string>

namespace vorn {

// Reads the metadata of a FLAC file held in bytes, then has its frames
// decoded by CheckFlacFrames (flacframes.h). Returns why the file must not
// be handed over, or "" when it may.
//
//   field                  what the decoder does with it          check
//   ID3v2 tag size (music) libFLAC steps over that many bytes,     seven bits of each of its
//                          seven bits of each of four              four bytes; inside the file,
//                                                                  then "fLaC"
//   metadata block length  libFLAC steps over it (and reads a      inside the file, up to the
//                          seek table by it)                       last block
//   STREAMINFO rate        SDL's converter, from it to the device  CheckRate (converterlimits.h)
//   STREAMINFO channels    SDL's converter                         CheckChannels
//   STREAMINFO channels,   the effect loader decodes 16-bit        16-bit stereo
//   bits                   stereo only, keeping the memory it
//                          took for others; the music player
//                          plays nothing else, then spins for
//                          ever when it starts it again
//   STREAMINFO total       the music player likewise plays         above 0 (for effects also
//   samples                nothing without one; the effect loader  flacframes.h)
//                          allocates by it
//
// The file must begin "fLaC" or, with skipId3 (music), one ID3v2 tag and
// then "fLaC"; libFLAC also looks for "fLaC" past other bytes, which is
// refused here. A STREAMINFO block under 34 bytes, or none, is refused, and
// so is a rate of 0 or, when deviceRate is above 0, more than
// SOUND_MAX_RATE_RATIO times from it. Neither loader reads a second "fLaC"
// (libFLAC reads metadata at the start only): it and what follows it are
// read as frames, and checked with the rest. Then the frames are checked,
// for effects without skipId3 and for music with it.
std::string CheckFlacHeader(const std::string& bytes, int deviceRate, bool skipId3);

}  // namespace vorn

#endif
