/*
 * Declares the null image, whose operations do nothing. Reads report zero sizes and positions,
 * saving and blitting report failure, and every copying method returns the same object rather than
 * a new image.
 */
#ifndef VORN_GFX_CNULLPIXEL_H
#define VORN_GFX_CNULLPIXEL_H

#include "vorn/gfx/ipixel.h"

namespace vorn {

// The do-nothing image that stands for "no image". There is one shared
// instance, reached through GetNullPixel(); it is never freed.
class CNullPixel : public IPixel {
 public:
  // IsNullBuffer and IsEmpty both answer true, so a check on either treats it as no image.
  bool IsNullBuffer() const override { return true; }
  types::gfx_type GetType() const override { return 0; }
  bool IsEmpty() const override { return true; }

  void SetPixel(int, int, const CColor&) override {}
  void StorePixel(int, int, const CColor&) override {}
  CColor GetPixel(int, int) const override;
  void Clear(const CRect&) override {}

  int GetWidth() const override { return 0; }
  int GetHeight() const override { return 0; }

  // The copy is the instance itself, so no new image is made.
  IPixel* CreateScaled(int, int) override { return this; }
  IPixel* CreateRotated(float) override { return this; }
  IPixel* CreateAlphaCopy(types::uint8) override { return this; }
  IPixel* Clone() override { return this; }

  bool Blit(IPixel*, const CRect&, const CRect&) override { return false; }
  bool Blit(IPixel*) override { return false; }

  void SetClipRect(const CRect&) override {}
  CRect GetClipRect() const override;
  bool IsClipped() const override { return false; }
  int GetFullWidth() const override { return 0; }
  int GetFullHeight() const override { return 0; }
  int GetX() const override { return 0; }
  int GetY() const override { return 0; }

  void SetParam(int, const CAnyContainer&) override {}
  bool SaveToFile(const std::string&) override { return false; }
  std::string GetFileName() const override { return ""; }
  void Flip() override {}
  void AddDirtyRect(const CRect&) override {}
};

}  // namespace vorn

#endif
