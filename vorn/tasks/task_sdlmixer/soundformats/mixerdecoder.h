#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIXERDECODER_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_MIXERDECODER_H

#include <string>

namespace vorn {

// Which of SDL_mixer's loaders a file goes to: they pick decoders
// differently, and walk AIFF files differently (only the effect loader
// skips the pad byte after an odd-sized chunk, and only it reads 8SVX
// files).
enum class CMixerLoader { EFFECT, MUSIC };

// The decoders SDL_mixer 1.2.12 hands a sound file to. WAV is its WAV
// reader for music, which also reads AIFF; for effects it is SDL's WAV
// loader, and AIFF (with 8SVX) is its own.
enum class CMixerDecoder { NONE, WAV, AIFF, OGG_VORBIS, FLAC, VOC, MP3, MIDI, MOD };

// The decoder SDL_mixer picks for a file of this name beginning with these
// bytes, as it picks it:
// - effects, by the first four bytes: "RIFF" or "WAVE" WAV, "FORM" AIFF,
//   "OggS" Ogg Vorbis, "fLaC" FLAC, "Crea" VOC; NONE for any other (SDL_mixer
//   says "Unrecognized sound file type").
// - music, by the name's extension (after its last "."), in any case: WAV;
//   MID, MIDI or KAR MIDI; OGG; FLAC; MPG, MPEG, MP3 or MAD MP3. Otherwise by
//   the first twelve bytes: "RIFF" with "WAVE" at 8, or "FORM", WAV; "OggS";
//   "fLaC"; "MThd" MIDI; "ID3" or an MPEG audio frame header MP3; MOD for any
//   other, and NONE for fewer than twelve bytes.
// The music is then loaded as this decoder's type, so that the check and
// the decoder cannot disagree.
CMixerDecoder PickDecoder(const std::string& fileName, const std::string& bytes, CMixerLoader loader);

}  // namespace vorn

#endif
