/*
 * Runs the audio task. It reads optional start-up parameters, clamps them to the limits in
 * ctasksdlmixer.h and opens the device through SDL_mixer. Only after the device opens does it
 * build the music player, the effect player and the command console. The player-forwarding methods
 * check that the players exist, so those calls do nothing before a successful Init or after Exit,
 * while preloading and unloading go to the caches directly. Update drives both players and then
 * flushes FluidSynth's log. Exit tears down the parts, closes the device and the audio subsystem,
 * and only then removes the log hook.
 */
#include "vorn/tasks/task_sdlmixer/ctasksdlmixer.h"

#include <SDL_mixer.h>

#include "vorn/console/cconsoleparams.h"
#include "vorn/tasks/task_sdlmixer/audioformat.h"
#include "vorn/tasks/task_sdlmixer/cfluidsynthloghook.h"
#include "vorn/tasks/task_sdlmixer/csdlmixercommands.h"
#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixereffectplayer.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicplayer.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

// These defaults stand whenever a start-up parameter is absent or rejected.
CTaskSDLMixer::CTaskSDLMixer()
    : myFrequency(22050),
      myFormat(0x8010),
      myOutputChannels(2),
      myChunkSize(1024),
      myMixingChannels(8) {}

CTaskSDLMixer::~CTaskSDLMixer() { DeleteParts(); }

// The console goes first, then the players. The music player's destructor halts the music, and the
// effect player's destructor halts the channels while they exist; both then empty their caches.
void CTaskSDLMixer::DeleteParts() {
  myCommands.reset();
  myMusicPlayer.reset();
  myEffectPlayer.reset();
}

// The parameters only overwrite members, so the values Init opens the device with come from them.
bool CTaskSDLMixer::Init(CConsoleParams* params) {
  SetStartupParameters(params);
  return Init();
}

void CTaskSDLMixer::SetStartupParameters(CConsoleParams* params) {
  // A null parameter list keeps every default.
  if (params == nullptr) return;
  const int count = params->GetParamCount();
  // An index past the count leaves the member silently unchanged; a value of the wrong type leaves
  // it unchanged and logs a warning.
  auto number = [&](int index, int& member, const char* warning) {
    if (index >= count) return;
    if (params->IsNumber(index)) {
      member = params->GetInt(index);
    } else {
      GetLogger()->Warning() << GetName() << warning << std::endl;
    }
  };
  number(0, myFrequency, " 1st start-up parameter (frequency) is of wrong type, should be a number");
  if (count > 1) {
    // The value must be a string that IsAudioFormatName accepts. An unknown name gets the same
    // "wrong type" warning and keeps the earlier format.
    if (params->IsString(1) && IsAudioFormatName(params->GetString(1), true)) {
      myFormat = StringToAudioFormat(params->GetString(1), true);
    } else {
      GetLogger()->Warning() << GetName()
                             << " 2nd start-up parameter (format) is of wrong type, should be a string"
                             << std::endl;
    }
  }
  number(2, myOutputChannels,
         " 3rd start-up parameter (num_of_channels) is of wrong type, should be a number (1 = mono, 2 = "
         "stereo)");
  number(3, myChunkSize, " 4th start-up parameter (chunk_size) is of wrong type, should be a number");
  number(4, myMixingChannels,
         " 5th start-up parameter (number_of_audio_channels) is of wrong type, should be a number");
}

