/*
 * Exercises the SDL-backed image and the Gfx facade that creates, loads and frees images: plain
 * buffers with per-pixel alpha and COLOR_KEY buffers in display format. Pixel access, clearing,
 * blits and copies are measured against the clip rectangle, with coordinates counted from its
 * corner. SetPixel blends, StorePixel writes as is, and copy and blending blits are set apart by
 * PARAM_COPY_BLIT. Edge cases cover rectangles near INT_MAX, negative or zero sizes, the shared
 * null image, a surfaceless image and a missing factory. Images are built through Gfx::NewBuffer
 * and held in the support code's CImage, and the factory removed in one test is put back at its
 * end.
 */
#include <limits>

#include <gtest/gtest.h>

#include "gfxtestsupport.h"
#include "vorn/gfx/cnullpixel.h"
#include "vorn/utils/containers/anycontainer/canycontainer.h"

namespace {

using vorn::CColor;
using vorn::COLOR_KEY;
using vorn::CPixelSDL;
using vorn::CRect;
using vorn::IPixel;
using vorn::testing::CImage;
using vorn::testing::Fill;
using vorn::testing::RawPixel;
namespace Gfx = vorn::Gfx;

// Colours are given as r, g, b, a, and all five constants are fully opaque.
const CColor WHITE(255, 255, 255, 255);
const CColor BLACK(0, 0, 0, 255);
const CColor RED(255, 0, 0, 255);
const CColor GREEN(0, 255, 0, 255);
const CColor BLUE(0, 0, 255, 255);

// Stores a colour with its alpha as it is, without blending.
void PutRaw(IPixel* image, int x, int y, const CColor& c) {
  // Goes below the IPixel interface to the raw SDL surface and adds the image's GetX and GetY to
  // the coordinates. SDL_MapRGBA packs the alpha into the stored value, so nothing is blended.
  SDL_Surface* s = gfx_cast(image)->GetRawSurface();
  vorn::PutPixel(s, image->GetX() + x, image->GetY() + y, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// A 4 x 4 alpha image whose pixel (x, y) is (10 x + 1, 10 y + 1, 7, 255).
IPixel* NumberedImage() {
  IPixel* image = Gfx::NewBuffer(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image->SetPixel(x, y, CColor(10 * x + 1, 10 * y + 1, 7, 255));
  return image;
}

TEST(CPixelSDL, NewAlphaBufferIsTransparentWithCopyBlit) {
  CImage image(Gfx::NewBuffer(3, 2));
  ASSERT_FALSE(image->IsEmpty());
  EXPECT_EQ(3, image->GetWidth());
  EXPECT_EQ(2, image->GetHeight());
  EXPECT_TRUE(image.sdl()->IsCopyBlit());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(0u, RawPixel(image.get(), x, y)) << x << "," << y;
  EXPECT_COLOUR(CColor(0, 0, 0, 0), image->GetPixel(1, 1));

  CImage keyed(Gfx::NewBuffer(3, 2, COLOR_KEY));
  EXPECT_FALSE(keyed.sdl()->IsCopyBlit());
  // A COLOR_KEY buffer blends rather than copies, and its surface carries SDL's colour-key flag.
  EXPECT_NE(0u, keyed.sdl()->GetRawSurface()->flags & SDL_SRCCOLORKEY);
}

TEST(CPixelSDL, PixelAccessOutsideTheClipArea) {
  CImage image(Gfx::NewBuffer(4, 4));
  Fill(image.get(), WHITE);
  image->SetClipRect(CRect(1, 1, 2, 2));
  // With a clip of 2 x 2 at (1, 1), x or y of 2 or below 0 fall outside. Writes there are dropped,
  // and reads give opaque black.
  const int outside[][2] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1}, {2, 2}};
  for (const auto& p : outside) {
    image->SetPixel(p[0], p[1], RED);
    EXPECT_COLOUR(BLACK, image->GetPixel(p[0], p[1]));
  }
  // Nothing outside the clip area changed, the clip area is addressed from its corner.
  image->SetClipRect(CRect(0, 0, 4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_COLOUR(WHITE, image->GetPixel(x, y));
  image->SetClipRect(CRect(1, 1, 2, 2));
  // Under the clip at (1, 1), coordinate (0, 0) addresses surface pixel (1, 1).
  image->SetPixel(0, 0, RED);
  image->SetClipRect(CRect(0, 0, 4, 4));
  EXPECT_COLOUR(RED, image->GetPixel(1, 1));

  // A clip rectangle reaching past the surface does not open the memory beyond it.
  image->SetClipRect(CRect(2, 2, 10, 10));
  // Coordinate (5, 5) from a corner at (2, 2) is surface (7, 7), outside the 4 x 4 surface, so the
  // write is dropped and the read gives black.
  image->SetPixel(5, 5, RED);
  EXPECT_COLOUR(BLACK, image->GetPixel(5, 5));
}

TEST(CPixelSDL, SetPixelBlendsTranslucentColours) {
  struct Case {
    CColor below, paint, expected;
  };
  const Case cases[] = {
      {WHITE, CColor(0, 0, 0, 128), CColor(127, 127, 127, 255)},
      {WHITE, CColor(0, 0, 0, 64), CColor(191, 191, 191, 255)},
      {BLACK, CColor(200, 100, 0, 128), CColor(100, 50, 0, 255)},
      {BLACK, CColor(200, 100, 50, 0), BLACK},
      {WHITE, CColor(10, 20, 30, 255), CColor(10, 20, 30, 255)},
  };
  for (const Case& c : cases) {
    CImage alpha(Gfx::NewBuffer(1, 1));
    CImage display(Gfx::NewBuffer(1, 1, COLOR_KEY));
    // Both kinds of buffer must blend to the same opaque result.
    for (IPixel* image : {alpha.get(), display.get()}) {
      image->SetPixel(0, 0, c.below);
      image->SetPixel(0, 0, c.paint);
      EXPECT_COLOUR(c.expected, image->GetPixel(0, 0)) << "paint alpha " << int(c.paint.a);
    }
  }
  // Onto a translucent pixel the alpha is blended as a channel too.
  CImage image(Gfx::NewBuffer(1, 1));
  PutRaw(image.get(), 0, 0, CColor(0, 0, 0, 0));
  image->SetPixel(0, 0, CColor(255, 255, 255, 128));
  // Over a transparent pixel the result is half white at half alpha, not white at full alpha.
  EXPECT_COLOUR(CColor(127, 127, 127, 127), image->GetPixel(0, 0));
}

// StorePixel writes the colour with its alpha, inside the clip area only.
TEST(CPixelSDL, StorePixelStoresWithoutBlending) {
  CImage image(Gfx::NewBuffer(4, 4));
  Fill(image.get(), WHITE);
  image->StorePixel(0, 0, CColor(10, 20, 30, 128));
  EXPECT_COLOUR(CColor(10, 20, 30, 128), image->GetPixel(0, 0));
  image->StorePixel(1, 0, CColor(200, 100, 50, 0));
  EXPECT_COLOUR(CColor(200, 100, 50, 0), image->GetPixel(1, 0));
  image->SetClipRect(CRect(1, 1, 2, 2));
  // With the clip at (1, 1), this lands on surface (1, 1). The four points in the next loop all
  // lie outside the clip, so only one red pixel may remain.
  image->StorePixel(0, 0, RED);
  for (const auto& p : {std::make_pair(2, 0), std::make_pair(-1, 0), std::make_pair(0, 2), std::make_pair(5, 5)})
    image->StorePixel(p.first, p.second, RED);
  image->SetClipRect(CRect(0, 0, 4, 4));
  int red = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) red += image->GetPixel(x, y).r == 255 && image->GetPixel(x, y).g == 0 ? 1 : 0;
  EXPECT_EQ(1, red);
  EXPECT_COLOUR(RED, image->GetPixel(1, 1));
  // A display-format image has no alpha to keep.
  CImage display(Gfx::NewBuffer(1, 1, COLOR_KEY));
  display->StorePixel(0, 0, CColor(10, 20, 30, 128));
  EXPECT_COLOUR(CColor(10, 20, 30, 255), display->GetPixel(0, 0));
}

TEST(CPixelSDL, ClearOnlyTouchesTheClipAreaOf32BitImages) {
  CImage image(Gfx::NewBuffer(4, 4, COLOR_KEY));
  Fill(image.get(), WHITE);
  image->SetClipRect(CRect(1, 1, 2, 2));
  image->Clear(CRect(-5, -5, 100, 100));
  image->SetClipRect(CRect(0, 0, 4, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      // Pixels outside the clip keep the raw value of white, which corner (0, 0) still holds.
      // Inside it the clear leaves raw 0, even though the rectangle asked for spans far past the
      // surface.
      EXPECT_EQ(inside ? 0u : RawPixel(image.get(), 0, 0), RawPixel(image.get(), x, y)) << x << "," << y;
    }
  }
  image->Clear(CRect(4, 0, 5, 5));  // beyond the right edge: nothing
  EXPECT_COLOUR(WHITE, image->GetPixel(3, 3));

  // A 16-bit surface with 5-6-5 masks is not cleared at all, as the test name restricts Clear to
  // 32-bit images.
  SDL_Surface* s16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, 0xf800, 0x07e0, 0x001f, 0);
  ASSERT_NE(nullptr, s16);
  CPixelSDL image16(s16);
  Fill(&image16, WHITE);
  image16.Clear(CRect(0, 0, 2, 2));
  EXPECT_COLOUR(WHITE, image16.GetPixel(1, 1));
}

TEST(CPixelSDL, CopyBlitKeepsSourceAlphaBlendingBlitDoesNot) {
  CImage source(Gfx::NewBuffer(2, 1));
  PutRaw(source.get(), 0, 0, CColor(10, 20, 30, 100));
  PutRaw(source.get(), 1, 0, CColor(0, 0, 0, 0));

  CImage canvas(Gfx::NewBuffer(2, 1));
  Fill(canvas.get(), WHITE);
  ASSERT_TRUE(source->Blit(canvas.get()));
  // A copy blit replaces the destination's colour and alpha, and the transparent source pixel even
  // overwrites white.
  EXPECT_COLOUR(CColor(10, 20, 30, 100), canvas->GetPixel(0, 0));
  EXPECT_COLOUR(CColor(0, 0, 0, 0), canvas->GetPixel(1, 0));

  CImage blended(Gfx::NewBuffer(2, 1));
  blended->SetParam(vorn::IPixel::PARAM_COPY_BLIT, vorn::CAnyContainer(false));
  EXPECT_FALSE(blended.sdl()->IsCopyBlit());
  Fill(blended.get(), WHITE);
  ASSERT_TRUE(source->Blit(blended.get()));
  CColor mixed = blended->GetPixel(0, 0);
  // The source's alpha is 100 of 255, so about 10 × 100 / 255 + 255 × 155 / 255 ≈ 4 + 155 = 159.
  // The destination's alpha stays 255, and a fully transparent source pixel leaves white.
  EXPECT_NEAR(159, mixed.r, 1);
  EXPECT_EQ(255, mixed.a);
  EXPECT_COLOUR(WHITE, blended->GetPixel(1, 0));
}

TEST(CPixelSDL, ColourKeyOfDisplayFormatImages) {
  CImage sprite(Gfx::NewBuffer(2, 2, COLOR_KEY));
  // Pixels of the key colour are skipped by the blit, so only the green one reaches the screen.
  Fill(sprite.get(), COLOR_KEY);
  sprite->SetPixel(1, 0, GREEN);
  CImage screen(Gfx::NewBuffer(2, 2, COLOR_KEY));
  Fill(screen.get(), WHITE);
  ASSERT_TRUE(sprite->Blit(screen.get()));
  EXPECT_COLOUR(WHITE, screen->GetPixel(0, 0));
  EXPECT_COLOUR(GREEN, screen->GetPixel(1, 0));
  EXPECT_COLOUR(WHITE, screen->GetPixel(1, 1));
}

TEST(CPixelSDL, BlitsHonourBothClipRectangles) {
  CImage source(NumberedImage());
  source->SetClipRect(CRect(1, 1, 2, 2));

  // Whole clip area onto the corner of the destination's clip area.
  CImage dest(Gfx::NewBuffer(6, 6));
  dest->SetClipRect(CRect(2, 3, 3, 3));
  ASSERT_TRUE(source->Blit(dest.get()));
  dest->SetClipRect(CRect(0, 0, 6, 6));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      bool inside = x >= 2 && x <= 3 && y >= 3 && y <= 4;
      // The 2 x 2 source clip lands at the destination clip's corner (2, 3). Destination (x, y)
      // takes source surface (x - 1, y - 2): (2, 3) gets (11, 11, 7, 255).
      CColor expected = inside ? CColor(10 * (x - 1) + 1, 10 * (y - 2) + 1, 7, 255) : CColor(0, 0, 0, 0);
      EXPECT_COLOUR(expected, dest->GetPixel(x, y)) << x << "," << y;
    }
  }

