/*
 * Checks that one CTaskGfx::Update moves tweens and animations on before it draws, so each change
 * shows in the same frame. A manual clock set before Init drives the task's time. A red 4 x 4
 * sprite tweens 40 to the right over 1000, and an animated sprite plays three 100-long frames,
 * while the test reads the pixels of a 64 x 48 buffer set as the screen.
 */
#include <gtest/gtest.h>

#include "gfx/animation_fixture.h"
#include "support/manualtimesource.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/cframerect.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/cspritetween.h"
#include "vorn/tasks/ctaskgfx.h"

namespace vorn {
namespace {

using testing::AnimationTest;
using testing::CImage;
using testing::CManualTime;
using testing::Fill;
using testing::SheetFrame;
using testing::Updater;

const CColor theRed(255, 0, 0, 255);
const CColor theBlack(0, 0, 0, 255);

TEST_F(AnimationTest, GfxTaskAdvancesEffectsAndAnimationsBeforeTheScreenIsDrawn) {
  CManualTime time(5000);
  CImage screen(Gfx::NewBuffer(64, 48));
  Fill(screen.get(), theBlack);
  SetScreen(screen.get());
  CTaskGfx gfx;
  gfx.Init();

  IPixel* picture = Gfx::NewBuffer(4, 4);
  Fill(picture, theRed);
  CSprite* sprite = new CSprite(picture);
  sprite->SetParent(CScreenLayer::GetSingletonPtr());
  // Halfway through, at time 500, the sprite should be at x = 40 * 500 / 1000 = 20.
  CSpriteTween::Start(new CMoveTweenTarget(sprite, 40, 0), 1000);

  CAnimatedSprite* walker = new CAnimatedSprite(testing::NewSheet());
  CAnimation* walk = new CAnimation("walk");
  for (int i = 0; i < 3; ++i) walk->AddFrame(new CFrameRect(100, SheetFrame(i)));
  walker->AddAnimation(walk);
  walker->PlayAnimation("walk");

  gfx.Update();  // clock 0: drawn where it starts
  // At the start the sprite covers 0..3, so (1, 1) is red.
  EXPECT_EQ(255, screen->GetPixel(1, 1).r);
  time->Advance(500);
  gfx.Update();
  EXPECT_EQ(500u, Updater()->GetTime()) << "the updater runs on the task's clock from Init";
  EXPECT_EQ(20, sprite->GetX());
  // red channel only: the screen here is a plain buffer, whose alpha the restore does not keep
  EXPECT_EQ(255, screen->GetPixel(21, 1).r) << "the move was drawn in the same frame";
  EXPECT_EQ(0, screen->GetPixel(1, 1).r) << "the old place was restored";
  EXPECT_EQ(1, walker->GetCurrentFrame()) << "animations are driven too";

  delete walker;
  delete sprite;
  gfx.Exit();
  SetScreen(nullptr);
}

}  // namespace
}  // namespace vorn
