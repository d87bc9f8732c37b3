#ifndef VORN_GFX_CSPRITE_H
#define VORN_GFX_CSPRITE_H

#include <memory>
#include <string>

#include "vorn/gfx/ipixel.h"
#include "vorn/types.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {

class CSpriteLayer;
class CXmlFileSys;

// A positioned, Z-ordered picture drawn onto a target with save-under: the
// pixels it covers are kept in its background buffer and put back before it
// moves, changes or disappears. Lower Z is in front. A sprite owns its images
// and its buffer; every change goes through MakeDirty before it is applied.
class CSprite {
 public:
  enum { TYPE_BASE = 0, TYPE_LAYER = 1, TYPE_SCREENLAYER = 2, TYPE_TEXT = 3, TYPE_ANIMATED = 4 };
  // The redraw mark: Invalidate and SetParent set it, Redraw clears it.
  enum RedrawMark { REDRAW_CLEAN = 0, REDRAW_FULL = 2 };
  // A background buffer of this size is reused for a sprite up to this many
  // pixels narrower and lower.
  static const int BACKGROUND_SLACK = 20;

  CSprite();
  // Takes the image over (null: as the constructor without arguments).
  explicit CSprite(IPixel* image);
  virtual ~CSprite();

  CSprite(const CSprite&) = delete;
  CSprite& operator=(const CSprite&) = delete;

  virtual int GetType() const { return TYPE_BASE; }
  virtual bool IsEmpty() const;
  virtual void Serialize(CXmlFileSys* filesys);

  virtual std::string GetName() const { return myName; }
  virtual void SetName(const std::string& name) { myName = name; }

  virtual void SetX(int x);
  virtual void SetY(int y);
  virtual void SetZ(int z);
  virtual void SetRect(const CRect& rect);

  virtual int GetX() const { return myImageRect.x; }
  virtual int GetY() const { return myImageRect.y; }
  virtual int GetZ() const { return myZ; }
  virtual CRect GetRect() const { return myImageRect; }

  // The part of the current image that is shown (one frame of a sheet).
  virtual void SetImageRect(const CRect& rect);
  virtual CRect GetImageRect() const;

  // In target coordinates: only the part of the sprite inside it is drawn.
  virtual void SetScrollRect(const CRect& rect);
  virtual CRect GetScrollRect() const;

  virtual bool DrawPart(CSprite* target, const CRect& area);
  virtual bool Draw(CSprite* target);
  virtual bool RestoreBackground(CSprite* target);
  virtual bool SaveBackground(CSprite* target);
  virtual bool Invalidate(CSprite* target);
  virtual bool Redraw(CSprite* target);

  virtual void SetVisible(bool visible);
  virtual void Resize(int w, int h);
  virtual void Rotate(float degrees);
  virtual void SetAlpha(types::uint8 alpha);
  virtual types::uint8 GetAlpha() const { return myAlpha; }
  virtual void MoveTo(int x, int y);

  // Animated sprites play the named animation; others ignore it.
  virtual void PlayAnimation(const std::string& name) { (void)name; }
  // Text sprites show the text; others ignore it.
  virtual void SetText(const std::string& text) { (void)text; }

  virtual void SetParent(CSpriteLayer* layer);
  virtual void SetKeepBackground(bool keep) { myKeepBackground = keep; }
  virtual void MakeDirty();
  // Takes the image over.
  virtual void SetImage(IPixel* image);

  // Areas to update on the display for this sprite: its old and new place.
  virtual int GetDirtyRectCount() const;
  virtual CRect GetDirtyRect(int index) const;

  // The given sprite's current image.
  virtual IPixel* GetPixelData(CSprite* sprite) const;
  // Called with the alpha just before each draw blit and with 255 after.
  virtual void ApplyBlitAlpha(types::uint8 alpha) { (void)alpha; }

  // Read-only views for layers, tools and tests.
  CSpriteLayer* GetParent() const { return myParent; }
  CSpriteLayer* GetRememberedLayer() const { return myRememberedLayer; }
  IPixel* GetBaseImage() const { return myBaseImage; }
  IPixel* GetBackground() const { return myBackground.get(); }
  CRect GetBackgroundRect() const { return myBackgroundRect; }
  bool GetKeepBackground() const { return myKeepBackground; }
  bool IsDirtyRegistered() const { return myDirtyRegistered; }
  RedrawMark GetRedrawMark() const { return myRedraw; }
  float GetAngle() const { return myAngle; }
  bool HasScrollRect() const { return myScrollRect != nullptr; }

 protected:
  // Destination in the target's image and source in the sprite's image for
  // the sprite rectangle r; false when nothing is left to blit.
  bool BlitRects(CSprite* target, const CRect& r, CRect& dst, CRect& src) const;
  // The one place where the two images change hands. The current image is
  // the base image or a copy derived from it (scaled, rotated or faded); the
  // sprite owns both, and frees whichever of the old pair it no longer
  // shows. The display image is never freed.
  void SetImages(IPixel* base, IPixel* current);
  // Shows the base image again, freeing a derived copy.
  void FreeDerivedImage();
  // Shows a copy derived from the base image (made by the caller from it).
  void ShowDerivedImage(IPixel* derived);
  // A new background buffer of w x h (keep-background sprites only).
  void ReplaceBackground(int w, int h);
  void DropBackground();
  bool IsScreenImage(IPixel* image) const;

  CSpriteLayer* myParent;
  CSpriteLayer* myRememberedLayer;
  // Raw, owned through SetImages: the two may be one image, and either may be
  // the display image, which a sprite never frees.
  IPixel* myPixelData;
  IPixel* myBaseImage;
  // Made by the first save that needs it, at the size it needs.
  PixelPtr myBackground;
  bool myKeepBackground;
  CRect myImageRect;
  std::unique_ptr<CRect> myScrollRect;
  int myZ;
  types::uint8 myAlpha;
  float myAngle;
  RedrawMark myRedraw;
  CRect myBackgroundRect;
  bool myDirtyRegistered;
  std::string myName;

  friend class CSpriteLayer;
};

}  // namespace vorn

#endif
