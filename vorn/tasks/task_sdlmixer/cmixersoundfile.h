#ifndef VORN_TASKS_TASK_SDLMIXER_CMIXERSOUNDFILE_H
#define VORN_TASKS_TASK_SDLMIXER_CMIXERSOUNDFILE_H

#include <SDL_mixer.h>

#include <string>

#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"

namespace vorn {

// The one way a sound file reaches SDL_mixer, for effects and music alike:
// the file is read once into memory, its bytes are checked for the decoder
// SDL_mixer will use (PickDecoder, CheckSoundBytes), and the same bytes are
// handed over, music as that decoder's type. So a file that changes after
// the check cannot slip past it. Only regular files are read: a FIFO
// (which would wait for a writer) or a device is refused. When the file does not load,
// two error lines say so: "Could not load effect-file  <name>" (or
// "music-file"), then the refusal or "SDL_Mixer says: <SDL's error>".
// Files of more than MAX_FILE_SIZE bytes are refused without being read.
class CMixerSoundFile {
 public:
  static constexpr unsigned long long MAX_FILE_SIZE = 256ULL << 20;

  CMixerSoundFile(const std::string& fileName, CMixerLoader loader);
  ~CMixerSoundFile();

  // The effect, converted to the device's format (the bytes are not needed
  // afterwards); null when it did not load.
  Mix_Chunk* LoadEffect();
  // The music, which reads the bytes while it plays: free it before this
  // object. Null when it did not load.
  Mix_Music* LoadMusic();


 private:
  CMixerSoundFile(const CMixerSoundFile&) = delete;
  CMixerSoundFile& operator=(const CMixerSoundFile&) = delete;

  // Reads and checks the file and makes the stream over its bytes; false
  // (and the error lines logged) when it is refused.
  bool Prepare();
  // Reads the whole file into myBytes; false when it cannot be opened
  // (refused stays "": SDL's error says why), is no regular file or is too
  // large (refused says so).
  bool Read(std::string& refused);
  void LogFailure(const std::string& reason) const;

  std::string myFileName;
  CMixerLoader myLoader;
  CMixerDecoder myDecoder;
  std::string myBytes;
  SDL_RWops* myStream;
};

}  // namespace vorn

#endif
