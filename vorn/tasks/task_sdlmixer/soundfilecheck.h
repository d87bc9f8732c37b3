#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFILECHECK_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFILECHECK_H

#include <string>

#include "vorn/tasks/task_sdlmixer/mixerdecoder.h"

namespace vorn {

// Why the bytes of a sound file must not be handed to SDL_mixer's decoder,
// as the log line that says so ("WAV header refused: ..."), or "" when they
// may, against the open device's rate (without one only the header itself
// is checked). WAV music that begins "FORM" and AIFF/8SVX effects must pass
// CheckAiffHeader, other WAV CheckWavHeader, Ogg Vorbis
// CheckOggVorbisHeader, FLAC CheckFlacHeader (music may have an ID3 tag
// first) and VOC CheckVocHeader. MP3, MIDI and MOD pass: MIDI and MOD are
// made at the device's rate, and MP3 rates and channels come from a fixed
// table (8000 to 48000 Hz, 1 or 2 channels) that SDL's converter takes to
// and from every device the audio task opens. NONE passes too: SDL_mixer
// refuses it without decoding.
std::string CheckSoundBytes(const std::string& bytes, CMixerDecoder decoder, CMixerLoader loader);

}  // namespace vorn

#endif