  // A source rectangle reaching past the clip area is cut at its right edge.
  CImage row(Gfx::NewBuffer(4, 1));
  // The source rectangle starts at clip x 1, which is surface column 2. The clip is 2 wide, so
  // only one column remains and destination (1, 0) stays transparent.
  ASSERT_TRUE(source->Blit(row.get(), CRect(1, 0, 5, 1), CRect(0, 0, 4, 1)));
  EXPECT_COLOUR(CColor(21, 11, 7, 255), row->GetPixel(0, 0));
  EXPECT_COLOUR(CColor(0, 0, 0, 0), row->GetPixel(1, 0));

  // A destination rectangle beyond the copy canvas's clip area draws nothing.
  CImage small(Gfx::NewBuffer(4, 4));
  small->SetClipRect(CRect(0, 0, 2, 2));
  // x 3 lies past the destination clip's width of 2, so the blit writes nothing. Its result is not
  // checked.
  source->Blit(small.get(), CRect(0, 0, 2, 2), CRect(3, 0, 2, 2));
  small->SetClipRect(CRect(0, 0, 4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(0u, RawPixel(small.get(), x, y)) << x << "," << y;
}

// Sizes taken from files can be anything: the int limits must not overflow.
TEST(CPixelSDL, RectanglesNearTheIntLimits) {
  // x + width from such a rectangle would overflow an int if added unchecked.
  const int big = std::numeric_limits<int>::max();
  CImage source(NumberedImage());
  source->SetClipRect(CRect(1, 1, 2, 2));
  for (bool copyBlit : {true, false}) {
    CImage dest(Gfx::NewBuffer(4, 4));
    dest->SetParam(vorn::IPixel::PARAM_COPY_BLIT, vorn::CAnyContainer(copyBlit));
    // SDL's blending keeps the destination's alpha: start opaque.
    const CColor background = copyBlit ? CColor(0, 0, 0, 0) : BLACK;
    Fill(dest.get(), background);
    source->Blit(dest.get(), CRect(0, 0, big, big), CRect(0, 0, big, big));
    // Only the 2 x 2 clip area arrives.
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Destination (x, y) takes source surface (x + 1, y + 1), the clip's pixels.
        CColor expected = x < 2 && y < 2 ? CColor(10 * (x + 1) + 1, 10 * (y + 1) + 1, 7, 255) : background;
        EXPECT_COLOUR(expected, dest->GetPixel(x, y)) << copyBlit << " " << x << "," << y;
      }
    }
  }

