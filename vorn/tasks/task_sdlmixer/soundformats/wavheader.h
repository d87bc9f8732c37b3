#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_WAVHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_WAVHEADER_H

#include <cstdint>
#include <iosfwd>
#include <string>

namespace vorn {

// WAV format codes that SDL decodes.
const uint32_t WAV_PCM = 1;
const uint32_t WAV_MS_ADPCM = 2;
const uint32_t WAV_IMA_ADPCM = 0x11;

// What a WAV header that checks out says about its sound.
struct CWavFormat {
  uint32_t code = 0;
  int channels = 0;
  uint32_t rate = 0;
  int bits = 0;
  uint32_t blockAlign = 0;
  uint32_t samplesPerBlock = 0;  // ADPCM
  uint32_t dataSize = 0;
};

// True when SDL's loaders take a file that begins with these bytes for a
// WAV: it begins "RIFF" or "WAVE".
bool LooksLikeWav(const std::string& firstBytes);

// Reads the WAV header in `in` (from its start) chunk by chunk, as SDL's
// effect loader and SDL_mixer's music reader walk it: "RIFF", size,
// "WAVE", then chunks up to the first "data" chunk, of which the first
// "fmt " chunk gives the format. Returns why the file must not be handed
// over, or "" when it may (and fills `format` when given).
//
// field               the loaders                      the check
// chunk length        allocate and read it (music:     inside the file; even
//                     fmt, fact and LIST; skips the    before the data: no pad
//                     others); no pad byte is read     byte is read
// chunk id before fmt "fact" and "LIST" are stepped    only those two
//                     over; the effect loader refuses
//                     others, the music loader then
//                     frees twice
// fmt chunk length    16 bytes read, ADPCM's extension at least 16; ADPCM's
//                                                      whole (20 IMA, 50 MS)
// format code         PCM; MS and IMA ADPCM (effects)  1, 2 or 17
// channels, rate      the converter's (channels cut to 1 to SOUND_MAX_CHANNELS,
//                     8 bits)                          CheckRate
//                                                      (converterlimits.h);
//                                                      ADPCM 1 or 2
// bits per sample     8 or 16; 4 for ADPCM             the same
// block align         ADPCM: divides by it, decodes    PCM: channels x bits / 8;
//                     whole blocks                     ADPCM: holds the block
//                                                      headers (IMA: whole groups)
// samples per block   ADPCM: decodes and allocates     what a block holds
//                     that many per block
// MS ADPCM            indexes its 7 coefficient pairs  7 pairs; every whole
// coefficients and    by the predictors                block's predictors 0 to 6
// predictors
// data length         effects: allocates it, decodes   inside the file; effects:
//                     and converts it whole            CheckWavDecodedSize
// RIFF size           seeks by it after the data       not checked
//
// Also refused: no fmt chunk before the data, or no data chunk. SDL refuses
// many ADPCM headers itself, but keeps the memory it had taken for them; in
// other cases it decodes noise. Reads only the chunk headers, the fmt chunk
// and the predictor bytes of MS ADPCM blocks.
std::string CheckWavHeader(std::istream& in, int deviceRate, CWavFormat* format = nullptr);

// The sample frames SDL's effect loader decodes from the data: the data
// length over the block align (rounded up) for PCM, its whole blocks'
// samples for ADPCM (in 64 bits: 2 GB of blocks hold more than 2^32).
uint64_t WavDecodedFrames(const CWavFormat& format);

// "" when the effect of a WAV header that checks out fits
// SOUND_MAX_DECODED_BYTES once converted for the open device
// (CheckDecodedSize), or why not.
std::string CheckWavDecodedSize(const CWavFormat& format);

}  // namespace vorn

#endif
