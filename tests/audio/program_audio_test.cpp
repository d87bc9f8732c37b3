// The built program with a start-up script that starts the audio task.

#include <gtest/gtest.h>

#include <string>

#include "audio/audiofixture.h"

namespace vorn {
namespace testing {
namespace {

// True when `part` occurs anywhere in `text`; an empty `part` always matches, since find of an
// empty string returns 0.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProgramAudio, TheScriptStartsAudioAndItsLinesReachTheTask) {
  CTempDir dir;
  WriteToneWav("tone.wav", 22050, {{440, 1000}, {440, 1000}}, 2205);
  // The script exercises a preloaded effect, an effect whose file does not exist and PlayMusic
  // given a number instead of a string, then quits; each gives one of the log lines checked below.
  WriteFile("autoexec.txt",
            "taskload( \"sdl_mixer\" )\n"
            "starttask( \"audio\", \"Audio\", 20, 22050, \"s16lsb\", 2, 512, 4 )\n"
            "Audio::PreloadEffect( \"tone.wav\" )\n"
            "Audio::PlayEffect( \"tone.wav\" );\n"
            "Audio::PlayEffect( \"missing.wav\" );\n"
            "Audio::PlayMusic( 3 )\n"
            "quit\n");
  ASSERT_EQ(0, RunProgram(20));
  const std::string log = ReadFile("log.txt");
  // Matched exactly, including the tab before "[OK]" and the line end, so a change in the task's
  // wording or spacing fails here.
  EXPECT_TRUE(Has(log, "Opening audio device with frequency: 22050Hz, format: S16LSB, channels: 2, chunksize: 512\t[OK]\n"));
  EXPECT_TRUE(Has(log, "Number of audio channels allocated 4\n"));
  EXPECT_TRUE(Has(log, "Mixer API initialized succesfully\n"));
  // The double space after "effect-file" is part of the expected text, so the positive check below
  // for missing.wav depends on it too.
  EXPECT_FALSE(Has(log, "Could not load effect-file  tone.wav"));
  EXPECT_TRUE(Has(log, "Could not load effect-file  missing.wav\n"));
  EXPECT_TRUE(Has(log, "PlayMusic -command the 1st parameter is of wrong type, should be string\n"));
  EXPECT_FALSE(Has(log, "doesn't exist"));
}

// Each run is a fresh process: SDL_mixer shuts its MOD player down safely
// once it has started it in the process, whatever the format.
TEST(ProgramAudio, EveryFormatNameOpensTheDevicePlaysAndClosesIt) {
  // Each format name passed to starttask, paired with the format the device is expected to report
  // once opened; the unsigned 16-bit names open as their signed twins.
  const struct {
    const char* name;
    const char* opened;  // the device's format
  } table[] = {{"U8", "U8"},         {"S8", "S8"},         {"U16LSB", "S16LSB"},
               {"S16LSB", "S16LSB"}, {"U16MSB", "S16MSB"}, {"S16MSB", "S16MSB"}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    CTempDir dir;
    WriteToneWav("beep.wav", 22050, {{440, 1000}}, 441);
    // Only frequency and format are given, so the checks below expect 2 channels and a chunk size
    // of 1024 in the opening line.
    WriteFile("autoexec.txt", std::string("taskload( \"sdl_mixer\" )\n"
                                          "starttask( \"audio\", \"Audio\", 20, 22050, \"") +
                                  row.name +
                                  "\" )\n"
                                  "Audio::PlayEffect( \"beep.wav\" );\n"
                                  "stoptask( \"Audio\" )\n"
                                  "quit\n");
    ASSERT_EQ(0, RunProgram(20));
    const std::string log = ReadFile("log.txt");
    EXPECT_TRUE(Has(log, std::string("Opening audio device with frequency: 22050Hz, format: ") + row.name +
                             ", channels: 2, chunksize: 1024\t[OK]\n"));
    EXPECT_TRUE(Has(log, std::string("Audio device opened 1 times  with parameters frequency: 22050Hz, format: ") +
                             row.opened + ", channels: 2\n"));
    // The explanatory line must appear exactly when the opened format differs from the requested
    // one, that is for U16LSB and U16MSB and for no other row.
    EXPECT_EQ(std::string(row.name) != row.opened,
              Has(log, std::string("Audio format ") + row.name + " is opened as " + row.opened +
                           ": SDL_mixer cannot start or close its MOD player with unsigned 16-bit samples\n"));
    EXPECT_TRUE(Has(log, "new CSDLMixerEffectData( beep.wav )"));
    EXPECT_FALSE(Has(log, "Could not load effect-file"));
    EXPECT_TRUE(Has(log, "CTaskFactory::StopTask() called"));
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