  CImage image(Gfx::NewBuffer(4, 4, COLOR_KEY));
  Fill(image.get(), WHITE);
  image->SetClipRect(CRect(1, 1, 2, 2));
  // Only the 2 x 2 clip area at (1, 1) may be cleared, whatever the rectangle's size.
  image->Clear(CRect(0, 0, big, big));
  image->SetClipRect(CRect(0, 0, 4, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      bool cleared = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(cleared, RawPixel(image.get(), x, y) == 0u) << x << "," << y;
    }
  }
}

TEST(CPixelSDL, NegativeSizesGiveTheNullImage) {
  const int sizes[][2] = {{-1, 5}, {5, -1}, {-3, -3}};
  for (const auto& size : sizes) {
    EXPECT_TRUE(Gfx::NewBuffer(size[0], size[1])->IsNullBuffer()) << size[0] << " x " << size[1];
    EXPECT_TRUE(Gfx::NewBuffer(size[0], size[1], COLOR_KEY)->IsNullBuffer()) << size[0] << " x " << size[1];
  }
  // A width of 0 (the canvas of an empty text) is a real, if pixel-less, image.
  CImage none(Gfx::NewBuffer(0, 4));
  // A width of 0 gives a real image that keeps its height of 4.
  EXPECT_FALSE(none->IsNullBuffer());
  EXPECT_EQ(0, none->GetWidth());
  EXPECT_EQ(4, none->GetHeight());
}

