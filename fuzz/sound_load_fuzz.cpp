// Loads arbitrary bytes as a sound file the way the audio task does, on an
// open device, through SDL_mixer itself wherever the checks let the file
// through: as an effect (loaded, played for a moment, freed) and as music
// (loaded, played for one second of the device's samples, started again
// when it ends before that, by the audio task's own player, halted, freed).
// sound_header_fuzz runs the checks alone, many times faster; this target
// looks for a file that the checks pass and the decoder then mishandles.
//
// The first byte chooses, the rest is the file:
// - bits 0-2 the file's name, so that the music loader's pick by extension
//   is met: "a.wav", "a.ogg", "a.flac", "a.voc", "a.aiff", "a.mid", "a.mod"
//   or "a" (effects are picked by their first bytes whatever the name);
// - bits 3-4 the device's rate: 22050, 11025, 44100 or 22050 Hz;
// - bit 5 a mono device instead of stereo, bit 6 unsigned 8-bit samples
//   instead of signed 16-bit ones (the checks depend on the device);
// - bit 7 music's first start without a fade-in, at full volume (as after
//   a fade-in of no time is asked for), instead of the player's fade.
//
// SDL's disk driver mixes into /dev/null as fast as it can, and the audio
// thread is held at the mixer's lock except while a sound plays, so an
// input decodes the same number of samples on any machine at any load. The
// target waits for them with no time limit of its own: a decoder that never
// ends its second is a hang for libFuzzer's -timeout. Run it with
// -malloc_limit_mb=257: the conversion buffer of an effect is bounded by
// SOUND_MAX_DECODED_BYTES (256 MiB), and an allocation past it is one that no
// check bounds. Besides the sanitizers it traps when a loaded effect's
// samples are not all inside memory it owns, and when a refusal's "SDL_Mixer
// says: " line is empty. A VOC effect that SDL_mixer would grow through
// more than 256 MiB of copies is only checked: the sanitizer's realloc
// makes that take minutes (VocCopyBytes).
//
// The seeds in fuzz/corpus/sound_load_fuzz/ are made by
// tools/make-sound-seeds.sh: a small valid file of every format and loader
// and the hostile cases that the checks must refuse.

#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "fuzz/scratchfolder.h"
#include "tests/audio/flacplayerreports.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"
#include "vorn/tasks/task_sdlmixer/cmixersoundfile.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicplayer.h"
#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.h"
#include "vorn/utils/logger/clogger.h"

namespace {

const char* const theExtensions[] = {".wav", ".ogg", ".flac", ".voc", ".aiff", ".mid", ".mod", ""};
const int theRates[] = {22050, 11025, 44100, 22050};
// The audio task's own chunk size.
const int CHUNK_SIZE = 1024;
// How long an effect plays, as a share of a second of the device's samples.
const int EFFECT_SHARE = 4;
// How often music that ends within its second is started: an ended stream
// may take one start to rewind before it plays again.
const int MUSIC_STARTS = 3;

// The refusal that says nothing: the line's text before its "\n".
const char EMPTY_SAYS[] = "SDL_Mixer says: ";

struct CDevice {
  int rate;
  Uint16 format;
  int channels;
  bool operator==(const CDevice& other) const {
    return rate == other.rate && format == other.format && channels == other.channels;
  }
};

// What the audio thread has mixed since the last Start, and whether the
// sound it plays has ended. Once it has mixed the bytes asked for, or the
// sound ended, the audio thread pauses itself within the same pass, so
// that it decodes exactly that much however fast it runs.
class CMixedCount {
 public:
  // With the audio thread held at the lock.
  void Start(uint64_t bytes) {
    std::lock_guard<std::mutex> hold(myMutex);
    myBytes = 0;
    myTarget = bytes;
    myEnded = false;
    myDone = false;
  }
  // From the audio thread, after each pass of the mixer.
  void Add(int bytes) {
    std::lock_guard<std::mutex> hold(myMutex);
    myBytes += static_cast<uint64_t>(bytes);
    if (!myDone && (myEnded || myBytes >= myTarget)) {
      myDone = true;
      // SDL 1.2 only sets a flag here; a paused audio thread calls the
      // mixer no more.
      SDL_PauseAudio(1);
      myChanged.notify_all();
    }
  }
  // From the audio thread, within a pass, when the sound has ended.
  void End() {
    std::lock_guard<std::mutex> hold(myMutex);
    myEnded = true;
  }
  // Lets the audio thread mix until it is done, then holds it at the lock
  // again (a paused thread does not take it, so it must run once more to
  // wait there). Returns the bytes mixed.
  uint64_t Await() {
    SDL_PauseAudio(0);
    SDL_UnlockAudio();
    uint64_t mixed = 0;
    {
      std::unique_lock<std::mutex> hold(myMutex);
      myChanged.wait(hold, [&] { return myDone; });
      mixed = myBytes;
    }
    SDL_LockAudio();
    SDL_PauseAudio(0);
    return mixed;
  }