bool CTaskSDLMixer::Init() {
  // Made only once, even across repeated Inits, so FluidSynth's messages reach the log from the
  // first Init on.
  if (myFluidSynthLog == nullptr) myFluidSynthLog.reset(new CFluidSynthLogHook);
  CLogger* log = GetLogger();
  *log << "Initializing audio ";
  // On failure Init returns before any player exists, so the task stays without players.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    *log << "[failed]" << std::endl;
    CLogIndent indent(log);
    log->Error() << "Initializing SDL_Audio didn't seem to work." << std::endl;
    log->Error() << "Error description: " << SDL_GetError() << std::endl;
    return false;
  }
  *log << "[OK]" << std::endl;
  *log << "Initializing mixer API" << std::endl;
  // Stays 0 when the device cannot be queried, and then no fade-in of a positive length is skipped
  // as too short.
  int mixingStep = 0;
  {
    CLogIndent indent(log);
    SDL_version compiled;
    MIX_VERSION(&compiled);
    *log << "Compiled with SDL_mixer version: " << int(compiled.major) << "." << int(compiled.minor)
         << "." << int(compiled.patch) << std::endl;
    const SDL_version* linked = Mix_Linked_Version();
    *log << "Running with SDL_mixer version: " << int(linked->major) << "." << int(linked->minor)
         << "." << int(linked->patch) << std::endl;
    // deviceFormat is what Mix_OpenAudio receives, while myFormat keeps the format asked for; the
    // log lines and GetFormat show myFormat.
    const Uint16 deviceFormat = DeviceAudioFormat(myFormat, myOutputChannels);
    // The first warning covers a format whose low byte is 16 (the warning's 16-bit case); the
    // second covers any other change.
    if (deviceFormat != myFormat && (myFormat & 0xff) == 16) {
      log->Warning() << "Audio format " << AudioFormatToString(myFormat) << " is opened as "
                     << AudioFormatToString(deviceFormat)
                     << ": SDL_mixer cannot start or close its MOD player with unsigned 16-bit samples"
                     << std::endl;
    } else if (deviceFormat != myFormat) {
      log->Warning() << "Audio format " << AudioFormatToString(myFormat) << " with " << myOutputChannels
                     << " channels is opened as " << AudioFormatToString(deviceFormat)
                     << ": SDL's conversion to more than " << AUDIO_MAX_8BIT_CHANNELS
                     << " channels writes outside its buffer with 8-bit samples" << std::endl;
    }
    // A frequency of 4000 Hz is opened at 8000 Hz, and 384000 Hz at 192000 Hz.
    if (myFrequency < AUDIO_MIN_FREQUENCY) {
      log->Warning() << "Audio frequency " << myFrequency << " Hz is below " << AUDIO_MIN_FREQUENCY
                     << " Hz: the device is opened at " << AUDIO_MIN_FREQUENCY << " Hz" << std::endl;
      myFrequency = AUDIO_MIN_FREQUENCY;
    } else if (myFrequency > AUDIO_MAX_FREQUENCY) {
      log->Warning() << "Audio frequency " << myFrequency << " Hz is above " << AUDIO_MAX_FREQUENCY
                     << " Hz: the device is opened at " << AUDIO_MAX_FREQUENCY << " Hz" << std::endl;
      myFrequency = AUDIO_MAX_FREQUENCY;
    }
    // A chunk size of 0 becomes 1, and 20000 becomes 8192.
    if (myChunkSize < 1 || myChunkSize > AUDIO_MAX_CHUNK_SIZE) {
      const int chunk = myChunkSize < 1 ? 1 : AUDIO_MAX_CHUNK_SIZE;
      log->Warning() << "Audio chunk size " << myChunkSize << " is not within 1 to " << AUDIO_MAX_CHUNK_SIZE
                     << " samples: the device is opened with " << chunk << std::endl;
      myChunkSize = chunk;
    }
    *log << "Opening audio device with frequency: " << myFrequency
         << "Hz, format: " << AudioFormatToString(myFormat) << ", channels: " << myOutputChannels
         << ", chunksize: " << myChunkSize << "\t";
    // On failure Init returns false before any player is made.
    if (Mix_OpenAudio(myFrequency, deviceFormat, myOutputChannels, myChunkSize) < 0) {
      *log << "[failed]" << std::endl;
      CLogIndent inner(log);
      log->Error() << "Mix_OpenAudio failed with parameters frequency: " << myFrequency
                   << "Hz, format: " << AudioFormatToString(myFormat) << ", channels: " << myOutputChannels
                   << ", chunksize: " << myChunkSize << std::endl;
      log->Error() << "Error description: " << SDL_GetError() << std::endl;
      return false;
    }
    *log << "[OK]" << std::endl;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // SDL_mixer returns the number of times the device has been opened, or 0 on error. The step is
    // worked out from the queried rate: 1024 samples at 22050 Hz gives 1024000 / 22050 = 46.4, so
    // 46 ms.
    const int opened = Mix_QuerySpec(&frequency, &format, &channels);
    if (opened != 0) {
      // As SDL_mixer reckons its fade steps: one chunk a step.
      if (frequency > 0) mixingStep = static_cast<int>(myChunkSize * 1000.0 / frequency);
      *log << "Audio device opened " << opened << " times  with parameters frequency: " << frequency
           << "Hz, format: " << AudioFormatToString(format) << ", channels: " << channels << std::endl;
    } else {
      log->Warning() << "Error in executing Mix_QuerySpec: " << SDL_GetError() << std::endl;
    }

    // The buffer starts zeroed and is emptied when SDL reports no driver, so the log line always
    // prints a terminated string.
    char driver[256] = {0};
    if (SDL_AudioDriverName(driver, sizeof(driver)) == nullptr) driver[0] = '\0';
    *log << "Using audiodriver: " << driver << std::endl;
    // Only the upper bound is enforced: 1000 channels become 256, and smaller counts pass
    // unchanged.
    if (myMixingChannels > AUDIO_MAX_MIXING_CHANNELS) {
      log->Warning() << "Audio mixing channels " << myMixingChannels << " are more than "
                     << AUDIO_MAX_MIXING_CHANNELS << ": " << AUDIO_MAX_MIXING_CHANNELS << " are allocated"
                     << std::endl;
      myMixingChannels = AUDIO_MAX_MIXING_CHANNELS;
    }
    *log << "Number of audio channels allocated " << myMixingChannels << std::endl;
    Mix_AllocateChannels(myMixingChannels);
  }
  *log << "Mixer API initialized succesfully" << std::endl;
  *log << "" << std::endl;

  // A repeated Init replaces the earlier players, whose destructors halt sound and empty both
  // caches.
  DeleteParts();
  myMusicPlayer.reset(new CSDLMixerMusicPlayer);
  // Lets the music player start a fade-in shorter than one mixing step as a plain start.
  myMusicPlayer->SetMixingStep(mixingStep);
  myEffectPlayer.reset(new CSDLMixerEffectPlayer);
  myCommands.reset(new CSDLMixerCommands(this));
  return true;
}