TEST(CPixelSDL, CopyBlit32CutsAtEveryEdge) {
  CImage source(NumberedImage());
  SDL_Surface* src = source.sdl()->GetRawSurface();
  struct Case {
    SDL_Rect s, t;
    // Every pixel of the numbered source is non-zero, so counting non-zero destination pixels
    // counts the pixels copied.
    int srcX, srcY;  // source pixel expected at destination (0, 0); -1: untouched
    int copied;      // pixels written
  };
  const Case cases[] = {
      {{0, 0, 4, 4}, {0, 0, 4, 4}, 0, 0, 16},
      {{-1, 0, 4, 4}, {0, 0, 4, 4}, -1, -1, 12},  // column -1 lands at 0: dropped
      {{0, 0, 4, 4}, {-2, -1, 4, 4}, 2, 1, 6},    // destination columns -2, -1 dropped
      {{3, 3, 4, 4}, {0, 0, 4, 4}, 3, 3, 1},      // cut inside the source
      {{0, 0, 0, 4}, {0, 0, 4, 4}, -1, -1, 0},
  };
  for (const Case& c : cases) {
    CImage dest(Gfx::NewBuffer(4, 4));
    SDL_Surface* dst = dest.sdl()->GetRawSurface();
    // Returns 0 when the blit goes ahead, including when nothing is left to copy.
    EXPECT_EQ(0, vorn::CopyBlit32(src, c.s, dst, c.t));
    int written = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) written += vorn::GetPixelRaw(dst, x, y) != 0;
    EXPECT_EQ(c.copied, written) << c.s.x << "," << c.s.y << " -> " << c.t.x << "," << c.t.y;
    Uint32 expected = c.srcX >= 0 ? vorn::GetPixelRaw(src, c.srcX, c.srcY) : 0u;
    EXPECT_EQ(expected, vorn::GetPixelRaw(dst, 0, 0));
  }
  SDL_Surface* s16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 16, 0xf800, 0x07e0, 0x001f, 0);
  SDL_Rect all = {0, 0, 2, 2};
  // A 16-bit source is refused with -1, and src is left untouched.
  EXPECT_EQ(-1, vorn::CopyBlit32(s16, all, src, all));
  SDL_FreeSurface(s16);
}

