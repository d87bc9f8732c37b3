// The built program with a start-up script that starts the audio task.

#include <gtest/gtest.h>

#include <string>

#include "audio/audiofixture.h"

namespace vorn {
namespace testing {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProgramAudio, TheScriptStartsAudioAndItsLinesReachTheTask) {
  CTempDir dir;
  WriteToneWav("tone.wav", 22050, {{440, 1000}, {440, 1000}}, 2205);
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
  EXPECT_TRUE(Has(log, "Opening audio device with frequency: 22050Hz, format: S16LSB, channels: 2, chunksize: 512\t[OK]\n"));
  EXPECT_TRUE(Has(log, "Number of audio channels allocated 4\n"));
  EXPECT_TRUE(Has(log, "Mixer API initialized succesfully\n"));
  EXPECT_FALSE(Has(log, "Could not load effect-file  tone.wav"));
  EXPECT_TRUE(Has(log, "Could not load effect-file  missing.wav\n"));
  EXPECT_TRUE(Has(log, "PlayMusic -command the 1st parameter is of wrong type, should be string\n"));
  EXPECT_FALSE(Has(log, "doesn't exist"));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
