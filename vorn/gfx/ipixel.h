#ifndef VORN_GFX_IPIXEL_H
#define VORN_GFX_IPIXEL_H

#include <memory>
#include <string>

#include "vorn/types.h"
#include "vorn/utils/color/ccolor.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {

class CAnyContainer;

// An image with a clip rectangle. Coordinates and rectangles taken by the
// operations are relative to the clip rectangle's top-left corner; width and
// height are those of the clip rectangle. Images are made and freed only
// through the image factory (see gfx.h).
class IPixel {
 public:
  virtual ~IPixel() {}

  // True only for the shared null image, which is never freed.
  virtual bool IsNullBuffer() const { return false; }
  virtual types::gfx_type GetType() const = 0;
  virtual bool IsEmpty() const = 0;

  virtual void SetPixel(int x, int y, const CColor& color) = 0;
  // Stores the colour with its alpha as it is, without blending it into the
  // pixel it replaces.
  virtual void StorePixel(int x, int y, const CColor& color) = 0;
  virtual CColor GetPixel(int x, int y) const = 0;
  // Sets a rectangle to 0.
  virtual void Clear(const CRect& rect) = 0;

  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;

  // New images owned by the caller.
  virtual IPixel* CreateScaled(int w, int h) = 0;
  virtual IPixel* CreateRotated(float degrees) = 0;
  virtual IPixel* CreateAlphaCopy(types::uint8 alpha) = 0;
  virtual IPixel* Clone() = 0;

  virtual bool Blit(IPixel* dest, const CRect& src, const CRect& dst) = 0;
  virtual bool Blit(IPixel* dest) = 0;

  virtual void SetClipRect(const CRect& rect) = 0;
  virtual CRect GetClipRect() const = 0;
  virtual bool IsClipped() const = 0;
  virtual int GetFullWidth() const = 0;
  virtual int GetFullHeight() const = 0;
  virtual int GetX() const = 0;
  virtual int GetY() const = 0;

  // SetParam's indices; an image ignores those it does not have.
  enum Param {
    PARAM_COPY_BLIT = 0,         // bool: what is blitted onto this image is copied, alpha included
    PARAM_ZOOM_SMOOTHING = 1,    // int, for every image's CreateScaled
    PARAM_ROTATE_SMOOTHING = 2,  // int, for every image's CreateRotated
    PARAM_COLOR_KEY = 3,         // bool: false takes this image's colour key off
  };
  virtual void SetParam(int /*index*/, const CAnyContainer& /*value*/) {}
  virtual bool SaveToFile(const std::string& /*name*/) { return false; }
  virtual std::string GetFileName() const { return ""; }

  // Display image only.
  virtual void Flip() {}
  virtual void AddDirtyRect(const CRect& /*rect*/) {}
};

// Gives an owned image back through the image factory (Gfx::FreeImage).
struct PixelDeleter {
  void operator()(IPixel* image) const;
};

// An image owned by its holder.
using PixelPtr = std::unique_ptr<IPixel, PixelDeleter>;

}  // namespace vorn

#endif