TEST(CPixelSDL, NullImageIsInert) {
  IPixel* null = vorn::GetNullPixel();
  // One shared null image is returned on each call.
  EXPECT_EQ(null, vorn::GetNullPixel());
  EXPECT_TRUE(null->IsNullBuffer());
  EXPECT_TRUE(null->IsEmpty());
  EXPECT_EQ(0, null->GetType());
  EXPECT_EQ(0, null->GetWidth() + null->GetHeight() + null->GetFullWidth() + null->GetFullHeight());
  EXPECT_COLOUR(COLOR_KEY, null->GetPixel(0, 0));
  // Scaling, rotating and the other copies of the null image return the null image itself, so
  // callers need no null check.
  EXPECT_EQ(null, null->CreateScaled(10, 10));
  EXPECT_EQ(null, null->CreateRotated(45.0f));
  EXPECT_EQ(null, null->CreateAlphaCopy(10));
  EXPECT_EQ(null, null->Clone());
  null->StorePixel(0, 0, RED);
  // The store is ignored, and reads keep giving the key colour.
  EXPECT_COLOUR(COLOR_KEY, null->GetPixel(0, 0));
  EXPECT_FALSE(null->SaveToFile("null.bmp"));
  EXPECT_EQ(nullptr, vorn::gfx_cast(null));

  CImage image(Gfx::NewBuffer(2, 2, COLOR_KEY));
  Fill(image.get(), RED);
  EXPECT_FALSE(image->Blit(null));
  EXPECT_FALSE(image->Blit(null, CRect(0, 0, 2, 2), CRect(0, 0, 2, 2)));
  EXPECT_FALSE(null->Blit(image.get()));
  EXPECT_COLOUR(RED, image->GetPixel(1, 1));

  // Freeing the null image has no effect, so freeing it twice is harmless and it stays usable.
  Gfx::FreeImage(null);  // never deleted
  Gfx::FreeImage(null);
  EXPECT_TRUE(vorn::GetNullPixel()->IsNullBuffer());

  // An SDL image without a surface is just as inert.
  CPixelSDL empty;
  EXPECT_TRUE(empty.IsEmpty());
  // A surfaceless image reads opaque black, where the null image reads the key colour.
  EXPECT_COLOUR(BLACK, empty.GetPixel(0, 0));
  EXPECT_FALSE(empty.Blit(image.get()));
  EXPECT_FALSE(image->Blit(&empty));
  // Each copy of the surfaceless image is an empty image of its own and is freed.
  for (IPixel* copy : {empty.Clone(), empty.CreateScaled(2, 2), empty.CreateRotated(90), empty.CreateAlphaCopy(1)}) {
    EXPECT_TRUE(copy->IsEmpty());
    Gfx::FreeImage(copy);
  }
}

