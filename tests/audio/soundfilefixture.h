#ifndef VORN_TESTS_AUDIO_SOUNDFILEFIXTURE_H
#define VORN_TESTS_AUDIO_SOUNDFILEFIXTURE_H

// Sound files handed to the audio task as effect and as music, with the
// error lines each gives: one table row per file.

#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicplayer.h"

namespace vorn {
namespace testing {

// The little-endian writer's twin, for IFF files.
inline void PutBE(std::string& out, uint32_t value, int bytes) {
  for (int b = bytes - 1; b >= 0; --b) out += static_cast<char>((value >> (8 * b)) & 0xff);
}

// A sound file and the error line it gives as effect and as music.
struct CSoundCase {
  const char* name;
  std::string bytes;
  std::string effectLine;  // "" plays
  std::string musicLine;   // "" plays
};

class SoundFileTest : public AudioTest {
 protected:
  // The error lines of the log.
  std::vector<std::string> Errors() const {
    std::vector<std::string> found;
    for (size_t i = 0; i < log.lines.size(); ++i) {
      if (log.levels[i] == CLogger::LEVEL_ERROR) found.push_back(log.lines[i]);
    }
    return found;
  }

  // Plays the file as an effect: with effectLine "" it must load without
  // an error line, otherwise give "Could not load effect-file  " and then
  // effectLine. Then plays it as music in the same way. The task must be
  // running.
  void ExpectEffectAndMusic(const std::string& file, const std::string& effectLine,
                            const std::string& musicLine) {
    log.Clear();
    Run("Audio::PlayEffect( \"" + file + "\" )");
    if (effectLine.empty()) {
      EXPECT_EQ(std::vector<std::string>{}, Errors());
      EXPECT_NE(nullptr, CSDLMixerEffectData::Find(file));
    } else {
      EXPECT_EQ((std::vector<std::string>{"Could not load effect-file  " + file, effectLine}), Errors());
      EXPECT_EQ(nullptr, CSDLMixerEffectData::Find(file));
    }

    log.Clear();
    Run("Audio::PlayMusic( \"" + file + "\" )");
    CSDLMixerMusicData* current = task->GetMusicPlayer()->GetCurrent();
    if (musicLine.empty()) {
      EXPECT_EQ(std::vector<std::string>{}, Errors());
      ASSERT_NE(nullptr, current);
      EXPECT_EQ(file, current->GetFileName());
      EXPECT_EQ(CSDLMixerMusicPlayer::STATE_PLAYING, task->GetMusicPlayer()->GetState());
    } else {
      EXPECT_EQ((std::vector<std::string>{"Could not load music-file  " + file, musicLine}), Errors());
      EXPECT_TRUE(current == nullptr || current->GetFileName() != file);
    }
    task->Update();
  }

  // Writes each case as a file named `stem`, its number and `extension`,
  // and plays it both ways. The task must be running.
  void ExpectCases(const std::vector<CSoundCase>& cases, const std::string& stem, const std::string& extension) {
    int number = 0;
    for (const CSoundCase& row : cases) {
      SCOPED_TRACE(row.name);
      const std::string file = stem + std::to_string(++number) + extension;
      WriteFile(file, row.bytes);
      ExpectEffectAndMusic(file, row.effectLine, row.musicLine);
    }
  }
};

}  // namespace testing
}  // namespace vorn

#endif
