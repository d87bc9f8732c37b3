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

}  // namespace vorn

#endif