TEST(CPixelSDL, WithoutFactoryTheFacadeLogsAndGivesTheNullImage) {
  vorn::CGfxFactory* factory = Gfx::GetGfxFactory();
  Gfx::SetGfxFactory(nullptr);
  vorn::testing::CLogLines log;
  // Without a factory the key-format buffer returns the null image silently, while the plain
  // buffer logs a warning.
  EXPECT_EQ(vorn::GetNullPixel(), Gfx::NewBuffer(2, 2, COLOR_KEY));
  EXPECT_EQ(0u, log.Count());
  EXPECT_EQ(vorn::GetNullPixel(), Gfx::NewBuffer(2, 2));
  EXPECT_TRUE(log.Has("Gfx::NewBuffer() - no GFXFactory given, cannot create graphics surface.",
                      vorn::CLogger::LEVEL_WARNING));
  EXPECT_EQ(vorn::GetNullPixel(), Gfx::LoadImage("any.png", COLOR_KEY));
  EXPECT_TRUE(log.Has("Gfx::LoadImage() - no GFXFactory given, cannot create graphics surface.",
                      vorn::CLogger::LEVEL_WARNING));
  CPixelSDL kept;
  Gfx::FreeImage(&kept);
  EXPECT_TRUE(log.Has("Gfx::FreeImage() - no GFXFactory given, cannot free graphics surface.",
                      vorn::CLogger::LEVEL_WARNING));
  // Only EXPECTs come before this line, so the factory is always put back for the tests that
  // follow.
  Gfx::SetGfxFactory(factory);
}

TEST(CPixelSDL, ScaledCopiesOfTheClipArea) {
  CImage source(NumberedImage());
  CImage twice(source->CreateScaled(8, 8));
  ASSERT_EQ(8, twice->GetWidth());
  ASSERT_EQ(8, twice->GetHeight());
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_COLOUR(source->GetPixel(x / 2, y / 2), twice->GetPixel(x, y));

  source->SetClipRect(CRect(1, 2, 2, 2));
  CImage part(source->CreateScaled(2, 1));
  ASSERT_EQ(2, part->GetWidth());
  ASSERT_EQ(1, part->GetHeight());
  // Halving the 2-high clip at (1, 2) keeps its first row: surface (1, 2) and (2, 2).
  EXPECT_COLOUR(CColor(11, 21, 7, 255), part->GetPixel(0, 0));
  EXPECT_COLOUR(CColor(21, 21, 7, 255), part->GetPixel(1, 0));

  // Another area of the same size, as when a sprite steps through its frames.
  source->SetClipRect(CRect(2, 0, 2, 2));
  CImage next(source->CreateScaled(2, 2));
  // A second clip area of the same size must give its own pixels, surface (2, 0) and (3, 1), not
  // those of the area scaled before.
  EXPECT_COLOUR(CColor(21, 1, 7, 255), next->GetPixel(0, 0));
  EXPECT_COLOUR(CColor(31, 11, 7, 255), next->GetPixel(1, 1));

  // A clip of width 0 scales to an empty image, whatever size is asked for.
  source->SetClipRect(CRect(0, 0, 0, 3));
  CImage none(source->CreateScaled(4, 4));
  EXPECT_TRUE(none->IsEmpty());
}

