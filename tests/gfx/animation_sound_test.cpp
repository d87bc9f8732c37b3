/*
 * Checks that sound frames reach the audio task as PlayEffect console lines. A recording task
 * takes the place of the audio task under the name "Audio". The tests cover the order in which
 * sprites that are due together play, the names MakePlayEffectLine refuses and how they are
 * logged, a missing audio task, and an empty file name. Each sprite has one animation that does
 * not loop, so it finishes once its frames are done.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/animation_fixture.h"
#include "vorn/console/consolesafetext.h"
#include "vorn/console/playeffectline.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/cframerect.h"
#include "vorn/gfx/cframesound.h"
#include "vorn/taskcore/ctask.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/taskcore/ctaskmanager.h"

namespace vorn {
namespace {

using testing::AnimationTest;
using testing::CLogLines;
using testing::NewSheet;
using testing::Updater;

// Stands in for the audio task: keeps the commands sent to it.
class CRecordingAudio : public CTask {
 public:
  void Update() override {}
  bool ExecuteCommand(const std::string& line) override {
    theLines.push_back(line);
    return true;
  }
  // Static, because the factory creates the task itself and the test has no pointer to the
  // instance.
  static std::vector<std::string> theLines;
};
std::vector<std::string> CRecordingAudio::theLines;

// Registers the type when the program starts, so that StartTask can create it by this name.
const CTaskTypeRegistrar<CRecordingAudio> theRecordingAudioType("anim_test_audio");

// Runs the audio stand-in under the name "Audio" while it exists.
class CAudioTask {
 public:
  CAudioTask() {
    CRecordingAudio::theLines.clear();
    // Starts the task with the name "Audio", which is the one the sound frame sends to.
    EXPECT_TRUE(CTaskFactory::GetSingletonPtr()->StartTask("anim_test_audio", "Audio", 100, nullptr));
  }
  ~CAudioTask() {
    // The manager runs one pass after the stop before the dead task is deleted. The missing-task
    // test asserts that FindTask("Audio") comes back null afterwards.
    CTaskFactory::GetSingletonPtr()->StopTask("Audio");
    CTaskManager::GetSingletonPtr()->RunOnce();
    CTaskFactory::GetSingletonPtr()->DeleteDeadTasks();
  }
};

// A sound frame alone, or followed by a rect frame so that it keeps playing.
CAnimatedSprite* NewSoundSprite(const std::string& file, bool thenRect = false) {
  CAnimatedSprite* sprite = new CAnimatedSprite(NewSheet());
  // Built with false, so the animation ends after its frames instead of starting over.
  CAnimation* animation = new CAnimation("sound", false);
  CFrameSound* frame = new CFrameSound;
  frame->SetSoundFile(file);
  animation->AddFrame(frame);
  if (thenRect) animation->AddFrame(new CFrameRect(100, testing::SheetFrame(0)));
  sprite->AddAnimation(animation);
  return sprite;
}

TEST_F(AnimationTest, SoundFramePlaysThroughTheAudioTask) {
  CAudioTask audio;
  CAnimatedSprite* sprite = NewSoundSprite("data/sfx/meow 1.wav");
  CAnimatedSprite* next = NewSoundSprite("next.wav");
  sprite->PlayAnimation("sound");
  next->PlayAnimation("sound");
  Updater()->Update(1000);
  // The task gets the call without the "Audio::" prefix and the ";" that MakePlayEffectLine puts
  // on its line.
  EXPECT_EQ(std::vector<std::string>{"PlayEffect( \"data/sfx/meow 1.wav\" )"}, CRecordingAudio::theLines);
  EXPECT_FALSE(sprite->IsPlaying()) << "a sound frame is done at once";
  // the pass ended at the sprite that paused itself; the next one plays in the next frame
  EXPECT_TRUE(next->IsPlaying());
  Updater()->Update(1016);
  // The second sprite plays its sound 16 later, on the next update.
  EXPECT_EQ(2u, CRecordingAudio::theLines.size());
  EXPECT_FALSE(next->IsPlaying());
  delete sprite;
  delete next;
}

TEST_F(AnimationTest, SpritesDueTogetherPlayInInsertionOrder) {
  CAudioTask audio;
  CAnimatedSprite* a = NewSoundSprite("a.wav", true);
  CAnimatedSprite* b = NewSoundSprite("b.wav", true);
  b->PlayAnimation("sound");
  a->PlayAnimation("sound");
  Updater()->Update(1000);
  // b's animation was started first and its sound comes first, even though a was created first.
  EXPECT_EQ((std::vector<std::string>{"PlayEffect( \"b.wav\" )", "PlayEffect( \"a.wav\" )"}),
            CRecordingAudio::theLines);
  CRecordingAudio::theLines.clear();
  a->Stop();
  b->Stop();
  a->PlayAnimation("sound");
  b->PlayAnimation("sound");
  Updater()->Update(2000);
  // After both are stopped and started again in the other order, a now comes first.
  EXPECT_EQ((std::vector<std::string>{"PlayEffect( \"a.wav\" )", "PlayEffect( \"b.wav\" )"}),
            CRecordingAudio::theLines);
  delete a;
  delete b;
}

TEST_F(AnimationTest, SoundNamesThatWouldChangeTheLineAreRefused) {
  CAudioTask audio;
  // Quotes, ";", "(", ")", "::", "//", CR, LF, tab and DEL are all refused. A single ":" or "/" is
  // accepted, as the list of allowed names below shows.
  const std::string refused[] = {"a\".wav",        "boom.wav\" ); quit(",    "a;quit",  "a(b",
                                 "a)b",            "Audio::PlayMusic",       "x//y",    "\"",
                                 "j\nquit",        "k\rquit",                "tab\there", "del\x7f.wav",
                                 "d),quit(),(.wav"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsSafeConsoleText(name));
    {
      // The one builder of the line: no line, one warning.
      CLogLines log;
      EXPECT_EQ("", MakePlayEffectLine(name));
      EXPECT_EQ(1u, log.Count());
      EXPECT_TRUE(log.Has("Sound file name refused", CLogger::LEVEL_WARNING));
    }
    // The sound frame goes through it: done, nothing sent, one warning.
    CLogLines log;
    CFrameSound frame;
    frame.SetSoundFile(name);
    CAnimatedSprite sprite(NewSheet());
    // Apply still reports the frame as done when the name is refused, so the animation goes on.
    EXPECT_TRUE(frame.Apply(&sprite, 0));
    EXPECT_EQ(1u, log.Count());
    EXPECT_TRUE(log.Has("Sound file name refused", CLogger::LEVEL_WARNING));
  }
  EXPECT_TRUE(CRecordingAudio::theLines.empty());

  // Control characters never reach the log raw: the warning stays one line.
  {
    CLogLines log;
    MakePlayEffectLine("j\nquit\x01");
    // The newline and \x01 are written as \x0a and \x01 in the warning.
    EXPECT_TRUE(log.Has("Sound file name refused, it would change the console line: j\\x0aquit\\x01"));
  }

  // Spaces, a single colon or slash, "-", "_" and UTF-8 bytes are all let through without a
  // warning.
  for (const std::string name : {"boom.wav", "data/sfx/a b.wav", "a:b.wav", "a/b.wav", "x-1_2.ogg", "\xc3\xa9.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsSafeConsoleText(name));
    CLogLines log;
    EXPECT_EQ("Audio::PlayEffect( \"" + name + "\" );", MakePlayEffectLine(name));
    EXPECT_EQ(0u, log.Count());
  }
}

TEST_F(AnimationTest, SoundFrameWithoutAudioTaskCostsOneErrorLine) {
  ASSERT_EQ(nullptr, CTaskFactory::GetSingletonPtr()->FindTask("Audio"));
  CAnimatedSprite* sprite = NewSoundSprite("boom.wav");
  CLogLines log;
  sprite->PlayAnimation("sound");
  Updater()->Update(1000);
  EXPECT_EQ(1u, log.Count());
  // Either form of the error line is accepted.
  EXPECT_TRUE(log.Has("Audio", CLogger::LEVEL_ERROR) || log.Has("[ERROR] ")) << "no error line";
  delete sprite;
}

TEST_F(AnimationTest, EmptySoundFrameIsDoneAtOnceAndPlaysNothing) {
  CAudioTask audio;
  // An empty name sends nothing and logs nothing, and the frame counts as done.
  CAnimatedSprite* sprite = NewSoundSprite("");
  CLogLines log;
  sprite->PlayAnimation("sound");
  Updater()->Update(1000);
  EXPECT_FALSE(sprite->IsPlaying());
  EXPECT_TRUE(CRecordingAudio::theLines.empty());
  EXPECT_EQ(0u, log.Count());
  delete sprite;
}

}  // namespace
}  // namespace vorn
