// Loaded files shared by name, freed when silent or replaced, kept when
// preloaded; files that do not load and plays that fail.

#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "vorn/tasks/task_sdlmixer/csdlmixereffectdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixereffectplayer.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicdata.h"
#include "vorn/tasks/task_sdlmixer/csdlmixermusicplayer.h"

namespace vorn {
namespace testing {
namespace {

int CountLines(const CLogCapture& log, const std::string& text) {
  int count = 0;
  for (const std::string& line : log.lines) count += line == text ? 1 : 0;
  return count;
}

std::vector<std::string> EffectNames() {
  std::vector<std::string> names;
  for (CSDLMixerEffectData* data : CSDLMixerEffectData::GetAll()) names.push_back(data->GetFileName());
  return names;
}

class AudioCacheTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // A fifth of a second each: short enough to wait for in real time, long
    // enough to be still sounding when checked right after a start.
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
      WriteToneWav(name, 22050, {{440, 2000}, {440, 2000}}, 22050 / 5);
    }
    WriteToneWav("long.wav", 22050, {{440, 2000}, {440, 2000}}, 22050 * 3);
    ASSERT_NE(StartAudio(), nullptr);
  }
};

TEST_F(AudioCacheTest, PlayedEffectsAreSharedWhileSoundingAndFreedAfterSilence) {
  Run("Audio::PlayEffect( \"a.wav\" )");
  Run("Audio::PlayEffect( \"a.wav\" )");
  EXPECT_EQ(2, Mix_Playing(-1));
  EXPECT_EQ(1, CountLines(log, "new CSDLMixerEffectData( a.wav ) "));
  EXPECT_EQ(1, CSDLMixerEffectData::GetCount());

  task->Update();  // still sounding: nothing freed
  EXPECT_EQ(1, CSDLMixerEffectData::GetCount());
  ASSERT_TRUE(WaitForSilence());
  task->Update();
  EXPECT_EQ(0, CSDLMixerEffectData::GetCount());
  EXPECT_EQ(1, CountLines(log, "freed CSDLMixerEffectData"));
  EXPECT_FALSE(task->GetEffectPlayer()->IsCleanupPending());

  Run("Audio::PlayEffect( \"a.wav\" )");
  EXPECT_EQ(2, CountLines(log, "new CSDLMixerEffectData( a.wav ) "));
}

TEST_F(AudioCacheTest, PreloadedEffectsSurviveTheCleanupInTheirOrder) {
  Run("Audio::PreloadEffect( \"c.wav\" )");
  Run("Audio::PlayEffect( \"b.wav\" )");
  Run("Audio::PreloadEffect( \"a.wav\" )");
  Run("Audio::PlayEffect( \"c.wav\" )");
  EXPECT_EQ((std::vector<std::string>{"c.wav", "b.wav", "a.wav"}), EffectNames());
  ASSERT_TRUE(WaitForSilence());
  task->Update();
  EXPECT_EQ((std::vector<std::string>{"c.wav", "a.wav"}), EffectNames());
  EXPECT_EQ(1, CountLines(log, "new CSDLMixerEffectData( c.wav ) "));

  // Every one kept: the pass still ends, and nothing moves out of order.
  Run("Audio::PreloadEffect( \"b.wav\" )");
  Run("Audio::PlayEffect( \"a.wav\" )");
  ASSERT_TRUE(WaitForSilence());
  task->Update();
  EXPECT_EQ((std::vector<std::string>{"c.wav", "a.wav", "b.wav"}), EffectNames());

  task->UnloadEffect("a.wav");
  EXPECT_EQ((std::vector<std::string>{"c.wav", "b.wav"}), EffectNames());
  StopAudio();
  EXPECT_EQ(0, CSDLMixerEffectData::GetCount());
}