// The copy holds the turned rectangle, with at most two pixels of padding.
TEST(CPixelSDL, RotatedCopySizes) {
  CImage source(Gfx::NewBuffer(8, 4));
  Fill(source.get(), RED);
  struct Case {
    float degrees;
    int minW, maxW, minH, maxH;
  };
  // Turning 8 x 4 by 90 degrees gives about 4 x 8, and by 45 degrees about 8.5 on each side, each
  // within two pixels of padding.
  const Case cases[] = {{0.0f, 8, 8, 4, 4}, {90.0f, 4, 6, 8, 10}, {180.0f, 8, 10, 4, 6}, {45.0f, 8, 10, 8, 10}};
  for (const Case& c : cases) {
    CImage rotated(source->CreateRotated(c.degrees));
    EXPECT_GE(rotated->GetWidth(), c.minW) << c.degrees;
    EXPECT_LE(rotated->GetWidth(), c.maxW) << c.degrees;
    EXPECT_GE(rotated->GetHeight(), c.minH) << c.degrees;
    EXPECT_LE(rotated->GetHeight(), c.maxH) << c.degrees;
  }
  CImage quarter(source->CreateRotated(90.0f));
  CColor centre = quarter->GetPixel(quarter->GetWidth() / 2, quarter->GetHeight() / 2);
  EXPECT_EQ(255, centre.r);
  // The centre of the turned red rectangle stays red and opaque.
  EXPECT_EQ(255, centre.a);
}

TEST(CPixelSDL, CloneCopiesTheClipAreaInPlace) {
  CImage source(NumberedImage());
  source->SetClipRect(CRect(1, 1, 2, 3));
  CImage clone(source->Clone());
  EXPECT_TRUE(clone.sdl()->IsCopyBlit());
  // The clone keeps the clip rectangle and the full 4-pixel width, with pixels at their own
  // places.
  EXPECT_EQ(source->GetClipRect(), clone->GetClipRect());
  EXPECT_EQ(4, clone->GetFullWidth());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_COLOUR(source->GetPixel(x, y), clone->GetPixel(x, y));
  clone->SetClipRect(CRect(0, 0, 4, 4));
  // Outside the clip area the clone holds raw zero, not the source's pixels.
  EXPECT_EQ(0u, RawPixel(clone.get(), 0, 0));
}

TEST(CPixelSDL, AlphaCopies) {
  // Per-pixel alpha source: alpha scaled, colours and empty pixels kept.
  CImage source(Gfx::NewBuffer(2, 1));
  source->SetPixel(0, 0, CColor(10, 20, 30, 255));
  struct Case {
    int alpha, expected;
  };
  // The copy's alpha is the pixel's alpha scaled by the factor out of 255: 255 × 128 / 255 = 128.
  const Case cases[] = {{255, 255}, {128, 128}, {0, 0}};
  for (const Case& c : cases) {
    CImage copy(source->CreateAlphaCopy(static_cast<vorn::types::uint8>(c.alpha)));
    EXPECT_COLOUR(CColor(10, 20, 30, c.expected), copy->GetPixel(0, 0)) << c.alpha;
    // The transparent pixel stays raw zero at each factor.
    EXPECT_EQ(0u, RawPixel(copy.get(), 1, 0));
  }

  // Display-format source without alpha: the copy must stay visible, and
  // keyed pixels stay transparent.
  CImage display(Gfx::NewBuffer(2, 1, COLOR_KEY));
  display->SetPixel(0, 0, RED);
  display->SetPixel(1, 0, COLOR_KEY);
  CImage clone(display->Clone());
  EXPECT_COLOUR(RED, clone->GetPixel(0, 0));
  // The keyed pixel becomes fully transparent in the copy, while the red pixel gets alpha 255.
  EXPECT_EQ(0, clone->GetPixel(1, 0).a);
  CImage faded(display->CreateAlphaCopy(128));
  // The faded copy takes the factor itself as alpha, 128, because the display-format source has no
  // alpha of its own.
  EXPECT_COLOUR(CColor(255, 0, 0, 128), faded->GetPixel(0, 0));
  EXPECT_EQ(0, faded->GetPixel(1, 0).a);
}

}  // namespace
