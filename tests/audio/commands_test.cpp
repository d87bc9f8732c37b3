// The audio task's console commands, start-up parameters, device log lines
// and file names travelling inside console lines.

#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "vorn/console/playeffectline.h"
#include "vorn/tasks/task_sdlmixer/audioformat.h"
#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicplayer.h"

namespace vorn {
namespace testing {
namespace {

// Each fixture test starts the task through the basic console with StartAudio and judges it by the
// lines CLogCapture collects, and by what SDL_mixer itself reports back. Table-driven tests clear
// the log before every row, so each row's expectations count only its own output. Warnings keeps
// just the warning-level lines in logged order, so a row can compare its exact list of warnings,
// with an empty list meaning none. Rows that restart the task call StopAudio at the end of the
// row, so the next StartAudio does not find a task already named "Audio".
std::vector<std::string> Warnings(const CLogCapture& log) {
  std::vector<std::string> found;
  for (size_t i = 0; i < log.lines.size(); ++i) {
    if (log.levels[i] == CLogger::LEVEL_WARNING) found.push_back(log.lines[i]);
  }
  return found;
}

// The second argument allows lowercase names: "s16lsb" is accepted only when it is true. Any name
// not in the table, including one with a trailing space, is rejected and converts to 0x8010, the
// table's S16LSB entry.
TEST(AudioFormat, NamesBothWaysAndEverythingElse) {
  const struct {
    const char* name;
    Uint16 format;
  } table[] = {{"U8", 0x0008},     {"S8", 0x8008},     {"U16LSB", 0x0010},
               {"S16LSB", 0x8010}, {"U16MSB", 0x1010}, {"S16MSB", 0x9010}};
  for (const auto& row : table) {
    EXPECT_TRUE(IsAudioFormatName(row.name, false)) << row.name;
    EXPECT_EQ(row.format, StringToAudioFormat(row.name, false)) << row.name;
    EXPECT_EQ(row.name, AudioFormatToString(row.format));
    const std::string lower = Lowercase(row.name);
    EXPECT_TRUE(IsAudioFormatName(lower, true)) << lower;
    EXPECT_FALSE(IsAudioFormatName(lower, false)) << lower;
    EXPECT_EQ(row.format, StringToAudioFormat(lower, true)) << lower;
  }
  for (const char* other : {"", "S16", "S16LSB ", "F32", "s16lsb"}) {
    EXPECT_FALSE(IsAudioFormatName(other, false)) << other;
    EXPECT_EQ(0x8010, StringToAudioFormat(other, false)) << other;
  }
  // Values that are not in the table, even one bit away from an entry such as 0x0011 next to
  // 0x0010, give an empty name.
  for (Uint16 other : {0x0000, 0x8020, 0x0011, 0xffff}) EXPECT_EQ("", AudioFormatToString(other));
}

class AudioCommandsTest : public AudioTest {};

// With no parameters and the dummy driver set in SetUp, the device opens at 22050 Hz, S16LSB, 2
// channels, a chunk of 1024 and 8 mixing channels. The expected list compares those exact strings
// in the order they were logged.
TEST_F(AudioCommandsTest, InitLogsTheDeviceAndTheMixer) {
  ASSERT_NE(StartAudio(), nullptr);
  SDL_version compiled;
  MIX_VERSION(&compiled);
  const SDL_version* linked = Mix_Linked_Version();
  auto version = [](const SDL_version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  };
  const std::vector<std::string> expected = {
      "Initializing audio [OK]",
      "Initializing mixer API",
      "Compiled with SDL_mixer version: " + version(compiled),
      "Running with SDL_mixer version: " + version(*linked),
      "Opening audio device with frequency: 22050Hz, format: S16LSB, channels: 2, chunksize: 1024\t[OK]",
      "Audio device opened 1 times  with parameters frequency: 22050Hz, format: S16LSB, channels: 2",
      "Using audiodriver: dummy",
      "Number of audio channels allocated 8",
      "Mixer API initialized succesfully",
  };
  std::vector<std::string> lines;
  for (const std::string& line : log.lines) {
    // "udio" matches both "Audio ..." and "... audio ...", so lines such as "Opening audio device"
    // and "Using audiodriver" are kept without listing each prefix.
    if (line.rfind("Initializing", 0) == 0 || line.find("SDL_mixer version") != std::string::npos ||
        line.find("udio") != std::string::npos || line.rfind("Mixer API", 0) == 0) {
      lines.push_back(line);
    }
  }
  EXPECT_EQ(expected, lines);
  EXPECT_EQ(8, Mix_AllocateChannels(-1));
  EXPECT_NE(nullptr, task->GetMusicPlayer());
  EXPECT_NE(nullptr, task->GetEffectPlayer());
}

// Parameters come in the order frequency, format, output channels, chunk size, mixing channels. A
// wrong-typed one keeps its default and warns, while the rest still apply: in the "fast" row, "S8"
// and 2048 are taken and the three words fall back to 22050, 2 and 8. "S32" and the number 16 both
// get the format warning, and lowercase "s16lsb" is accepted.
TEST_F(AudioCommandsTest, StartupParametersTakeWhatFitsAndWarnOfTheRest) {
  const struct {
    const char* params;
    int frequency;
    Uint16 format;
    int channels;
    int chunk;
    int mixing;
    std::vector<std::string> warnings;
  } table[] = {
      {"", 22050, 0x8010, 2, 1024, 8, {}},
      {", 44100, \"s16lsb\", 1", 44100, 0x8010, 1, 1024, 8, {}},
      {", 11025, \"U8\", 1, 512, 4", 11025, 0x0008, 1, 512, 4, {}},
      {", \"fast\", \"S8\", \"two\", 2048, \"many\"",
       22050,
       0x8008,
       2,
       2048,
       8,
       {"Audio 1st start-up parameter (frequency) is of wrong type, should be a number",
        "Audio 3rd start-up parameter (num_of_channels) is of wrong type, should be a number (1 = mono, 2 = "
        "stereo)",
        "Audio 5th start-up parameter (number_of_audio_channels) is of wrong type, should be a number"}},
      {", 22050, \"S32\"", 22050, 0x8010, 2, 1024, 8,
       {"Audio 2nd start-up parameter (format) is of wrong type, should be a string"}},
      {", 22050, 16, 2, \"big\"", 22050, 0x8010, 2, 1024, 8,
       {"Audio 2nd start-up parameter (format) is of wrong type, should be a string",
        "Audio 4th start-up parameter (chunk_size) is of wrong type, should be a number"}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.params);
    log.Clear();
    ASSERT_NE(StartAudio(row.params), nullptr);
    EXPECT_EQ(row.frequency, task->GetFrequency());
    EXPECT_EQ(row.format, task->GetFormat());
    EXPECT_EQ(row.channels, task->GetOutputChannels());
    EXPECT_EQ(row.chunk, task->GetChunkSize());
    EXPECT_EQ(row.mixing, task->GetMixingChannels());
    EXPECT_EQ(row.warnings, Warnings(log));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec shows what the device really opened with, not only what the task stored.
    EXPECT_EQ(1, Mix_QuerySpec(&frequency, &format, &channels));
    EXPECT_EQ(row.frequency, frequency);
    EXPECT_EQ(row.format, format);
    EXPECT_EQ(row.channels, channels);
    EXPECT_EQ(row.mixing, Mix_AllocateChannels(-1));
    StopAudio();
  }
}

// After a failed open both players stay null. The task still accepts commands and the calls below
// it, and nothing gets loaded.
TEST_F(AudioCommandsTest, DeviceFailuresLeaveATaskWithoutPlayersThatStillTakesLines) {
  // Three output channels: SDL refuses to open the device.
  ASSERT_NE(StartAudio(", 22050, \"S16LSB\", 3"), nullptr);
  // A failed open logs the attempted parameters twice, with "[failed]" and in the Mix_OpenAudio
  // line, then SDL's error text.
  EXPECT_TRUE(log.Contains("Opening audio device with frequency: 22050Hz, format: S16LSB, channels: 3, "
                           "chunksize: 1024\t[failed]"));
  EXPECT_TRUE(log.Contains("Mix_OpenAudio failed with parameters frequency: 22050Hz, format: S16LSB, "
                           "channels: 3, chunksize: 1024"));
  EXPECT_TRUE(log.Contains("Error description: "));
  EXPECT_FALSE(log.Contains("Mixer API initialized succesfully"));
  EXPECT_EQ(nullptr, task->GetMusicPlayer());
  EXPECT_EQ(nullptr, task->GetEffectPlayer());
  // ExecuteCommand still reports the line as handled even though there is no player to act on it.
  EXPECT_TRUE(task->ExecuteCommand("PlayEffect( \"x.wav\" )"));
  task->Update();
  task->OnPause();
  task->OnResume();
  task->PauseEffects();
  EXPECT_EQ(0, CSDLMixerEffectData::GetCount());
  StopAudio();

  // SDL takes an unknown driver name at start-up and refuses the device.
  setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  // The next test's SetUp sets the driver back to dummy, so this unknown driver stays within this
  // test.
  log.Clear();
  ASSERT_NE(StartAudio(), nullptr);
  EXPECT_TRUE(log.Contains("chunksize: 1024\t[failed]"));
  EXPECT_EQ(nullptr, task->GetEffectPlayer());
  EXPECT_TRUE(task->ExecuteCommand("PlayMusic( \"x.wav\" )"));
}

// Execute returns an empty string for every row, valid or not. A single missing fade time is
// enough to warn, while StopMusic takes empty parentheses but warns about any argument.
TEST_F(AudioCommandsTest, MisusedCommandsWarnAndReturnNothing) {
  WriteToneWav("m.wav", 22050, {{440, 1000}, {440, 1000}}, 22050);
  ASSERT_NE(StartAudio(), nullptr);
  const struct {
    const char* line;
    std::vector<std::string> warnings;
  } table[] = {
      {"PlayMusic", {"PlayMusic -command requires atleast one parameter"}},
      {"PlayMusic()", {"PlayMusic -command the 1st parameter is of wrong type, should be string"}},
      {"PlayMusic( 12 )", {"PlayMusic -command the 1st parameter is of wrong type, should be string"}},
      {"PlayMusicFadeIn", {"PlayMusicFadeIn -command requires atleast one parameter"}},
      {"PlayMusicFadeIn( 5, 5 )", {"PlayMusicFadeIn -command the 1st parameter is of wrong type, should be string"}},
      {"PlayMusicFadeIn( \"m.wav\" )",
       {"PlayMusicFadeIn -command the 2nd parameter is of wrong type, should be a number"}},
      {"PlayMusicFadeIn( \"m.wav\", \"slow\" )",
       {"PlayMusicFadeIn -command the 2nd parameter is of wrong type, should be a number"}},
      {"PlayMusicFadeIn( \"m.wav\", 20 )", {}},
      {"StopMusic", {}},
      {"StopMusic()", {}},
      {"StopMusic( 1 )", {"StopMusic -command, no parameters needed"}},
      {"StopMusicFadeOut", {"StopMusicFadeOut -command requires atleast one parameter"}},
      {"StopMusicFadeOut()", {"StopMusicFadeOut -command the 1st parameter is of wrong type, should be number"}},
      {"StopMusicFadeOut( \"soon\" )",
       {"StopMusicFadeOut -command the 1st parameter is of wrong type, should be number"}},
      {"StopMusicFadeOut( 20 )", {}},
      {"PlayEffect", {"PlayEffect -command requires atleast one parameter"}},
      {"PlayEffect( 7 )", {"PlayEffect -command the 1st parameter is of wrong type, should be string"}},
      {"PreloadEffect", {"PreloadEffect -command requires atleast one parameter"}},
      {"PreloadEffect()", {"PreloadEffect -command the 1st parameter is of wrong type, should be string"}},
  };
  for (const auto& row : table) {
    log.Clear();
    // Commands are reached through the task's "Audio::" prefix, as other code sends them.
    EXPECT_EQ("", Basic()->Execute(std::string("Audio::") + row.line)) << row.line;
    EXPECT_EQ(row.warnings, Warnings(log)) << row.line;
  }
  // Nothing was loaded by a refused command.
  EXPECT_EQ(0, CSDLMixerEffectData::GetCount());
}

// The player keeps a fade time and a fade flag between calls, and each start and stop reads or
// changes them.
TEST_F(AudioCommandsTest, FadeCommandsSetTheTimeThatTheNextStartAndStopUse) {
  WriteToneWav("m.wav", 22050, {{440, 1000}, {440, 1000}}, 22050 * 2);
  WriteToneWav("n.wav", 22050, {{440, 1000}, {440, 1000}}, 22050 * 2);
  ASSERT_NE(StartAudio(), nullptr);
  CSDLMixerMusicPlayer* player = task->GetMusicPlayer();

  // With no time given, which warns, the music still starts, fading in over 1000 ms, and the flag
  // reads false after the start.
  Run("Audio::PlayMusicFadeIn( \"m.wav\" )");
  EXPECT_EQ(1000, player->GetFadeTime());
  EXPECT_FALSE(player->GetFade());
  EXPECT_EQ(MIX_FADING_IN, Mix_FadingMusic());

  // The fractional time is cut to 800. A fade-out stop sets the flag, and the state becomes
  // stopped at once while SDL_mixer keeps fading.
  Run("Audio::StopMusicFadeOut( 800.9 )");
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_STOPPED, player->GetState());
  EXPECT_EQ(MIX_FADING_OUT, Mix_FadingMusic());
  EXPECT_TRUE(player->GetFade());
  EXPECT_EQ(800, player->GetFadeTime());

