#ifndef VORN_GFX_SDL_CPIXELSDL_H
#define VORN_GFX_SDL_CPIXELSDL_H

#include <string>

#include <SDL.h>

#include "vorn/gfx/ipixel.h"

namespace vorn {

// Pixel access on SDL surfaces. No locking and no clipping: the caller
// keeps the coordinates inside the surface.
void PutPixel(SDL_Surface* surface, int x, int y, Uint32 value);
// Blends `value` into the stored pixel with `alpha` (255 stores it).
void PutPixelAlpha(SDL_Surface* surface, int x, int y, Uint32 value, Uint8 alpha);
Uint32 GetPixelRaw(SDL_Surface* surface, int x, int y);
// Copies 32-bit words verbatim (alpha included, no blending) from the
// rectangle s of src to the rectangle t of dst, both cut to their surfaces.
// -1 when either surface does not have 4 bytes per pixel, else 0.
int CopyBlit32(SDL_Surface* src, const SDL_Rect& s, SDL_Surface* dst, const SDL_Rect& t);

// An image on one SDL surface. Surfaces loaded from files are shared through
// the texture manager, so the image gives its surface back with
// CTextureManager::Release instead of freeing it.
class CPixelSDL : public IPixel {
 public:
  static const types::gfx_type GFX_TYPE = 1;

  CPixelSDL();
  explicit CPixelSDL(SDL_Surface* surface);
  CPixelSDL(SDL_Surface* surface, const CColor& key, const std::string& fileName);
  ~CPixelSDL() override;

  CPixelSDL(const CPixelSDL&) = delete;
  CPixelSDL& operator=(const CPixelSDL&) = delete;

  types::gfx_type GetType() const override { return GFX_TYPE; }
  bool IsEmpty() const override { return mySurface == nullptr; }

  void SetPixel(int x, int y, const CColor& color) override;
  void StorePixel(int x, int y, const CColor& color) override;
  CColor GetPixel(int x, int y) const override;
  void Clear(const CRect& rect) override;

  int GetWidth() const override { return myClipRect.w; }
  int GetHeight() const override { return myClipRect.h; }

  IPixel* CreateScaled(int w, int h) override;
  IPixel* CreateRotated(float degrees) override;
  IPixel* CreateAlphaCopy(types::uint8 alpha) override;
  IPixel* Clone() override;

  bool Blit(IPixel* dest, const CRect& src, const CRect& dst) override;
  bool Blit(IPixel* dest) override;

  void SetClipRect(const CRect& rect) override { myClipRect = rect; }
  CRect GetClipRect() const override { return myClipRect; }
  bool IsClipped() const override { return myClipRect != myFullRect; }
  int GetFullWidth() const override { return myFullRect.w; }
  int GetFullHeight() const override { return myFullRect.h; }
  int GetX() const override { return myClipRect.x; }
  int GetY() const override { return myClipRect.y; }

  // 0: copy-blit flag (bool); 1: zoom smoothing (int, shared by all images);
  // 2: rotation smoothing (int, shared); 3: colour key (bool, false takes
  // it off, so every pixel is copied).
  void SetParam(int index, const CAnyContainer& value) override;
  // Writes the whole surface: TGA when the name ends in "tga", else BMP.
  bool SaveToFile(const std::string& name) override;
  std::string GetFileName() const override { return myFileName; }

  // r moved into surface coordinates, its right and bottom edges cut to the
  // clip rectangle.
  CRect ClipRectTo(const CRect& r) const;
  // A surface holding just the clip area (the surface itself when the image
  // is not clipped); kept by the image.
  SDL_Surface* GetSurface();
  SDL_Surface* GetRawSurface() const { return mySurface; }
  // Takes `surface` (not null); the old one is released when `release`.
  virtual void SetSurface(SDL_Surface* surface, bool release);

  bool IsCopyBlit() const { return myCopyBlit; }

 protected:
  void FreeClipSurface();

  SDL_Surface* mySurface;
  SDL_Surface* myClipSurface;
  bool myCopyBlit;
  CRect myClipRect;
  CRect myFullRect;
  std::string myFileName;
  // Clip rectangle that myClipSurface was copied from.
  CRect myClipSurfaceRect;
};

}  // namespace vorn

#endif
