#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_VOCHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_VOCHEADER_H

#include <string>

namespace vorn {

// Reads the blocks of a Creative Voice (VOC) file held in bytes, as
// SDL_mixer's effect loader reads them (VOC is not one of its music
// types), up to where the loader stops reading. Returns why the file must
// not be handed over, or "" when it may.
//
// field                     the loader                       the check
// data offset (header)      seeks there, reads blocks from   inside the file; the walk
//                           there                            starts there too
// block length              reads or skips it: markers (4)   what is read inside the
//                           2 more, silence (3) and extended file
//                           blocks (8) 3 and 4 whatever it
//                           says
// sound data length (1, 9)  samples: the length less the     at least 2 (1) or 12 (9):
//                           2 or 12 bytes of fields, unsigned else 4 GiB
// silence period (3)        that many samples, scaled by its see the last three rows
//                           rate code against the one kept
// rate code (1), time       the rate and channels it gives   CheckRate, CheckChannels
// constant and stereo flag  the converter: 1000000 / (256 -  (converterlimits.h) on every
// (8), rate, bits and       n) Hz kept in 16 bits, mono (1); one it takes on the way;
// channels (9)              256000000 / (65536 - t) Hz over  8 or 16 bits; 0 refused
//                           its channels so far, 2 when      (it divides by them)
//                           stereo (8); as they stand (9).
//                           The first sound block (1, 2, 3,
//                           9) gives channels and sample
//                           size to a file without an
//                           extended block.
// every block's samples     one buffer, grown block by       their sum, cut as the
// (silence included)        block, cut by a mask of the      loader cuts it, after
//                           frame's size less one, then      conversion to the device
//                           converted whole                  within
//                                                            SOUND_MAX_DECODED_BYTES
// a sound block of no       the next one is written past     refused when sound follows
// samples (a period scaled  the end of the buffer            (a second empty one ends
// to 0, too), or a                                           the loader's reading)
// terminator (0) after
// sound, read as one byte
// a block the loader gives  fails, keeping the memory it     refused; after an empty
// up on: rate codes and     took; after an empty block its   block the walk ends there,
// constants of 0, differing reading ends there and the file  the rate taken held to
// rates, codecs other than  loads, at the rate a sound       CheckRate
// 8-bit PCM, bits other     block (1, 9) gave before the
// than 8 and 16, fields cut field given up on (a 32-bit
// short by the end          rate equal to a rate code, a
//                           code equal to a time constant)
// silence after rate 256    divides by 256 minus the rate    refused
//
// Also refused: a file without the 26-byte header; a mono extended block
// before any stereo one; silence or a continuation before the first sound
// data (the loader takes channels it never read); extended blocks without
// sound after them. A file without sound is left to the loader.
std::string CheckVocHeader(const std::string& bytes, int deviceRate);

}  // namespace vorn

#endif