// The flush comes last, so whatever the music restart and the effect cleanup logged goes out on
// this same update.
void CTaskSDLMixer::Update() {
  if (myMusicPlayer != nullptr) myMusicPlayer->Update();
  if (myEffectPlayer != nullptr) myEffectPlayer->Update();
  if (myFluidSynthLog != nullptr) myFluidSynthLog->Flush();
}

// The players go while the device is still open, so the effect player's destructor still finds
// channels to halt.
void CTaskSDLMixer::Exit() {
  DeleteParts();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Only now, with the music halted and the device closed: FluidSynth logs
  // from the audio thread while music plays. Ended before, the hook would
  // hand a flood back to standard error (megabytes of it), and as FluidSynth
  // sets a level's function and its data in two steps, the audio thread
  // could meet one without the other. The final flush then follows
  // everything the music logged.
  myFluidSynthLog.reset();
}

// The mixer's channels exist only while the device is open, as the
// players do.
void CTaskSDLMixer::OnPause() {
  // Pause only acts on music that is playing; effects are paused only while channels exist.
  if (myMusicPlayer != nullptr) myMusicPlayer->Pause();
  PauseEffects();
}

void CTaskSDLMixer::OnResume() {
  if (myMusicPlayer != nullptr) myMusicPlayer->Resume();
  ResumeEffects();
}

