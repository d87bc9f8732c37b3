/*
 * Reads up to the first 12 bytes of the file to tell WAV from AIFF/8SVX, asks SDL_mixer for the
 * open device's rate, and hands the same stream to the matching header check. The refusal gets a
 * prefix naming the format. Files that look like neither pass here.
 */
#include "vorn/tasks/task_sdlmixer/soundfilecheck.h"

#include <SDL_mixer.h>

#include <fstream>

#include "vorn/tasks/task_sdlmixer/aiffheader.h"
#include "vorn/tasks/task_sdlmixer/wavheader.h"

namespace vorn {

std::string CheckSoundFile(const std::string& fileName, CMixerLoader loader) {
  std::ifstream in(fileName.c_str(), std::ios::binary);
  char bytes[12] = {0};
  in.read(bytes, sizeof(bytes));
  const std::string start(bytes, static_cast<size_t>(in.gcount()));
  const bool wav = LooksLikeWav(start);
  const bool aiff = LooksLikeAiff(start);
  if (!wav && !aiff) return "";
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // No open device: rate 0, and only the header itself is checked.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) rate = 0;
  if (wav) {
    const std::string refused = CheckWavHeader(in, rate);
    return refused.empty() ? "" : "WAV header refused: " + refused;
  }
  const std::string refused = CheckAiffHeader(in, rate, loader);
  // The 8SVX test only picks the prefix of the log line; both IFF kinds go through
  // CheckAiffHeader.
  const bool svx = start.size() >= 12 && start.compare(8, 4, "8SVX") == 0;
  return refused.empty() ? "" : (svx ? "8SVX header refused: " : "AIFF header refused: ") + refused;
}

}  // namespace vorn
