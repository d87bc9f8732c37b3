/*
 * Tests sprite effects run by the shared updater: constructing an effect registers it, and each
 * Updater()->Update(time) runs the registered effects in the order they were created. A tween that
 * reaches its end is applied once more on a later update and then removed. CSpriteTween turns the
 * elapsed share of its duration into a progress t, can run it through an expression with t
 * substituted as text, can clamp the result to [0, 1], and hands it to a target such as a
 * recorder, an alpha setter or a mover. The tests also cover pausing, time multipliers, and
 * sprites or effects deleted while effects refer to them or while a pass runs.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/animation_fixture.h"
#include "vorn/gfx/cspritemover.h"
#include "vorn/gfx/cspritetween.h"
#include "vorn/gfx/effectexpression.h"

namespace vorn {
namespace {

using testing::AnimationTest;
using testing::CLogLines;
using testing::CRecordingTarget;
using testing::Updater;

// An effect that runs a callback on every update.
class CCallbackEffect : public CSpriteEffect {
 public:
  // Passes itself to the callback, so the callback can delete the effect or mark it finished in
  // the middle of the updater's pass.
  CCallbackEffect(CSprite* sprite, std::function<void(CCallbackEffect*)> onUpdate)
      : CSpriteEffect(sprite), myOnUpdate(onUpdate) {}
  void Update(types::ticks now) override {
    (void)now;
    myOnUpdate(this);
  }

 private:
  std::function<void(CCallbackEffect*)> myOnUpdate;
};

// A plain 16 x 16 sprite placed at (x, y); the tests delete it themselves, which also drops its
// effects.
CSprite* NewSprite(int x = 0, int y = 0) {
  CSprite* sprite = new CSprite(Gfx::NewBuffer(16, 16));
  sprite->MoveTo(x, y);
  return sprite;
}

using EffectsTest = AnimationTest;

TEST_F(EffectsTest, TweenAppliesTheEndOnceMoreBeforeItIsDeleted) {
  std::vector<float> values;
  CSpriteTween::Start(new CRecordingTarget(&values), 1000);
  // At 1000 the progress reaches 1 but the tween is still counted; the next update applies 1.0
  // again and removes it, giving three recorded values.
  const std::vector<std::pair<types::ticks, int>> steps = {{500, 1}, {1000, 1}, {1016, 0}};
  for (const auto& step : steps) {
    Updater()->Update(step.first);
    EXPECT_EQ(step.second, Updater()->GetEffectCount()) << "at " << step.first;
  }
  EXPECT_EQ((std::vector<float>{0.5f, 1.0f, 1.0f}), values);
}

TEST_F(EffectsTest, DurationZeroAppliesTheEndAndFinishesAtOnce) {
  std::vector<float> values;
  // With duration 0 the progress is 1 at the first update, so the expression gives 1 * 0.5 and the
  // tween ends in that same update.
  CSpriteTween::Start(new CRecordingTarget(&values), 0, "t*0.5");
  Updater()->Update(16);
  EXPECT_EQ(0, Updater()->GetEffectCount());
  EXPECT_EQ((std::vector<float>{0.5f}), values);
}

TEST_F(EffectsTest, TweenExpressionsOfTheProgress) {
  struct Case {
    const char* expression;
    bool clamp;
    types::ticks duration;
    types::ticks at;
    float expected;
  };
  // Progress is elapsed time over duration, e.g. 750 of 1000 gives t = 0.75. With clamp on, t*2 =
  // 1.5 is cut to 1 and 0-t = -0.5 to 0; with clamp off both pass through.
  const std::vector<Case> cases = {
      {"", true, 1000, 250, 0.25f},
      {"sin(t*1.57)", true, 1000, 500, std::sin(0.5f * 1.57f)},
      {"t*2", true, 1000, 750, 1.0f},
      {"t*2", false, 1000, 750, 1.5f},
      {"0-t", true, 1000, 500, 0.0f},
      {"0-t", false, 1000, 500, -0.5f},
      {"1-t", true, 1000, 300, 0.7f},
      {"t^2", true, 1000, 500, 0.25f},
      {"sqrt(t)", true, 1000, 250, 0.5f},
      {"tan(t)", false, 1000, 500, std::tan(0.5f)},
      {"sqrt(t)*tan(t)", false, 1000, 640, 0.8f * std::tan(0.64f)},
      // a progress of 1e-05 must not reach the calculator in exponent form
      {"t*100000", false, 1000000, 10, 1.0f},
      {"t*1000000+1", false, 10000000, 3, 1.3f},
  };
  // 10 of 1000000 ms is t = 1e-05 and 3 of 10000000 is 3e-07; both reach the expression as
  // fixed-point text, giving 1.0 and 0.3 + 1 = 1.3.
  for (const Case& c : cases) {
    Updater()->Update(0);
    std::vector<float> values;
    // Each case starts at clock 0 and reads the single value recorded at `at`; deleting the tween
    // removes it from the updater before the next case.
    CSpriteTween* tween = CSpriteTween::Start(new CRecordingTarget(&values), c.duration, c.expression, c.clamp);
    Updater()->Update(c.at);
    ASSERT_EQ(1u, values.size()) << c.expression;
    EXPECT_NEAR(c.expected, values[0], 1e-5) << c.expression << " at " << c.at;
    delete tween;
  }
}

TEST(EffectExpression, SubstitutesTheTokenTOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"t", "0.250000000"},
      {"sqrt(t)", "sqrt(0.250000000)"},
      {"tan(t)*t", "tan(0.250000000)*0.250000000"},
      {"(t)+t2+t_x+2", "(0.250000000)+t2+t_x+2"},
      {"", ""},
      {"cos(1)", "cos(1)"},
  };
  // Only a standalone t is replaced, by the progress printed with nine decimals; t2 and t_x are
  // kept, and text without t comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(c.second, SubstituteProgress(c.first, 0.25f)) << c.first;
  // Small progress values keep fixed-point form, 0.000010000, rather than an exponent.
  EXPECT_EQ("0.000010000*2", SubstituteProgress("t*2", 0.00001f));
}

// Paused from clock 200 to 500, the updates in between record nothing. After Resume the elapsed
// time excludes those 300 ms, so 700 gives 0.4 and the end moves from 1000 to 1300; 1301 applies
// the end once more and removes the tween.
TEST_F(EffectsTest, PauseDelaysTheEndByThePausedTime) {
  std::vector<float> values;
  CSpriteTween* tween = CSpriteTween::Start(new CRecordingTarget(&values), 1000);
  Updater()->Update(200);
  tween->Pause();
  Updater()->Update(300);
  Updater()->Update(500);
  tween->Resume();
  Updater()->Update(700);
  Updater()->Update(1300);
  EXPECT_EQ(1, Updater()->GetEffectCount()) << "finished before the delayed end";
  Updater()->Update(1301);
  EXPECT_EQ(0, Updater()->GetEffectCount());
  ASSERT_EQ(4u, values.size());
  EXPECT_FLOAT_EQ(0.2f, values[0]);
  EXPECT_FLOAT_EQ(0.4f, values[1]);
  EXPECT_FLOAT_EQ(1.0f, values[2]);
  EXPECT_FLOAT_EQ(1.0f, values[3]);
}

TEST_F(EffectsTest, TimeMultiplyKeepsTheProgressAndScalesWhatIsLeft) {
  std::vector<float> values;
  CSpriteTween* tween = CSpriteTween::Start(new CRecordingTarget(&values), 1000);
  Updater()->Update(500);
  // Doubling the speed halves the duration to 500 but rescales the elapsed time so the progress
  // stays 0.5; 125 more ms then count as 250, giving 0.75 at 625.
  tween->SetTimeMultiply(2.0f);
  EXPECT_EQ(500u, tween->GetDuration());
  Updater()->Update(500);  // same progress
  Updater()->Update(625);  // a quarter left, at double speed
  // Back to 1 the duration is 1000 again and the progress stays 0.75, so 700 gives 0.825 and 800
  // gives 0.925.
  tween->SetTimeMultiply(1.0f);
  EXPECT_EQ(1000u, tween->GetDuration());
  Updater()->Update(700);
  tween->SetTimeMultiply(1.0f);  // changes nothing
  EXPECT_EQ(1000u, tween->GetDuration());
  Updater()->Update(800);
  const std::vector<float> expected = {0.5f, 0.5f, 0.75f, 0.825f, 0.925f};
  ASSERT_EQ(expected.size(), values.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(expected[i], values[i]) << i;
  Updater()->Update(875);  // 0.75 at 625 at normal speed again
  EXPECT_EQ(1, Updater()->GetEffectCount());
  Updater()->Update(876);
  EXPECT_EQ(0, Updater()->GetEffectCount());
}

TEST_F(EffectsTest, TimeMultiplyOfZeroOrBelowIsRefused) {
  // Zero, negatives, NaN, infinity and the denormal 1e-40 are all refused with a warning; duration
  // and progress stay as if the call had not happened.
  const float refused[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity(), 1e-40f};
  for (float m : refused) {
    Updater()->Update(0);
    std::vector<float> values;
    CSpriteTween* tween = CSpriteTween::Start(new CRecordingTarget(&values), 1000);
    CLogLines log;
    tween->SetTimeMultiply(m);
    EXPECT_TRUE(log.Has("SetTimeMultiply", CLogger::LEVEL_WARNING)) << m;
    EXPECT_EQ(1000u, tween->GetDuration()) << m;
    Updater()->Update(400);
    ASSERT_EQ(1u, values.size()) << m;
    EXPECT_FLOAT_EQ(0.4f, values[0]) << m;
    delete tween;
  }
}

TEST_F(EffectsTest, AlphaTargetAppliesEveryNthValueAndAlwaysTheLast) {
  // Alpha runs from 255 towards 0, and with every = n only each nth update writes to the sprite,
  // which keeps the last written value in between, e.g. with every 3, step 3 writes 255 - int(255
  // * 0.3) = 179 and steps 4 and 5 keep it.
  for (int every : {1, 3, 4}) {
    Updater()->Update(0);
    CSprite* sprite = NewSprite();
    CSpriteTween::Start(new CAlphaTweenTarget(sprite, 0, every), 1000);
    int expected = 255;
    for (int step = 1; step <= 10; ++step) {
      Updater()->Update(step * 100);
      if (step % every == 0) expected = 255 - static_cast<int>(255 * (step / 10.0f));
      EXPECT_EQ(expected, sprite->GetAlpha()) << "every " << every << ", step " << step;
    }
    // Step 10 is not a multiple of 3 or 4, yet the final update still writes 0, so the end value
    // is applied whatever the count.
    Updater()->Update(1001);
    EXPECT_EQ(0, Updater()->GetEffectCount());
    EXPECT_EQ(0, sprite->GetAlpha()) << "every " << every << ": the last value was lost";
    delete sprite;
  }
}

TEST_F(EffectsTest, MoveTweenAndMovers) {
  struct Case {
    const char* kind;
    float expectedAt50;  // progress shown half way
  };
  const std::vector<Case> cases = {{"tween", 0.5f}, {"linear", 0.5f}, {"curve t*t", 0.25f},
                                   {"tween t*t", 0.25f}};
  for (const Case& c : cases) {
    Updater()->Update(0);
    CSprite* sprite = NewSprite(10, 20);
    const std::string kind = c.kind;
    // Tween targets and movers are driven the same way. Half way through 100 ms the position is
    // start + int(distance * progress), e.g. t*t gives 0.25 and x = 10 + 25.
    if (kind == "tween") CSpriteTween::Start(new CMoveTweenTarget(sprite, 110, 220), 100);
    if (kind == "tween t*t") CSpriteTween::Start(new CMoveTweenTarget(sprite, 110, 220), 100, "t*t");
    if (kind == "linear") new CLinearSpriteMover(sprite, 110, 220, 100);
    if (kind == "curve t*t") new CCurveSpriteMover(sprite, 110, 220, 100, "t*t");
    Updater()->Update(50);
    EXPECT_EQ(10 + static_cast<int>(100 * c.expectedAt50), sprite->GetX()) << kind;
    EXPECT_EQ(20 + static_cast<int>(200 * c.expectedAt50), sprite->GetY()) << kind;
    // After the end each kind is removed and leaves the sprite exactly at (110, 220).
    Updater()->Update(101);
    EXPECT_EQ(0, Updater()->GetEffectCount()) << kind;
    EXPECT_EQ(110, sprite->GetX()) << kind;
    EXPECT_EQ(220, sprite->GetY()) << kind;
    delete sprite;
  }
}

TEST_F(EffectsTest, DeletingASpriteDeletesItsEffects) {
  CSprite* a = NewSprite();
  CSprite* b = NewSprite();
  std::vector<float> valuesA, valuesB;
  CSpriteEffect* first = CSpriteTween::Start(new CRecordingTarget(&valuesA, a), 1000);
  CSpriteEffect* onB = CSpriteTween::Start(new CRecordingTarget(&valuesB, b), 1000);
  CSpriteEffect* second = CSpriteTween::Start(new CRecordingTarget(&valuesA, a), 1000);

  // FindEffect(sprite, after) returns the next effect on that sprite after `after`, in creation
  // order, and null past the last.
  EXPECT_EQ(first, Updater()->FindEffect(a));
  EXPECT_EQ(second, Updater()->FindEffect(a, first));
  EXPECT_EQ(nullptr, Updater()->FindEffect(a, second));
  EXPECT_EQ(onB, Updater()->FindEffect(b));
  EXPECT_EQ(nullptr, Updater()->FindEffect(b, onB));

  // Deleting sprite a removes both its effects, leaving only the one on b, and neither of a's
  // recorders is called again.
  delete a;
  EXPECT_EQ(1, Updater()->GetEffectCount());
  EXPECT_EQ(nullptr, Updater()->FindEffect(a));
  Updater()->Update(100);
  EXPECT_TRUE(valuesA.empty());
  EXPECT_EQ(1u, valuesB.size());

  // an effect deleted by its owner is no longer run
  delete onB;
  EXPECT_EQ(nullptr, Updater()->FindEffect(b));
  Updater()->Update(200);
  EXPECT_EQ(1u, valuesB.size());
  delete b;
}

TEST_F(EffectsTest, EffectRemovedWhileItRunsEndsThePass) {
  std::vector<float> values;
  // An effect deleting itself mid-pass stops that pass, so the tween created after it is first run
  // at 200.
  new CCallbackEffect(nullptr, [](CCallbackEffect* self) { delete self; });
  CSpriteTween::Start(new CRecordingTarget(&values), 1000);
  Updater()->Update(100);
  EXPECT_TRUE(values.empty()) << "the pass went on after the running effect was deleted";
  Updater()->Update(200);
  EXPECT_EQ(1u, values.size());

  // an effect that deletes the sprite of the effects after it
  CSprite* victim = NewSprite();
  // This effect deletes the sprite of the two tweens after it; the pass must not run them.
  // Afterwards one effect remains, which the test finds by its null sprite and deletes.
  new CCallbackEffect(nullptr, [victim](CCallbackEffect* self) {
    delete victim;
    self->SetFinished(true);
  });
  std::vector<float> victimValues;
  CSpriteTween::Start(new CRecordingTarget(&victimValues, victim), 1000);
  CSpriteTween::Start(new CRecordingTarget(&victimValues, victim), 1000);
  Updater()->Update(300);
  EXPECT_TRUE(victimValues.empty());
  EXPECT_EQ(1, Updater()->GetEffectCount());
  delete Updater()->FindEffect(nullptr);
}

}  // namespace
}  // namespace vorn