 private:
  std::mutex myMutex;
  std::condition_variable myChanged;
  uint64_t myBytes = 0;
  uint64_t myTarget = 0;
  bool myEnded = false;
  // Until the first Start, nothing is awaited.
  bool myDone = true;
};

CMixedCount theMixed;
CDevice theDevice = {0, 0, 0};

void CountMixed(void*, Uint8*, int bytes) { theMixed.Add(bytes); }
void MusicEnded() { theMixed.End(); }
void ChannelEnded(int) { theMixed.End(); }

// With VORN_FUZZ_LOG set, the log and what played go to stderr.
bool theVerbose = false;

// Traps on a refusal whose reason is empty.
class CEmptyReasonTrap : public vorn::ILogListener {
 public:
  void Write(const std::string& line, int) override {
    if (theVerbose) std::fputs(line.c_str(), stderr);
    if (line == std::string(EMPTY_SAYS) + "\n") {
      std::fprintf(stderr, "A load failed with an empty reason: \"%s\"\n", EMPTY_SAYS);
      __builtin_trap();
    }
  }
};

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;

  // Every refused file is logged: keep that out of the console's memory
  // and the log file.
  vorn::GetLogger()->RemoveListener(vorn::CLogListenerForConsole::GetInstance());
  vorn::GetLogger()->SetFileMinLevel(vorn::CLogger::LEVEL_ERROR + 1);
  theVerbose = std::getenv("VORN_FUZZ_LOG") != nullptr;
  static CEmptyReasonTrap trap;
  vorn::GetLogger()->AddListener(&trap);

  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  if (SDL_Init(SDL_INIT_AUDIO) != 0) std::abort();
}

// Opens the device unless it is open as asked; the audio thread is held
// at the lock afterwards.
void OpenDevice(const CDevice& device) {
  if (theDevice == device) return;
  if (theDevice.rate != 0) {
    SDL_UnlockAudio();
    Mix_CloseAudio();
  }
  if (Mix_OpenAudio(device.rate, device.format, device.channels, CHUNK_SIZE) < 0) std::abort();
  SDL_LockAudio();
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 1 || rate != device.rate || format != device.format ||
      channels != device.channels) {
    std::abort();
  }
  Mix_SetPostMix(&CountMixed, nullptr);
  Mix_HookMusicFinished(&MusicEnded);
  Mix_ChannelFinished(&ChannelEnded);
  theDevice = device;
}

uint64_t SecondBytes() {
  return static_cast<uint64_t>(theDevice.rate) * static_cast<uint64_t>(theDevice.channels) *
         ((theDevice.format & 0xff) / 8);
}

// SDL_mixer's VOC loader grows one buffer block by block. AddressSanitizer's
// realloc copies the whole buffer every time (the normal build's does not),
// so under it the load takes time that grows with the square of the
// blocks: 9,300 silence blocks (256 MiB once converted) load in about 1 s
// normally and in more than 900 s here, and 1 GiB of copies takes about
// 10 s. The bytes those copies move, as the loader walks the blocks
// (silence taken at its most, 65,535 samples, the terminator stepped over
// as the loader does).
uint64_t VocCopyBytes(const std::string& bytes) {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  if (size < 26) return 0;
  size_t at = static_cast<size_t>(data[20] | (data[21] << 8));
  uint64_t held = 0;
  uint64_t copied = 0;
  while (at < size) {
    const unsigned type = data[at];
    if (type == 0) {
      ++at;
      continue;
    }
    if (size - at < 4) break;
    const uint64_t length = data[at + 1] | (data[at + 2] << 8) | (static_cast<uint64_t>(data[at + 3]) << 16);
    uint64_t samples = 0;
    uint64_t step = length;
    switch (type) {
      case 1:
        samples = length > 2 ? length - 2 : 0;
        break;
      case 2:
        samples = length;
        break;
      case 3:
        samples = 0xffff;
        step = 3;
        break;
      case 4:
        step = length + 2;
        break;
      case 8:
        step = 4;
        break;
      case 9:
        samples = length > 12 ? length - 12 : 0;
        break;
      default:
        break;
    }
    held += samples;
    if (samples > 0) copied += held;
    at += 4 + static_cast<size_t>(step < size ? step : size);
  }
  return copied;
}
// A VOC effect whose loading would copy more than this is only checked, so
// that the time an input takes stays far below libFuzzer's -timeout.
const uint64_t VOC_MAX_COPY_BYTES = 256ULL << 20;

