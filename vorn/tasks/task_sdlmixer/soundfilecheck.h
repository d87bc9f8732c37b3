#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFILECHECK_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFILECHECK_H

#include <string>

namespace vorn {

// Why a sound file must not be handed to SDL_mixer, or "" when it may. A
// file that SDL_mixer would read as a WAV must pass CheckWavHeader
// against the open device's rate; any other file, and one that cannot be
// opened here, goes to SDL_mixer as it is (which then says what it makes
// of it).
std::string CheckSoundFile(const std::string& fileName);

}  // namespace vorn

#endif