TEST_F(AudioCacheTest, FilesThatDoNotLoadLogEveryTimeAndStayOutOfTheCache) {
  const struct {
    const char* line;
    const char* error;
  } table[] = {
      {"Audio::PlayEffect( \"missing.wav\" )", "Could not load effect-file  missing.wav"},
      {"Audio::PreloadEffect( \"missing.wav\" )", "Could not load effect-file  missing.wav"},
      {"Audio::PlayMusic( \"missing.ogg\" )", "Could not load music-file  missing.ogg"},
  };
  WriteFile("junk.wav", "RIFF0000WAVEjunk");
  for (const auto& row : table) {
    log.Clear();
    Run(row.line);
    Run(row.line);
    EXPECT_EQ(2, CountLines(log, row.error)) << row.line;
    int says = 0;
    for (size_t i = 0; i < log.lines.size(); ++i) {
      if (log.lines[i].rfind("SDL_Mixer says: ", 0) == 0 && log.levels[i] == CLogger::LEVEL_ERROR) ++says;
    }
    EXPECT_EQ(2, says) << row.line;
  }
  log.Clear();
  Run("Audio::PlayEffect( \"junk.wav\" )");
  EXPECT_EQ(1, CountLines(log, "Could not load effect-file  junk.wav"));
  task->PreloadMusic("missing.ogg");
  EXPECT_EQ(0, CSDLMixerEffectData::GetCount());
  EXPECT_EQ(0, CSDLMixerMusicData::GetCount());
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_STOPPED, task->GetMusicPlayer()->GetState());
  EXPECT_EQ(nullptr, task->GetMusicPlayer()->GetCurrent());
}

TEST_F(AudioCacheTest, BusyChannelsRefuseAnEffectWithWarnings) {
  StopAudio();
  ASSERT_NE(StartAudio(", 22050, \"S16LSB\", 2, 1024, 1"), nullptr);
  Run("Audio::PlayEffect( \"long.wav\" )");
  log.Clear();
  Run("Audio::PlayEffect( \"a.wav\" )");
  EXPECT_EQ(1, CountLines(log, "Could not play the effect: a.wav"));
  EXPECT_TRUE(task->GetEffectPlayer()->IsCleanupPending());
  EXPECT_EQ(2, CSDLMixerEffectData::GetCount());
}

TEST_F(AudioCacheTest, NewMusicStartsAtOnceAndFreesTheOldUnlessPreloaded) {
  Run("Audio::PlayMusic( \"long.wav\" )");
  // The first start of a run fades in over three seconds.
  EXPECT_EQ(MIX_FADING_IN, Mix_FadingMusic());
  EXPECT_EQ(3000, task->GetMusicPlayer()->GetFadeTime());
  Run("Audio::PlayMusic( \"a.wav\" )");
  EXPECT_EQ(MIX_NO_FADING, Mix_FadingMusic());
  EXPECT_EQ(1, CSDLMixerMusicData::GetCount());
  EXPECT_EQ(1, CountLines(log, "freed CSDLMixerMusicData"));

  task->PreloadMusic("b.wav");
  Run("Audio::PlayMusic( \"b.wav\" )");
  Run("Audio::PlayMusic( \"c.wav\" )");
  EXPECT_NE(nullptr, CSDLMixerMusicData::Find("b.wav"));
  EXPECT_EQ(nullptr, CSDLMixerMusicData::Find("a.wav"));
  EXPECT_EQ(1, CountLines(log, "new CSDLMixerMusicData( b.wav ) "));

  // Unloading the current music only drops its keep flag.
  task->PreloadMusic("c.wav");
  task->UnloadMusic("c.wav");
  ASSERT_NE(nullptr, CSDLMixerMusicData::Find("c.wav"));
  EXPECT_FALSE(CSDLMixerMusicData::Find("c.wav")->IsKept());
  task->UnloadMusic("b.wav");
  EXPECT_EQ(nullptr, CSDLMixerMusicData::Find("b.wav"));
  Run("Audio::PlayMusic( \"a.wav\" )");
  EXPECT_EQ(nullptr, CSDLMixerMusicData::Find("c.wav"));
}

TEST_F(AudioCacheTest, MusicLoopsUntilStoppedAndStopLeavesItStopped) {
  Run("Audio::PlayMusicFadeIn( \"a.wav\", 0 )");
  CSDLMixerMusicPlayer* player = task->GetMusicPlayer();
  for (int i = 0; i < 2000 && Mix_PlayingMusic(); ++i) SDL_Delay(1);
  ASSERT_EQ(0, Mix_PlayingMusic());
  task->Update();
  EXPECT_EQ(1, Mix_PlayingMusic());
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_PLAYING, player->GetState());
  EXPECT_EQ(1, CountLines(log, "new CSDLMixerMusicData( a.wav ) "));

  task->OnPause();
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_PAUSED, player->GetState());
  EXPECT_EQ(1, Mix_PausedMusic());
  task->OnResume();
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_PLAYING, player->GetState());
  EXPECT_EQ(0, Mix_PausedMusic());

  task->PauseMusic();
  Run("Audio::StopMusic");
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_STOPPED, player->GetState());
  Run("Audio::StopMusic");
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_STOPPED, player->GetState());
  for (int i = 0; i < 2000 && Mix_PlayingMusic() && !Mix_PausedMusic(); ++i) SDL_Delay(1);
  task->Update();
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_STOPPED, player->GetState());
}