void PlayEffect(const std::string& name, const std::string& bytes) {
  if (vorn::PickDecoder(name, bytes, vorn::CMixerLoader::EFFECT) == vorn::CMixerDecoder::VOC &&
      VocCopyBytes(bytes) > VOC_MAX_COPY_BYTES) {
    vorn::CheckSoundBytes(bytes, vorn::CMixerDecoder::VOC, vorn::CMixerLoader::EFFECT);
    if (theVerbose) std::fprintf(stderr, "VOC effect only checked: its loading copies too much\n");
    return;
  }
  Mix_Chunk* chunk = vorn::CMixerSoundFile(name, vorn::CMixerLoader::EFFECT).LoadEffect();
  if (chunk == nullptr) return;
  // The mixer reads alen bytes from abuf.
  if (chunk->alen > 0 && __asan_region_is_poisoned(chunk->abuf, chunk->alen) != nullptr) {
    std::fprintf(stderr, "The effect's %u bytes of samples are not all in memory it owns\n", chunk->alen);
    __asan_describe_address(__asan_region_is_poisoned(chunk->abuf, chunk->alen));
    __builtin_trap();
  }
  theMixed.Start(SecondBytes() / EFFECT_SHARE);
  const bool played = Mix_PlayChannel(-1, chunk, 0) >= 0;
  const uint64_t mixed = played ? theMixed.Await() : 0;
  if (theVerbose) {
    std::fprintf(stderr, "effect of %u bytes, %s, %llu bytes mixed\n", chunk->alen, played ? "played" : "not played",
                 static_cast<unsigned long long>(mixed));
  }
  Mix_HaltChannel(-1);
  Mix_FreeChunk(chunk);
}

void PlayMusic(const std::string& name, const std::string& bytes, bool plainStart) {
  // SDL_mixer 1.2.12's MIDI player (FluidSynth) keeps a copy of every file
  // it loads: a leak of the library. Its stack ends in a function of the
  // library that has no name, so only a suppression of all of SDL_mixer
  // would cover it; the MIDI load and first start are left out of leak
  // checking.
  const bool midi = vorn::PickDecoder(name, bytes, vorn::CMixerLoader::MUSIC) == vorn::CMixerDecoder::MIDI;
  // The audio task's own player, made as the task makes it: its first start
  // fades in (Mix_FadeInMusicPos) unless a fade-in of no whole mixing step
  // was asked for, and Update starts ended music again (Mix_PlayMusic).
  // Each start seeks to the music's beginning.
  vorn::CSDLMixerMusicPlayer player;
  player.SetMixingStep(static_cast<int>(CHUNK_SIZE * 1000.0 / theDevice.rate));
  if (plainStart) player.SetFade(true, 0);
  theMixed.Start(SecondBytes());
  if (midi) __lsan_disable();
  player.Play(name);
  if (midi) __lsan_enable();
  uint64_t mixed = 0;
  int starts = 0;
  while (player.GetState() == vorn::CSDLMixerMusicPlayer::STATE_PLAYING) {
    ++starts;
    mixed += theMixed.Await();
    if (starts >= MUSIC_STARTS || mixed >= SecondBytes()) break;
    theMixed.Start(SecondBytes() - mixed);
    player.Update();
  }
  if (theVerbose) {
    std::fprintf(stderr, "music started %d times, %llu bytes mixed\n", starts, static_cast<unsigned long long>(mixed));
  }
  // The player halts the music and frees it.
}

}  // namespace

// SDL_mixer 1.2.12's FLAC effect loader keeps 56 bytes on every load: a
// leak of the library, not of the engine.
// FluidSynth's OpenMP runtime keeps 192 bytes or not depending on when it
// starts its threads, whatever the input.
// libvorbisfile 1.3.7 loses the 8-byte list of serial numbers it makes for
// a chained file's later link when that link is damaged; its stack holds
// no name of the library's, only the library.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:Mix_LoadFLAC_RW\nleak:libgomp.so\nleak:libvorbisfile.so\n";
}

// Its FLAC music player moves samples down within one buffer by memcpy:
// that report alone goes on, every other ends the run (see
// flacplayerreports.h).
extern "C" const char* __asan_default_options() { return vorn::testing::FLAC_PLAYER_ASAN_OPTIONS; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  __asan_set_error_report_callback(&vorn::testing::FailAllButFlacPlayerMove);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  SetUp();
  const uint8_t choice = data[0];
  const CDevice device = {theRates[(choice >> 3) & 3], (choice & 0x40) != 0 ? Uint16(AUDIO_U8) : Uint16(AUDIO_S16LSB),
                          (choice & 0x20) != 0 ? 1 : 2};
  OpenDevice(device);

  fuzz::CScratchFolder scratch("vorn_sound_load_fuzz");
  const std::string name = std::string("a") + theExtensions[choice & 7];
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) std::abort();
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);

  PlayEffect(name, bytes);
  PlayMusic(name, bytes, (choice & 0x80) != 0);
  return 0;
}
