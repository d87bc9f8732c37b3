#ifndef VORN_TASKS_TASK_SDLMIXER_WAVHEADER_H
#define VORN_TASKS_TASK_SDLMIXER_WAVHEADER_H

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
  uint32_t dataSize = 0;
};

// True when SDL's loaders take a file that begins with these bytes for a
// WAV: it begins "RIFF" or "WAVE".
bool LooksLikeWav(const std::string& firstBytes);

// Reads the WAV header in `in` (from its start) chunk by chunk, as SDL's
// loaders walk it: "RIFF", size, "WAVE", then chunks up to the first
// "data" chunk, of which the first "fmt " chunk gives the format.
// Returns why the file must not be handed over, or "" when it may (and
// fills `format` when given).
// Refused for every format: 1 to SOUND_MAX_CHANNELS channels only
// (converterlimits.h); a rate of 0, or, when deviceRate is above 0, one
// more than SOUND_MAX_RATE_RATIO times from it; a fmt chunk under 16
// bytes; a chunk that runs past the end of the file; before the fmt chunk,
// any chunk but "fact" and "LIST" (the only ones both loaders step over:
// the effect loader refuses others, the music loader then frees twice); an
// odd-sized chunk
// before the data (SDL reads no pad byte, so it would read what follows
// from the wrong place); no fmt chunk before the data, or no data chunk.
// PCM must be 8 or 16 bits with a block align to match. MS and IMA ADPCM
// must be well-formed as SDL decodes them: 1 or 2 channels of 4 bits; the
// whole extension of the fmt chunk (20 bytes for IMA, 50 for MS with its
// 7 coefficient pairs); a block align that holds the channels' block
// headers (SDL divides by it, so 0 crashes it) and, for IMA, whole groups;
// the samples per block that such a block holds; and, for MS, a predictor
// of 0 to 6 at the start of every block. SDL refuses most of these itself,
// but keeps the memory it had taken for them; in other cases it decodes
// noise. Other formats are refused. The RIFF size is not checked: SDL reads
// the chunks by their own sizes. Reads only the chunk headers, the fmt
// chunk and the predictor bytes of MS ADPCM blocks.
std::string CheckWavHeader(std::istream& in, int deviceRate, CWavFormat* format = nullptr);

}  // namespace vorn

#endif
