/*
 * Maps SDL sample format names to their codes and back through one table, and picks the format the
 * audio device is opened with.
 */
#include "vorn/tasks/task_sdlmixer/audioformat.h"

#include "vorn/utils/string/string.h"

namespace vorn {

namespace {

struct CFormatName {
  const char* name;
  Uint16 format;
};

const CFormatName theFormats[] = {
    {"U8", 0x0008},     {"S8", 0x8008},     {"U16LSB", 0x0010},
    {"S16LSB", 0x8010}, {"U16MSB", 0x1010}, {"S16MSB", 0x9010},
};

// Matching is exact: "s16lsb" is found only when upper is set.
const CFormatName* FindName(const std::string& text, bool upper) {
  const std::string name = upper ? Uppercase(text) : text;
  for (const CFormatName& entry : theFormats) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

}  // namespace

bool IsAudioFormatName(const std::string& text, bool upper) {
  return FindName(text, upper) != nullptr;
}

Uint16 StringToAudioFormat(const std::string& text, bool upper) {
  const CFormatName* entry = FindName(text, upper);
  // Unknown text falls back to S16LSB, 0x8010.
  return entry != nullptr ? entry->format : 0x8010;
}

std::string AudioFormatToString(Uint16 format) {
  for (const CFormatName& entry : theFormats) {
    if (entry.format == format) return entry.name;
  }
  return "";
}

Uint16 DeviceAudioFormat(Uint16 requested, int channels) {
  if (requested == AUDIO_U16LSB) return AUDIO_S16LSB;
  if (requested == AUDIO_U16MSB) return AUDIO_S16MSB;
  // 8-bit formats are widened only past two channels: U8 on 6 channels opens as S16SYS, on 2 it
  // stays U8.
  if ((requested == AUDIO_U8 || requested == AUDIO_S8) && channels > AUDIO_MAX_8BIT_CHANNELS) return AUDIO_S16SYS;
  return requested;
}

}  // namespace vorn
