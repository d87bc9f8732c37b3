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

// The format the device is opened with when this one is asked for: the
// same, except that unsigned 16-bit samples are opened as signed ones of
// the same byte order. SDL_mixer's MOD player does not start with
// unsigned 16-bit output, and SDL_mixer then crashes shutting it down when
// the device closes.
Uint16 DeviceAudioFormat(Uint16 requested);

}  // namespace vorn

#endif