// At 22050 Hz a chunk of 1024 samples is a fade step of 46 ms. SDL_mixer
// gives a shorter fade-in no steps and divides by their number when a
// fade-out comes before the next mix: shorter ones start without a fade.
// The audio lock keeps the mixer from running between the commands.
TEST_F(AudioCacheTest, FadeInsShorterThanAMixingStepStartPlainAndCanFadeOut) {
  struct Case {
    int fadeInMs;
    Mix_Fading expected;
  };
  const Case cases[] = {{-5, MIX_NO_FADING}, {1, MIX_NO_FADING}, {45, MIX_NO_FADING},
                        {46, MIX_FADING_IN}, {1000, MIX_FADING_IN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fadeInMs);
    SDL_LockAudio();
    Run("Audio::PlayMusicFadeIn( \"long.wav\", " + std::to_string(c.fadeInMs) + " )");
    EXPECT_EQ(c.expected, Mix_FadingMusic());
    EXPECT_EQ(1, Mix_PlayingMusic());
    Run("Audio::StopMusicFadeOut( 10 )");
    EXPECT_EQ(MIX_FADING_OUT, Mix_FadingMusic());
    SDL_UnlockAudio();
    EXPECT_EQ(CSDLMixerMusicPlayer::STATE_STOPPED, task->GetMusicPlayer()->GetState());
    // The next start must not find this music still fading out.
    Mix_HaltMusic();
  }
}

TEST_F(AudioCacheTest, AMusicStartThatFailsIsReportedOnceAndNotRetried) {
  task->PreloadMusic("a.wav");
  // With the device closed under it, the mixer refuses to start music.
  Mix_CloseAudio();
  log.Clear();
  Run("Audio::PlayMusic( \"a.wav\" )");
  for (int i = 0; i < 5; ++i) task->Update();
  EXPECT_EQ(1, CountLines(log, "Could not play music: a.wav"));
  EXPECT_EQ(CSDLMixerMusicPlayer::STATE_STOPPED, task->GetMusicPlayer()->GetState());
  EXPECT_NE(nullptr, task->GetMusicPlayer()->GetCurrent());
  // The task's own teardown expects the device it opened.
  ASSERT_EQ(0, Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024));
}

}  // namespace
}  // namespace testing
}  // namespace vorn

namespace vorn {
namespace testing {
namespace {

TEST(AudioWithoutDevice, OperationsDoNothingAndPreloadsFailCleanly) {
  CTempDir dir;
  CLogCapture log;
  WriteToneWav("a.wav", 22050, {{440, 2000}, {440, 2000}}, 1102);
  CTaskSDLMixer task;
  task.PlayMusic("a.wav");
  task.PlayMusicFadeIn("a.wav", 10);
  task.StopMusicFadeOut(10);
  task.PauseMusic();
  task.ResumeMusic();
  task.SetMusicVolume(0.5f);
  task.PlayEffect("a.wav");
  task.PauseEffects();
  task.ResumeEffects();
  task.SetEffectVolume(0.5f);
  task.OnPause();
  task.OnResume();
  task.Update();
  EXPECT_TRUE(task.ExecuteCommand("PlayEffect( \"a.wav\" )"));
  EXPECT_TRUE(log.lines.empty());

  // Effects need the open device to load; whether music loads without one
  // is up to SDL_mixer, but unloading it works on the cache all the same.
  task.PreloadEffect("a.wav");
  EXPECT_TRUE(log.Contains("Could not load effect-file  a.wav"));
  EXPECT_EQ(0, CSDLMixerEffectData::GetCount());
  task.PreloadMusic("a.wav");
  task.UnloadMusic("a.wav");
  EXPECT_EQ(0, CSDLMixerMusicData::GetCount());
}

}  // namespace
}  // namespace testing
}  // namespace vorn
