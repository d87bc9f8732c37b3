#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_SOUNDFILECHECK_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_SOUNDFILECHECK_H

#include <string>

#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"

namespace vorn {

// SDL_mixer's MP3 player (libmad) converts each frame in an output buffer
// too small for what SDL's converter makes of it: 44100 Hz stereo on a
// 192000 Hz device, 8000 Hz mono on a 192000 Hz 8-bit one, or a rate that
// changes within the stream on a 22050 Hz one overrun the heap. MP3 music
// is refused with this line.
const char MP3_REFUSED[] =
    "MP3 refused: SDL_mixer's MP3 player writes past its output buffer on many devices and when the rate changes";

// Why the bytes of a sound file must not be handed to SDL_mixer's decoder,
// as the log line that says so ("WAV header refused: ..."), or "" when they
// may, against the open device's rate (without one only the header itself
// is checked). WAV music that begins "FORM" and AIFF/8SVX effects must pass
// CheckAiffHeader, other WAV CheckWavHeader (and, as effects,
// CheckWavDecodedSize), Ogg Vorbis CheckOggVorbisHeader, FLAC
// CheckFlacHeader (music may have an ID3 tag first), VOC CheckVocHeader and
// MIDI CheckMidiHeader. MOD passes: it is made at the device's rate (so is
// MIDI). MP3 is refused
// with MP3_REFUSED. NONE passes too: SDL_mixer refuses it without
// decoding.
std::string CheckSoundBytes(const std::string& bytes, CMixerDecoder decoder, CMixerLoader loader);

}  // namespace vorn

#endif
