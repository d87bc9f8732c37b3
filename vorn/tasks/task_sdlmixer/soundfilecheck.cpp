#include "vorn/tasks/task_sdlmixer/soundfilecheck.h"

#include <SDL_mixer.h>

#include <fstream>

#include "vorn/tasks/task_sdlmixer/wavheader.h"

namespace vorn {

std::string CheckSoundFile(const std::string& fileName) {
  std::ifstream in(fileName.c_str(), std::ios::binary);
  char start[4];
  if (!in.read(start, sizeof(start)) || !LooksLikeWav(std::string(start, sizeof(start)))) return "";
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // No open device: rate 0, and only the header itself is checked.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) rate = 0;
  return CheckWavHeader(in, rate);
}

}  // namespace vorn
