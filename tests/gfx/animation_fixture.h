#ifndef VORN_TESTS_GFX_ANIMATION_FIXTURE_H
#define VORN_TESTS_GFX_ANIMATION_FIXTURE_H

// Shared pieces of the animation and effect suites: a sprite on a small
// sheet, a tween target that records what it is given, and the updater
// brought back to time 0 with nothing registered.

#include <vector>

#include <gtest/gtest.h>

#include "gfx/gfxtestsupport.h"
#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/canimationupdater.h"
#include "vorn/gfx/cspritetweentarget.h"

namespace vorn {
namespace testing {

inline CAnimationUpdater* Updater() { return CAnimationUpdater::GetSingletonPtr(); }

// A sheet of 4 frames of 16 x 16 side by side.
inline IPixel* NewSheet() { return Gfx::NewBuffer(64, 16); }

inline CRect SheetFrame(int index) { return CRect(16 * index, 0, 16, 16); }

class CRecordingTarget : public ISpriteTweenTarget {
 public:
  CRecordingTarget(std::vector<float>* values, CSprite* sprite = nullptr)
      : ISpriteTweenTarget(sprite), myValues(values) {}
  void SetValue(float progress) override { myValues->push_back(progress); }

 private:
  std::vector<float>* myValues;
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, Updater()->GetEffectCount());
    ASSERT_EQ(0, Updater()->GetPlayingCount());
    Updater()->Update(0);
  }
  void TearDown() override {
    EXPECT_EQ(0, Updater()->GetEffectCount()) << "an effect outlived its test";
    EXPECT_EQ(0, Updater()->GetPlayingCount()) << "a sprite is still registered";
  }
};

}  // namespace testing
}  // namespace vorn

#endif
