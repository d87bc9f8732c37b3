#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_CONVERTERLIMITS_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_CONVERTERLIMITS_H

#include <cstdint>
#include <string>

namespace vorn {

// What SDL's audio converter is given. It overruns its filter table (and
// crashes) for channel counts and rate ratios far beyond these; within
// them every device format it opens is safe.
const int SOUND_MAX_CHANNELS = 8;
// A sound's sample rate may be at most this many times above or below the
// device's.
const int SOUND_MAX_RATE_RATIO = 16;

// Effects are decoded whole into memory and then converted to the device
// in one buffer of the decoded size times the converter's length factor
// (SDL_mixer keeps that product in an int; the decoded samples are held
// beside it). The most bytes that buffer may take.
const uint64_t SOUND_MAX_DECODED_BYTES = 256ULL << 20;

// "" when a sound of this many channels may be converted, or why not.
std::string CheckChannels(uint64_t channels);

// "" when a sound of this sample rate (Hz) may be converted, or why not:
// never at 0 Hz, and, when deviceRate is above 0, only within
// SOUND_MAX_RATE_RATIO times of it.
std::string CheckRate(uint64_t rate, int deviceRate);

// The sample formats SDL_mixer's decoders hand the converter, numbered as
// SDL numbers them (converterlimits.cpp holds them to SDL's), so that the
// readers need no SDL header.
const uint16_t SOUND_U8 = 0x0008;
const uint16_t SOUND_S8 = 0x8008;
const uint16_t SOUND_S16LSB = 0x8010;
const uint16_t SOUND_S16MSB = 0x9010;

// "" when an effect that decodes to frames sample frames of this SDL sample
// format (SOUND_U8, SOUND_S16LSB, ...), channels and rate fits
// SOUND_MAX_DECODED_BYTES once converted to the open device (the factor is
// SDL_BuildAudioCVT's), or why not ("... sample frames of ... channels of
// ... bits take ... bytes converted for the device, more than ...").
// Without an open device the decoded size alone is held to the limit. The
// channels and rate must have passed CheckChannels and CheckRate.
std::string CheckDecodedSize(uint64_t frames, uint16_t format, uint64_t channels, uint64_t rate);

}  // namespace vorn

#endif
