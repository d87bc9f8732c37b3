// Runs arbitrary bytes through every sound header check of the audio task
// (WAV, AIFF and 8SVX for both loaders, Ogg Vorbis, FLAC with and without
// an ID3 tag, VOC), with and without a device rate, through the whole
// check of each decoder and loader as the sound file runs it (no device is
// open), and through the decoder picking under a few names. The checks
// must end on any input without reading outside it. sound_load_fuzz hands
// what they pass to SDL_mixer itself, at a small share of this speed.

#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/tasks/task_sdlmixer/soundformats/aiffheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/bytestream.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"
#include "vorn/tasks/task_sdlmixer/soundformats/oggvorbisheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.h"
#include "vorn/tasks/task_sdlmixer/soundformats/vocheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/wavheader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (int rate : {0, 22050}) {
    vorn::CByteStream wav(bytes);
    vorn::CheckWavHeader(wav, rate);
    for (vorn::CMixerLoader loader : {vorn::CMixerLoader::EFFECT, vorn::CMixerLoader::MUSIC}) {
      vorn::CByteStream iff(bytes);
      vorn::CheckAiffHeader(iff, rate, loader);
    }
    vorn::CheckOggVorbisHeader(bytes, rate);
    vorn::CheckFlacHeader(bytes, rate, false);
    vorn::CheckFlacHeader(bytes, rate, true);
    vorn::CheckVocHeader(bytes, rate);
  }
  for (vorn::CMixerDecoder decoder :
       {vorn::CMixerDecoder::NONE, vorn::CMixerDecoder::WAV, vorn::CMixerDecoder::AIFF, vorn::CMixerDecoder::OGG_VORBIS,
        vorn::CMixerDecoder::FLAC, vorn::CMixerDecoder::VOC, vorn::CMixerDecoder::MP3, vorn::CMixerDecoder::MIDI,
        vorn::CMixerDecoder::MOD}) {
    vorn::CheckSoundBytes(bytes, decoder, vorn::CMixerLoader::EFFECT);
    vorn::CheckSoundBytes(bytes, decoder, vorn::CMixerLoader::MUSIC);
  }
  for (const char* name : {"a.wav", "a.ogg", "a", "a.Mp3"}) {
    vorn::PickDecoder(name, bytes, vorn::CMixerLoader::EFFECT);
    vorn::PickDecoder(name, bytes, vorn::CMixerLoader::MUSIC);
  }
  return 0;
}