// Before Init, or after Exit, there is no console to run the line.
bool CTaskSDLMixer::ExecuteCommand(const std::string& line) { return ForwardTaskCommand(myCommands.get(), line); }

// --- music -----------------------------------------------------------------------

void CTaskSDLMixer::PlayMusic(const std::string& name) {
  if (myMusicPlayer != nullptr) myMusicPlayer->Play(name);
}

void CTaskSDLMixer::PlayMusicFadeIn(const std::string& name, int ms) {
  if (myMusicPlayer == nullptr) return;
  // Start clears the fade flag once it has faded in, so only this start fades, over ms.
  myMusicPlayer->SetFade(true, ms);
  myMusicPlayer->Play(name);
}

// Fades out or halts depending on the fade flag left by earlier calls.
void CTaskSDLMixer::StopMusic() {
  if (myMusicPlayer != nullptr) myMusicPlayer->Stop();
}

void CTaskSDLMixer::StopMusicFadeOut(int ms) {
  if (myMusicPlayer == nullptr) return;
  // The fade flag stays on after the stop, so the next Play also fades in over the same ms.
  myMusicPlayer->SetFade(true, ms);
  myMusicPlayer->Stop();
}

void CTaskSDLMixer::PauseMusic() {
  if (myMusicPlayer != nullptr) myMusicPlayer->Pause();
}

void CTaskSDLMixer::ResumeMusic() {
  if (myMusicPlayer != nullptr) myMusicPlayer->Resume();
}

void CTaskSDLMixer::SetMusicVolume(float volume) {
  if (myMusicPlayer != nullptr) myMusicPlayer->SetVolume(volume);
}

// Works without a player. A kept entry survives being replaced as current music.
void CTaskSDLMixer::PreloadMusic(const std::string& name) {
  CSDLMixerMusicData* music = CSDLMixerMusicData::FindOrLoad(name);
  if (music != nullptr) music->SetKeep(true);
}

void CTaskSDLMixer::UnloadMusic(const std::string& name) {
  CSDLMixerMusicData* current = myMusicPlayer != nullptr ? myMusicPlayer->GetCurrent() : nullptr;
  // The playing music is not evicted. Clearing its keep mark lets Start delete it once other music
  // takes its place.
  if (current != nullptr && current->GetFileName() == name) {
    // Freed when other music replaces it.
    current->SetKeep(false);
    return;
  }
  CSDLMixerMusicData::Evict(name);
}

// --- effects ---------------------------------------------------------------------

void CTaskSDLMixer::PlayEffect(const std::string& name) {
  if (myEffectPlayer != nullptr) myEffectPlayer->Play(name);
}

void CTaskSDLMixer::PauseEffects() {
  // HasChannels guards channel -1, since SDL_mixer walks its channel table without checking that
  // it exists.
  if (myEffectPlayer != nullptr && CSDLMixerEffectPlayer::HasChannels()) Mix_Pause(-1);
}

void CTaskSDLMixer::ResumeEffects() {
  if (myEffectPlayer != nullptr && CSDLMixerEffectPlayer::HasChannels()) Mix_Resume(-1);
}

void CTaskSDLMixer::SetEffectVolume(float volume) {
  if (myEffectPlayer != nullptr) myEffectPlayer->SetVolume(volume);
}

// A kept effect survives the effect player's cleanup of unkept entries.
void CTaskSDLMixer::PreloadEffect(const std::string& name) {
  CSDLMixerEffectData* effect = CSDLMixerEffectData::FindOrLoad(name);
  if (effect != nullptr) effect->SetKeep(true);
}

void CTaskSDLMixer::UnloadEffect(const std::string& name) {
  // A channel still playing the chunk is halted by the free.
  CSDLMixerEffectData::Evict(name);
}

}  // namespace vorn
