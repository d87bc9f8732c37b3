#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFILECHECK_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFILECHECK_H

#include <string>

namespace vorn {

// Which of SDL_mixer's loaders a file goes to: they walk AIFF files
// differently (only the effect loader skips the pad byte after an odd-sized
// chunk, and only it reads 8SVX files).
enum class CMixerLoader { EFFECT, MUSIC };

// Why a sound file must not be handed to SDL_mixer, as the log line that
// says so ("WAV header refused: ..."), or "" when it may. A file that
// SDL_mixer would read as a WAV must pass CheckWavHeader, one it would read
// as an AIFF or 8SVX CheckAiffHeader, both against the open device's rate.
// Any other file, and one that cannot be opened here, goes to SDL_mixer as
// it is (which then says what it makes of it).
std::string CheckSoundFile(const std::string& fileName, CMixerLoader loader);

}  // namespace vorn

#endif
