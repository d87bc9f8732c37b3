#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_OGGVORBISHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_OGGVORBISHEADER_H

#include <string>

#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"

namespace vorn {

// The most logical streams (pages that begin one) and serial numbers an
// Ogg file may have. libvorbisfile keeps each link's headers until the
// file is closed, walks the links recursively and compares the pages that
// begin a link with each other (in time that grows with their square).
const int OGG_MAX_STREAMS = 1024;
// The most pages of streams other than Vorbis (video, for example).
// Looking for a link's last Vorbis page, libvorbisfile steps back over
// them one page at a time, reading up to 64 KiB for each.
const int OGG_MAX_OTHER_PAGES = 4096;

// Reads the pages of an Ogg file held in bytes as libogg and libvorbisfile
// find them: by their capture pattern "OggS" anywhere in the file (libogg
// steps over bytes that hold none), each taken only when its CRC holds.
// libvorbisfile plays the first Vorbis stream it finds and each link of a
// chained file with its own headers, so every one is checked. Returns why
// the file must not be handed over, or "" when it may.
//
// field                the decoder                     the check
// identification       the converter's, for each link  1 to SOUND_MAX_CHANNELS,
// header: channels,    (music builds a new converter   CheckRate
// rate                 when the rate changes)          (converterlimits.h), read
//                                                      unsigned; 16 bytes needed
// setup header         libvorbis builds the codebooks  vorbissetup.h, the books
//                      and residue maps of every link  of all links counted
//                                                      together
// pages that begin a   see OGG_MAX_STREAMS             at most OGG_MAX_STREAMS,
// stream, serial                                       and as many serial numbers
// numbers
// pages of other       see OGG_MAX_OTHER_PAGES         at most OGG_MAX_OTHER_PAGES
// streams
// granule positions    the effect loader allocates the effects: the sum over the
//                      sum over the links of their     serial numbers of their
//                      last ones (less the first       largest granule position
//                      ones), times the first link's   (below 0 as 0) times the
//                      channels x 2 bytes, and         Vorbis streams begun under
//                      converts it whole               each (at least the links'
//                                                      sum, and stopping at
//                                                      2^64 - 1 where it would
//                                                      wrap), for each link's
//                                                      channels and rate,
//                                                      CheckDecodedSize
//
// A packet is taken as an identification header wherever one begins with
// "\x01vorbis" in a page; a setup header as the third packet of a stream
// from a page that begins it, in the pages libogg finds one after another.
// Reads each byte a bounded number of times: a page is at most 65307 bytes,
// and more than CRC_READS_PER_BYTE times the file's size of pages to read
// is refused.
std::string CheckOggVorbisHeader(const std::string& bytes, int deviceRate,
                                 CMixerLoader loader = CMixerLoader::EFFECT);

}  // namespace vorn

#endif
