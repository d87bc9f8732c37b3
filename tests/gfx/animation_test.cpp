/*
 * Exercises sprite animation: an animated sprite holds named animations of timed frames,
 * PlayAnimation puts it in the shared updater, and each Updater()->Update(time) applies the
 * current frame and moves the frame index on once that frame's length has passed. The tests pin
 * down several behaviours: a frame shows one update after its index was chosen, looping and
 * non-looping animations end differently, there is a 250 ms wait when nothing can be shown, and
 * slowdown scales frame times. They also cover the frame type tables, the frame factory and
 * wrapped frames. Cases that share the updater call Update(0) first so their timings start from a
 * clock of 0.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/animation_fixture.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/cframefactory.h"
#include "vorn/gfx/cframerect.h"
#include "vorn/gfx/cframesound.h"

namespace vorn {
namespace {

using testing::AnimationTest;
using testing::CLogLines;
using testing::NewSheet;
using testing::SheetFrame;
using testing::Updater;

// An animation of `count` rect frames over the sheet, each `length` ms.
CAnimation* NewRectAnimation(const std::string& name, bool loop, int count, types::ticks length) {
  CAnimation* animation = new CAnimation(name, loop);
  // Frame i shows sheet rectangle SheetFrame(i), so ShownFrame can tell from the image rectangle
  // which frame was applied last.
  for (int i = 0; i < count; ++i) animation->AddFrame(new CFrameRect(length, SheetFrame(i)));
  return animation;
}

// Which sheet frame the sprite shows, -1 for any other rectangle.
int ShownFrame(const CAnimatedSprite& sprite) {
  // Only sheet frames 0 to 3 are checked; the whole sheet, which the sprite shows before any frame
  // is applied, yields -1.
  for (int i = 0; i < 4; ++i)
    if (sprite.GetImageRect() == SheetFrame(i)) return i;
  return -1;
}

// One expected state: `at` is the clock passed to the updater, and `shown` is compared through
// ShownFrame, so it may be -1.
struct Step {
  types::ticks at;
  int shown;  // sheet frame on the sprite after the update
  int frame;  // current frame index after the update
  bool playing;
};

// Checks after each update that the sprite's own IsPlaying and the updater's view agree, so a
// sprite that stops must also leave the updater's playing list.
void RunSteps(CAnimatedSprite& sprite, const std::vector<Step>& steps, const std::string& what) {
  for (const Step& s : steps) {
    Updater()->Update(s.at);
    EXPECT_EQ(s.shown, ShownFrame(sprite)) << what << " at " << s.at;
    EXPECT_EQ(s.frame, sprite.GetCurrentFrame()) << what << " at " << s.at;
    EXPECT_EQ(s.playing, sprite.IsPlaying()) << what << " at " << s.at;
    EXPECT_EQ(s.playing, Updater()->IsPlaying(&sprite)) << what << " at " << s.at;
  }
}

TEST_F(AnimationTest, FramesApplyOneUpdateLateLoopingOrNot) {
  struct Case {
    const char* what;
    bool loop;
    std::vector<Step> steps;
  };
  // With 100 ms frames and play started at clock 0, the update at 1000 applies frame 0 and points
  // the index at 1. The updates at 1050 and 1099 change nothing because 1000 + 100 is not reached.
  // At 1200 the looping case wraps the index to 0 while frame 2 shows, and the non-looping case
  // keeps index 2 and stops.
  const std::vector<Case> cases = {
      {"looping",
       true,
       {{1000, 0, 1, true},
        {1050, 0, 1, true},
        {1099, 0, 1, true},
        {1100, 1, 2, true},
        {1200, 2, 0, true},
        {1300, 0, 1, true},
        {1400, 1, 2, true}}},
      {"not looping",
       false,
       {{1000, 0, 1, true}, {1100, 1, 2, true}, {1200, 2, 2, false}, {1500, 2, 2, false}}},
  };
  for (const Case& c : cases) {
    // Resets the shared clock to 0 before the sprite exists, so each case starts from the same
    // time.
    Updater()->Update(0);
    CAnimatedSprite sprite(NewSheet());
    sprite.AddAnimation(NewRectAnimation("walk", c.loop, 3, 100));
    // Before any frame is applied the sprite shows its whole 64 x 16 sheet.
    EXPECT_EQ(CRect(0, 0, 64, 16), sprite.GetImageRect());
    sprite.PlayAnimation("walk");
    RunSteps(sprite, c.steps, c.what);
  }
}

TEST_F(AnimationTest, FirstUpdateOfANewAnimationWaitsForTheFirstFramesLength) {
  CAnimatedSprite sprite(NewSheet());
  sprite.AddAnimation(NewRectAnimation("walk", true, 3, 100));
  sprite.PlayAnimation("walk");
  // At 50 and 99 the first frame's 100 ms have not passed, so the sprite keeps the whole sheet
  // (-1) and index 0.
  RunSteps(sprite, {{50, -1, 0, true}, {99, -1, 0, true}, {100, 0, 1, true}, {200, 1, 2, true}},
           "early start");
}

TEST_F(AnimationTest, FirstFrameIsNotDoneWhileTheTimeIsBelowItsLength) {
  // called directly, as the updater never does before the frame's length
  CAnimatedSprite sprite(NewSheet());
  CAnimation animation("walk");
  for (int i = 0; i < 2; ++i) animation.AddFrame(new CFrameRect(100, SheetFrame(i)));
  // Update takes the frame index and the time and returns the next index. At 40 the first 100 ms
  // frame is applied but not finished, so the index stays 0 and the next update is due at 40 + 100
  // = 140.
  EXPECT_EQ(0, animation.Update(&sprite, 0, 40));
  EXPECT_EQ(140u, animation.GetNextUpdateTime());
  EXPECT_EQ(0, ShownFrame(sprite));
  // At 140 the frame is done, the index moves to 1 and the next update is due at 240.
  EXPECT_EQ(1, animation.Update(&sprite, 0, 140));
  EXPECT_EQ(240u, animation.GetNextUpdateTime());
  // Frame 1 of two finishing wraps the index back to 0, so this animation, built with only a name,
  // loops.
  EXPECT_EQ(0, animation.Update(&sprite, 1, 240));
  EXPECT_EQ(1, ShownFrame(sprite));
}

TEST_F(AnimationTest, PlayAnimationKeepsAPlayingAnimationAndRestartsOthers) {
  CAnimatedSprite sprite(NewSheet());
  sprite.AddAnimation(NewRectAnimation("walk", true, 3, 100));
  sprite.AddAnimation(NewRectAnimation("die", false, 2, 100));
  // The first animation added becomes the current one before anything is played.
  EXPECT_EQ("walk", sprite.GetCurrentAnimationName());
  sprite.PlayAnimation("walk");
  Updater()->Update(1000);
  Updater()->Update(1100);
  // Index 2 after the updates at 1000 and 1100 means frames 0 and 1 were applied.
  EXPECT_EQ(2, sprite.GetCurrentFrame());
  // Playing the name that is already playing leaves index and time alone.
  sprite.PlayAnimation("walk");
  EXPECT_EQ(2, sprite.GetCurrentFrame()) << "the playing animation restarted";

  // an unknown name keeps the current animation and restarts it
  sprite.PlayAnimation("fly");
  EXPECT_EQ("walk", sprite.GetCurrentAnimationName());
  EXPECT_EQ(0, sprite.GetCurrentFrame());
  EXPECT_EQ(0u, sprite.GetAnimationTime());

  sprite.PlayAnimation("die");
  EXPECT_EQ("die", sprite.GetCurrentAnimationName());
  EXPECT_EQ(2, sprite.GetFrameCount());
  // Frames are applied at 1200 and 1300, then the non-looping animation stops with its index left
  // on its last frame, 1.
  for (types::ticks t = 1200; t <= 1600; t += 100) Updater()->Update(t);
  EXPECT_FALSE(sprite.IsPlaying());
  EXPECT_EQ(1, sprite.GetCurrentFrame());

  // after pausing at its end, the same name starts it again from frame 0
  sprite.PlayAnimation("die");
  EXPECT_TRUE(sprite.IsPlaying());
  EXPECT_EQ(0, sprite.GetCurrentFrame());
  // 1700 is 100 ms after the last update at 1600, so the restarted animation's first frame is due
  // and applied.
  Updater()->Update(1700);
  EXPECT_EQ(0, ShownFrame(sprite));
  EXPECT_EQ(1, sprite.GetCurrentFrame());

  // Stop both halts the sprite and rewinds index and animation time to 0.
  sprite.Stop();
  EXPECT_FALSE(sprite.IsPlaying());
  EXPECT_EQ(0, sprite.GetCurrentFrame());
  EXPECT_EQ(0u, sprite.GetAnimationTime());
}

TEST_F(AnimationTest, FramesOfLengthZeroAdvanceOneStepPerUpdate) {
  CAnimatedSprite looping(NewSheet());
  looping.AddAnimation(NewRectAnimation("spin", true, 3, 0));
  CAnimatedSprite once(NewSheet());
  once.AddAnimation(NewRectAnimation("spin", false, 3, 0));
  looping.PlayAnimation("spin");
  once.PlayAnimation("spin");
  // With length 0 each update finishes the current frame, so the index moves once per call though
  // the clock stands still; the non-looping one halts on its last index, 2.
  const std::vector<int> loopingFrames = {1, 2, 0, 1};
  const std::vector<int> onceFrames = {1, 2, 2, 2};
  for (size_t i = 0; i < loopingFrames.size(); ++i) {
    Updater()->Update(1000);  // the clock stands still
    EXPECT_EQ(loopingFrames[i], looping.GetCurrentFrame()) << i;
    EXPECT_EQ(onceFrames[i], once.GetCurrentFrame()) << i;
  }
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_FALSE(once.IsPlaying());
}

TEST_F(AnimationTest, AnimationWithoutFramesOrFrameOutOfRangeWaitsTheMinimumTime) {
  struct Case {
    const char* what;
    int frames;
    int startFrame;
  };
  // An empty frame list and indexes past either end take the same path: nothing is applied and the
  // next update waits 250 ms.
  const std::vector<Case> cases = {{"no frames", 0, 0}, {"frame 7 of 3", 3, 7}, {"frame -1", 3, -1}};
  for (const Case& c : cases) {
    Updater()->Update(0);
    CAnimatedSprite sprite(NewSheet());
    sprite.AddAnimation(NewRectAnimation("a", true, c.frames, 100));
    sprite.PlayAnimation("a");
    // Set after PlayAnimation, which rewinds the index to 0.
    sprite.SetCurrentFrame(c.startFrame);
    Updater()->Update(1000);
    EXPECT_EQ(c.startFrame, sprite.GetCurrentFrame()) << c.what;
    // 1000 + 250, the wait used when no frame can be shown.
    EXPECT_EQ(1250u, sprite.GetNextUpdateTime()) << c.what;
    EXPECT_EQ(CRect(0, 0, 64, 16), sprite.GetImageRect()) << c.what;
    Updater()->Update(1250);
    // The wait repeats on each update: 1250 + 250.
    EXPECT_EQ(1500u, sprite.GetNextUpdateTime()) << c.what;
  }
  // a sprite without any animation
  CAnimatedSprite bare(NewSheet());
  // A sprite with no animations accepts PlayAnimation, reports an empty name and zero frames, and
  // still gets the 250 ms wait (1600 + 250).
  bare.PlayAnimation("x");
  EXPECT_EQ(0, bare.GetFrameCount());
  EXPECT_EQ("", bare.GetCurrentAnimationName());
  Updater()->Update(1600);
  EXPECT_EQ(1850u, bare.GetNextUpdateTime());
}

TEST_F(AnimationTest, SlowdownScalesFrameTimes) {
  struct Case {
    float slowdown;
    types::ticks frameTime;  // clock time each frame stays
  };
  // Frames of 100 ms stay 100 times the slowdown on the clock: 2.0 gives 200, 0.5 gives 50.
  for (const Case& c : std::vector<Case>{{1.0f, 100}, {2.0f, 200}, {0.5f, 50}, {4.0f, 400}}) {
    Updater()->Update(0);
    CAnimatedSprite sprite(NewSheet());
    sprite.AddAnimation(NewRectAnimation("walk", true, 4, 100));
    sprite.SetSlowdown(c.slowdown);
    sprite.PlayAnimation("walk");
    Updater()->Update(1000);
    EXPECT_EQ(1, sprite.GetCurrentFrame()) << c.slowdown;
    // For each step the index must still be `step` 1 ms before it is due and move on exactly at
    // the due time, e.g. with slowdown 2 the second frame ends at 1000 + 200 = 1200.
    for (int step = 1; step <= 3; ++step) {
      const types::ticks due = 1000 + step * c.frameTime;
      Updater()->Update(due - 1);
      EXPECT_EQ(step, sprite.GetCurrentFrame()) << c.slowdown << " before " << due;
      Updater()->Update(due);
      EXPECT_EQ((step + 1) % 4, sprite.GetCurrentFrame()) << c.slowdown << " at " << due;
      EXPECT_EQ(step, ShownFrame(sprite)) << c.slowdown << " at " << due;
    }
  }
}

TEST_F(AnimationTest, SlowdownOfZeroOrBelowIsRefused) {
  CAnimatedSprite sprite(NewSheet());
  // 1e-40 is a denormal float above zero and is still refused; each refusal logs a warning naming
  // SetSlowdown and leaves the multiplier at 1.
  for (float f : {0.0f, -2.0f, 1e-40f}) {
    CLogLines log;
    sprite.SetSlowdown(f);
    EXPECT_TRUE(log.Has("SetSlowdown", CLogger::LEVEL_WARNING)) << f;
    EXPECT_EQ(1.0f, sprite.GetTimeMultiplier()) << f;
  }
}

TEST_F(AnimationTest, ResizeAndRotateChangeNothing) {
  CAnimatedSprite sprite(NewSheet());
  IPixel* image = sprite.GetPixelData(&sprite);
  // Resize and Rotate are accepted but leave rectangle, pixel buffer and angle as they were.
  sprite.Resize(32, 8);
  sprite.Rotate(45.0f);
  EXPECT_EQ(CRect(0, 0, 64, 16), sprite.GetRect());
  EXPECT_EQ(image, sprite.GetPixelData(&sprite));
  EXPECT_EQ(0.0f, sprite.GetAngle());
  EXPECT_EQ(CAnimatedSprite::TYPE, sprite.GetType());
}

TEST_F(AnimationTest, DeletedSpriteLeavesTheUpdater) {
  CAnimatedSprite* sprite = new CAnimatedSprite(NewSheet());
  sprite->AddAnimation(NewRectAnimation("walk", true, 3, 100));
  sprite->PlayAnimation("walk");
  EXPECT_TRUE(Updater()->IsPlaying(sprite));
  // Deleting the sprite takes it out of the updater, so the later Update must not touch it.
  delete sprite;
  EXPECT_EQ(0, Updater()->GetPlayingCount());
  Updater()->Update(1000);
}

TEST_F(AnimationTest, FrameTypeNames) {
  EXPECT_EQ("frame_rect", GetFrameTypeName(0));
  EXPECT_EQ("frame_sound", GetFrameTypeName(1));
  EXPECT_EQ("", GetFrameTypeName(2));
  EXPECT_EQ("", GetFrameTypeName(-1));
  // Unknown names, differently cased ones and the empty string all map to 0, the same number as
  // frame_rect.
  for (const char* name : {"frame_rect", "", "frame_blob", "Frame_Sound"})
    EXPECT_EQ(0, GetFrameTypeNumber(name)) << name;
  EXPECT_EQ(1, GetFrameTypeNumber("frame_sound"));
}

TEST_F(AnimationTest, FrameFactoryKeepsTheFirstCreatorOfANumber) {
  CFrameFactory* factory = CFrameFactory::GetSingletonPtr();
  // Numbers with no registered creator give null.
  EXPECT_EQ(nullptr, factory->Create(2));
  EXPECT_EQ(nullptr, factory->Create(-1));
  // A second creator for a number that already has one is ignored: TYPE_RECT still produces a rect
  // frame.
  factory->Register(IAnimationFrame::TYPE_RECT, new CFrameCreatorOf<CFrameSound>);
  for (int type : {IAnimationFrame::TYPE_RECT, IAnimationFrame::TYPE_SOUND}) {
    IAnimationFrame* frame = factory->Create(type);
    ASSERT_NE(nullptr, frame) << type;
    EXPECT_EQ(type, frame->GetType());
    delete frame;
  }
}

TEST_F(AnimationTest, WrappedFrameDecidesLengthAndDelay) {
  CFrameRect plain(250, SheetFrame(1));
  EXPECT_EQ(250u, plain.GetLength());
  EXPECT_EQ(250u, plain.GetUpdateDelay());
  // A frame wrapping another takes its length and update delay from the wrapped frame, 40 rather
  // than its own 250.
  CFrameRect wrapping(new CFrameRect(40, SheetFrame(3)), 250, SheetFrame(1));
  EXPECT_EQ(40u, wrapping.GetLength());
  EXPECT_EQ(40u, wrapping.GetUpdateDelay());
  CFrameSound sound;
  // A sound frame without a wrapped frame has length 0.
  EXPECT_EQ(0u, sound.GetLength());
  CFrameSound wrappingSound(new CFrameRect(70, SheetFrame(0)));
  EXPECT_EQ(70u, wrappingSound.GetUpdateDelay());

  CAnimatedSprite sprite(NewSheet());
  // the outer rectangle is set first, then the wrapped frame's own
  EXPECT_FALSE(wrapping.Apply(&sprite, 39));
  EXPECT_EQ(SheetFrame(3), sprite.GetImageRect());
  // Apply reports the frame as done once the time reaches the length: 39 is short of 40, 40 is
  // not.
  EXPECT_TRUE(wrapping.Apply(&sprite, 40));
  EXPECT_FALSE(plain.Apply(&sprite, 249));
  EXPECT_EQ(SheetFrame(1), sprite.GetImageRect());
  EXPECT_TRUE(plain.Apply(&sprite, 250));
}

}  // namespace
}  // namespace vorn
