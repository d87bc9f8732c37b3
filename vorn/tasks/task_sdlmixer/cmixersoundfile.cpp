/*
 * Reads a sound file whole into memory, checks it and hands SDL_mixer a stream over those bytes.
 * Prepare drives the path: Read fills myBytes in 64 KiB blocks under the size cap, PickDecoder and
 * CheckSoundBytes judge them, and only then is the stream made. LoadEffect drops stream and bytes
 * at once; LoadMusic keeps both, as the music reads them while it plays, until Prepare runs again
 * or the object is destroyed.
 */
#include "vorn/tasks/task_sdlmixer/cmixersoundfile.h"

#include "vorn/platform/regularfile.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

const int READ_BLOCK = 1 << 16;
// SDL_mixer tells effects by their first four bytes.
const size_t EFFECT_MAGIC = 4;

std::string TooLarge() {
  return "Sound file refused: more than " + NumberText(CMixerSoundFile::MAX_FILE_SIZE) + " bytes";
}

// AIFF, VOC and NONE give MUS_NONE, which leaves SDL_mixer to tell the type from the bytes.
Mix_MusicType MusicType(CMixerDecoder decoder) {
  switch (decoder) {
    case CMixerDecoder::WAV: return MUS_WAV;
    case CMixerDecoder::OGG_VORBIS: return MUS_OGG;
    case CMixerDecoder::FLAC: return MUS_FLAC;
    // SDL_mixer takes MP3 as MUS_MP3 and plays it through libmad.
    case CMixerDecoder::MP3: return MUS_MP3;
    case CMixerDecoder::MIDI: return MUS_MID;
    case CMixerDecoder::MOD: return MUS_MOD;
    case CMixerDecoder::AIFF:
    case CMixerDecoder::VOC:
    case CMixerDecoder::NONE: break;
  }
  return MUS_NONE;
}

}  // namespace

CMixerSoundFile::CMixerSoundFile(const std::string& fileName, CMixerLoader loader)
    : myFileName(fileName), myLoader(loader), myDecoder(CMixerDecoder::NONE), myStream(nullptr) {}

CMixerSoundFile::~CMixerSoundFile() {
  if (myStream != nullptr) SDL_RWclose(myStream);
}

Mix_Chunk* CMixerSoundFile::LoadEffect() {
  if (!Prepare()) return nullptr;
  // SDL_mixer is told not to free the stream, so it is closed here.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(myStream, 0);
  // The chunk holds its own converted samples.
  SDL_RWclose(myStream);
  myStream = nullptr;
  // Swapping with an empty string frees the buffer, which clear would keep.
  std::string().swap(myBytes);
  if (chunk == nullptr) LogFailure("");
  return chunk;
}

Mix_Music* CMixerSoundFile::LoadMusic() {
  if (!Prepare()) return nullptr;
  // The stream stays open and owned here; the destructor or the next Prepare closes it.
  Mix_Music* music = Mix_LoadMUSType_RW(myStream, MusicType(myDecoder), 0);
  if (music == nullptr) LogFailure("");
  return music;
}

bool CMixerSoundFile::Prepare() {
  // Each Prepare starts afresh, closing any earlier stream and forgetting the decoder.
  if (myStream != nullptr) SDL_RWclose(myStream);
  myStream = nullptr;
  myDecoder = CMixerDecoder::NONE;
  std::string refused;
  if (!Read(refused)) {
    LogFailure(refused);
    return false;
  }
  {
    myDecoder = PickDecoder(myFileName, myBytes, myLoader);
    if (myLoader == CMixerLoader::EFFECT && myBytes.size() < EFFECT_MAGIC) {
      refused = "Sound file refused: " + NumberText(myBytes.size()) + " bytes, too few to tell its format";
    } else if (myLoader == CMixerLoader::MUSIC && myDecoder == CMixerDecoder::NONE) {
      refused = "Sound file refused: " + NumberText(myBytes.size()) +
                " bytes and no known extension, too few to tell its format";
    } else {
      refused = CheckSoundBytes(myBytes, myDecoder, myLoader);
    }
  }
  // The stream is made only when nothing was refused, so the null test below catches both a
  // refusal and a failed stream, the latter with an empty reason so SDL's error is logged. The
  // 268,435,456-byte cap fits the int cast.
  if (refused.empty()) myStream = SDL_RWFromConstMem(myBytes.data(), static_cast<int>(myBytes.size()));
  if (myStream == nullptr) {
    LogFailure(refused);
    std::string().swap(myBytes);
    return false;
  }
  return true;
}

bool CMixerSoundFile::Read(std::string& refused) {
  myBytes.clear();
  // A FIFO would wait for a writer and a device may never end: only
  // regular files are read.
  if (platform::RegularFileProblem(myFileName) == platform::NOT_A_REGULAR_FILE) {
    refused = std::string("Sound file refused: ") + platform::NOT_A_REGULAR_FILE;
    return false;
  }
  SDL_RWops* file = SDL_RWFromFile(myFileName.c_str(), "rb");
  // SDL's own error says why it cannot be opened.
  if (file == nullptr) return false;
  // A negative result means the size is unknown; the cap is then enforced while reading.
  const int end = SDL_RWseek(file, 0, RW_SEEK_END);
  if (end >= 0 && static_cast<unsigned long long>(end) > MAX_FILE_SIZE) {
    SDL_RWclose(file);
    refused = TooLarge();
    return false;
  }
  if (end >= 0) myBytes.reserve(static_cast<size_t>(end));
  SDL_RWseek(file, 0, RW_SEEK_SET);
  std::string block(READ_BLOCK, '\0');
  for (;;) {
    const int got = SDL_RWread(file, &block[0], 1, READ_BLOCK);
    // SDL_RWread gives 0 at end of file and below 0 on error; either ends the loop.
    if (got <= 0) break;
    myBytes.append(block, 0, static_cast<size_t>(got));
    // Checked after each block, so at most one block past the cap is held, as when the file grows
    // after the seek.
    if (myBytes.size() > MAX_FILE_SIZE) {
      SDL_RWclose(file);
      std::string().swap(myBytes);
      refused = TooLarge();
      return false;
    }
  }
  SDL_RWclose(file);
  return true;
}

void CMixerSoundFile::LogFailure(const std::string& reason) const {
  CLogger* log = GetLogger();
  log->Error() << "Could not load " << (myLoader == CMixerLoader::EFFECT ? "effect" : "music") << "-file  "
               << myFileName << std::endl;
  if (reason.empty()) {
    log->Error() << "SDL_Mixer says: " << SDL_GetError() << std::endl;
  } else {
    log->Error() << reason << std::endl;
  }
}

}  // namespace vorn