  // The flag stays on after the stop: the next plain start fades in as long.
  Run("Audio::PlayMusic( \"n.wav\" )");
  EXPECT_EQ(MIX_FADING_IN, Mix_FadingMusic());
  EXPECT_FALSE(player->GetFade());
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_PLAYING, player->GetState());

  // A plain stop leaves the flag as the last start left it (off), so this start plays without a
  // fade.
  Run("Audio::StopMusic");
  EXPECT_EQ(0, Mix_PlayingMusic());
  Run("Audio::PlayMusic( \"m.wav\" )");
  EXPECT_EQ(MIX_NO_FADING, Mix_FadingMusic());
  EXPECT_EQ(1, Mix_PlayingMusic());
}

// The probe records any call to "probe"; calls must still be empty at the end, showing that no
// name ran as a command.
TEST_F(AudioCommandsTest, FileNamesInLinesAreDataAndNeverRun) {
  std::vector<std::string> calls;
  CRecordingCommand probe("probe", "P", &calls);
  Basic()->AddCommand("probe", &probe);
  ASSERT_NE(StartAudio(), nullptr);

  // Names the console carries whole inside quotes, in lines written by
  // hand: they reach the loader unchanged.
  const std::vector<std::string> carried = {"a;probe().wav", "b::probe().wav", "c//probe().wav",
                                           "d),probe(),(.wav", "e = probe().wav"};
  // Each name appears unchanged in the load error, so the console passed it through whole. No such
  // files exist here, so every load fails.
  for (const std::string& name : carried) {
    log.Clear();
    Run("Audio::PlayEffect( \"" + name + "\" );");
    EXPECT_TRUE(log.Contains("Could not load effect-file  " + name)) << name;
  }
  // A real file with such a name plays.
  WriteToneWav("g;probe().wav", 22050, {{440, 1000}, {440, 1000}}, 2205);
  Run("Audio::PlayEffect( \"g;probe().wav\" );");
  EXPECT_NE(nullptr, CSDLMixerEffectData::Find("g;probe().wav"));

  // Code that builds the line from a name builds none for any of these,
  // nor for names the console could not carry at all.
  std::vector<std::string> refused = carried;
  // MakePlayEffectLine refuses even names the console carries, and names with a double quote,
  // newline or carriage return, each with one warning and an empty line.
  for (const char* name : {"g;probe().wav", "h\" ); probe(); ( \"", "i\"probe()", "j\nprobe()", "k\rprobe()"})
    refused.push_back(name);
  for (const std::string& name : refused) {
    log.Clear();
    EXPECT_EQ("", MakePlayEffectLine(name)) << name;
    EXPECT_EQ(1u, Warnings(log).size()) << name;
  }
  // Quotes of the other kind and "=" stay data inside the double quotes.
  for (const std::string name : {"f'probe'.wav", "e = probe.wav", "data/sfx/kitten_01.wav"}) {
    const std::string line = MakePlayEffectLine(name);
    ASSERT_EQ("Audio::PlayEffect( \"" + name + "\" );", line);
    log.Clear();
    Run(line);
    EXPECT_TRUE(log.Contains("Could not load effect-file  " + name)) << name;
  }
  EXPECT_TRUE(calls.empty());
  // The probe is a local, so it is removed before it goes out of scope rather than left registered
  // in the basic console that lives on.
  Basic()->RemoveCommand("probe");
}

}  // namespace
}  // namespace testing
}  // namespace vorn
