#ifndef VORN_TASKS_TASK_SDLMIXER_AUDIOFORMAT_H
#define VORN_TASKS_TASK_SDLMIXER_AUDIOFORMAT_H

#include <SDL.h>

#include <string>

namespace vorn {

// The six SDL sample formats by name: "U8", "S8", "U16LSB", "S16LSB",
// "U16MSB", "S16MSB". With upper set the text is upper-cased first.
bool IsAudioFormatName(const std::string& text, bool upper);
// The format of the name; S16LSB for any other text.
Uint16 StringToAudioFormat(const std::string& text, bool upper);
// The name of the format; empty for any other value.
std::string AudioFormatToString(Uint16 format);

// The most output channels a device of 8-bit samples is opened with: SDL's
// converter from stereo to 4 or 6 channels writes before its buffer with
// 8-bit samples (the heap is corrupted by the first mono or stereo sound).
const int AUDIO_MAX_8BIT_CHANNELS = 2;

// The format the device is opened with when this one is asked for with
// this many output channels: the same, except that unsigned 16-bit samples
// are opened as signed ones of the same byte order (SDL_mixer's MOD player
// does not start with unsigned 16-bit output, and SDL_mixer then crashes
// shutting it down when the device closes), and 8-bit samples on more than
// AUDIO_MAX_8BIT_CHANNELS channels as signed 16-bit ones of the machine's
// byte order.
Uint16 DeviceAudioFormat(Uint16 requested, int channels);

}  // namespace vorn

#endif
