/*
 * Draws sprites onto a target sprite's image with save-under. Each change calls MakeDirty, which
 * registers the sprite with its parent layer once until the flag is cleared. Invalidate puts the
 * saved pixels back at the old place and marks a full redraw. Redraw saves what lies under the
 * current place and then blits the sprite. BlitRects turns a rectangle in layer coordinates into a
 * matching pair of target and image rectangles, and Draw, DrawPart, SaveBackground and
 * RestoreBackground all share it. Images change hands only through SetImages, and Serialize writes
 * or reads the position, Z, alpha, scroll rect and image file name.
 */
#include "vorn/gfx/csprite.h"

#include "vorn/gfx/canimationupdater.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/cspritelayer.h"
#include "vorn/gfx/gfx.h"
#include "vorn/utils/containers/anycontainer/canycontainer.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {

// A background buffer without a colour key, so that restoring it puts back
// every pixel, magenta ones included.
IPixel* NewBackgroundBuffer(int w, int h) {
  IPixel* buffer = Gfx::NewBuffer(w, h, COLOR_KEY);
  buffer->SetParam(IPixel::PARAM_COLOR_KEY, CAnyContainer(false));
  return buffer;
}

// Edges count as inside: an inner rect equal to the outer one, such as (0,0,10,10) in (0,0,10,10),
// passes.
bool RectInside(const CRect& inner, const CRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Narrows dst to [lo, hi) along one axis and moves src by the same amounts.
void CutAxis(int& dPos, int& dLen, int& sPos, int& sLen, int lo, int hi) {
  // Example: dPos -5, dLen 20, sPos 0, sLen 20, range [0,10). The first cut of 5 gives dPos 0,
  // dLen 15, sPos 5, sLen 15. The second cut of 5 gives dLen 10, sLen 10. A dst wholly outside the
  // range ends with a length of 0 or below, which callers reject.
  if (dPos < lo) {
    int cut = lo - dPos;
    dPos += cut;
    dLen -= cut;
    sPos += cut;
    sLen -= cut;
  }
  if (dPos + dLen > hi) {
    int cut = dPos + dLen - hi;
    dLen -= cut;
    sLen -= cut;
  }
}

}  // namespace

// Starts with no images, at Z 100, fully opaque and not waiting for a redraw.
CSprite::CSprite()
    : myParent(nullptr),
      myRememberedLayer(nullptr),
      myPixelData(nullptr),
      myBaseImage(nullptr),
      myKeepBackground(false),
      myImageRect(0, 0, 0, 0),
      myZ(100),
      myAlpha(255),
      myAngle(0.0f),
      myRedraw(REDRAW_CLEAN),
      myBackgroundRect(0, 0, 0, 0),
      myDirtyRegistered(false) {}

// A display image gets no save-under, since nothing has to be put back behind it.
CSprite::CSprite(IPixel* image) : CSprite() {
  if (image == nullptr) return;
  SetImages(image, image);
  myImageRect = image->GetClipRect();
  // The buffer itself is made by the first save, at the size it needs.
  myKeepBackground = !IsScreenImage(image);
}

// The updater, the parent layer and a layer that remembers it as hidden are told before the images
// go. SetImages(nullptr, nullptr) then frees both images unless one is the display image.
CSprite::~CSprite() {
  CAnimationUpdater::GetSingletonPtr()->RemoveEffectsOf(this);
  if (myParent != nullptr) {
    myParent->RemoveSprite(this);
    myParent = nullptr;
  }
  if (myRememberedLayer != nullptr) {
    myRememberedLayer->ForgetHidden(this);
    myRememberedLayer = nullptr;
  }
  SetImages(nullptr, nullptr);
}

bool CSprite::IsScreenImage(IPixel* image) const { return image != nullptr && image == GetScreen(); }

bool CSprite::IsEmpty() const { return myPixelData == nullptr; }

void CSprite::SetX(int x) {
  // An unchanged value returns early, so it registers no redraw.
  if (x == myImageRect.x) return;
  MakeDirty();
  myImageRect.x = x;
}

void CSprite::SetY(int y) {
  if (y == myImageRect.y) return;
  MakeDirty();
  myImageRect.y = y;
}

void CSprite::MoveTo(int x, int y) {
  if (x == myImageRect.x && y == myImageRect.y) return;
  MakeDirty();
  myImageRect.x = x;
  myImageRect.y = y;
}

void CSprite::SetRect(const CRect& rect) {
  if (rect == myImageRect) return;
  MakeDirty();
  myImageRect = rect;
}

// m is the larger of the old and new Z. Without a parent there is nothing to re-sort, so the value
// is only stored.
void CSprite::SetZ(int z) {
  if (z == myZ) return;
  int m = z > myZ ? z : myZ;
  if (myParent == nullptr) {
    myZ = z;
    return;
  }
  // The layer is invalidated from m twice: once in the old order before Sort and once in the new
  // order after it.
  CSpriteLayer* layer = myParent;
  MakeDirty();
  layer->InvalidateFromZ(m);
  myZ = z;
  layer->Sort();
  layer->InvalidateFromZ(m);
}

// The sprite's width and height are read back from the image after the clip changes, so the drawn
// size follows the shown part.
void CSprite::SetImageRect(const CRect& rect) {
  if (myPixelData == nullptr || rect == myPixelData->GetClipRect()) return;
  MakeDirty();
  myPixelData->SetClipRect(rect);
  myImageRect.w = myPixelData->GetWidth();
  myImageRect.h = myPixelData->GetHeight();
}

CRect CSprite::GetImageRect() const {
  return myPixelData != nullptr ? myPixelData->GetClipRect() : CRect(0, 0, 0, 0);
}

// A redraw is registered only when the answer to whether the scroll rect lies wholly inside the
// sprite rect flips. Having no earlier scroll rect counts as "not inside".
void CSprite::SetScrollRect(const CRect& rect) {
  bool wasInside = myScrollRect != nullptr && RectInside(*myScrollRect, myImageRect);
  if (myScrollRect == nullptr) myScrollRect.reset(new CRect);
  *myScrollRect = rect;
  if (RectInside(*myScrollRect, myImageRect) != wasInside) MakeDirty();
}

CRect CSprite::GetScrollRect() const { return myScrollRect != nullptr ? *myScrollRect : CRect(0, 0, 0, 0); }

// Example: a target at (100,50,200,100) and r = (90,60,30,20) give dst (-10,10,30,20) and src
// (0,0,30,20). The x cut trims 10, giving dst (0,10,20,20) and src (10,0,20,20).
bool CSprite::BlitRects(CSprite* target, const CRect& r, CRect& dst, CRect& src) const {
  CRect t = target->GetRect();
  dst = CRect(r.x - t.x, r.y - t.y, r.w, r.h);
  src = CRect(0, 0, r.w, r.h);
  CutAxis(dst.x, dst.w, src.x, src.w, 0, t.w);
  CutAxis(dst.y, dst.h, src.y, src.h, 0, t.h);
  // With a scroll rect, an r that misses it zeroes all sizes. Otherwise dst is narrowed further to
  // the scroll rect's bounds.
  if (myScrollRect != nullptr) {
    const CRect& c = *myScrollRect;
    if (!RectsOverlap(r, c)) {
      dst.w = dst.h = src.w = src.h = 0;
      return false;
    }
    CutAxis(dst.x, dst.w, src.x, src.w, c.x, c.x + c.w);
    CutAxis(dst.y, dst.h, src.y, src.h, c.y, c.y + c.h);
  }
  return dst.w > 0 && dst.h > 0;
}

bool CSprite::Draw(CSprite* target) {
  if (IsEmpty() || target == nullptr || !RectsOverlap(myImageRect, target->GetRect())) return false;
  CRect dst, src;
  if (!BlitRects(target, myImageRect, dst, src)) return false;
  ApplyBlitAlpha(myAlpha);
  bool done = myPixelData->Blit(target->GetPixelData(target), src, dst);
  ApplyBlitAlpha(255);
  return done;
}

// This stops early only when area misses both the sprite and the target. The whole sprite's
// placement is computed first and then narrowed to the part. Example: a sprite at (10,10,40,40) on
// a target at the origin, with the part (30,20,20,5), gives dst (30,20,20,5) and src (20,10,20,5).
bool CSprite::DrawPart(CSprite* target, const CRect& area) {
  if (IsEmpty() || target == nullptr) return false;
  if (!RectsOverlap(area, myImageRect) && !RectsOverlap(area, target->GetRect())) return false;
  CRect part = area;
  ClipRect(part, myImageRect);
  if (part.w <= 0 || part.h <= 0) return false;
  CRect dst, src;
  if (!BlitRects(target, myImageRect, dst, src)) return false;
  // Narrow both to the part, given in the layer's coordinates.
  CRect t = target->GetRect();
  CutAxis(dst.x, dst.w, src.x, src.w, part.x - t.x, part.x - t.x + part.w);
  CutAxis(dst.y, dst.h, src.y, src.h, part.y - t.y, part.y - t.y + part.h);
  if (dst.w <= 0 || dst.h <= 0) return false;
  ApplyBlitAlpha(myAlpha);
  bool done = myPixelData->Blit(target->GetPixelData(target), src, dst);
  ApplyBlitAlpha(255);
  return done;
}

// Only keep-background sprites save.
bool CSprite::SaveBackground(CSprite* target) {
  if (IsEmpty() || !myKeepBackground || target == nullptr) return false;
  // The place is recorded before the overlap test, so GetDirtyRect reports the new place even when
  // the sprite is off the target.
  myBackgroundRect = myImageRect;
  if (!RectsOverlap(myBackgroundRect, target->GetRect())) return false;
  CRect dst, src;
  if (!BlitRects(target, myBackgroundRect, dst, src)) return false;
  int w = myBackgroundRect.w;
  int h = myBackgroundRect.h;
  // The buffer is kept when each side is between the needed size and 20 pixels more. A 40x30
  // buffer serves sprites 20 to 40 wide and 10 to 30 high.
  bool fits = myBackground != nullptr && myBackground->GetWidth() >= w &&
              myBackground->GetWidth() <= w + BACKGROUND_SLACK && myBackground->GetHeight() >= h &&
              myBackground->GetHeight() <= h + BACKGROUND_SLACK;
  if (!fits) ReplaceBackground(w, h);
  // The rectangles are swapped relative to Draw, which copies the target's pixels at dst into the
  // buffer at src. The buffer is therefore laid out like the sprite's image.
  return target->GetPixelData(target)->Blit(myBackground.get(), dst, src);
}

// This uses the recorded place, not the current one, so it must run before the next SaveBackground
// overwrites that place. A sprite that never saved has no buffer and returns false.
bool CSprite::RestoreBackground(CSprite* target) {
  if (IsEmpty() || myBackground == nullptr || target == nullptr) return false;
  if (!RectsOverlap(myBackgroundRect, target->GetRect())) return false;
  CRect dst, src;
  if (!BlitRects(target, myBackgroundRect, dst, src)) return false;
  return myBackground->Blit(target->GetPixelData(target), src, dst);
}

// A sprite already marked full returns without restoring again, so its background is never put
// back twice before the next Redraw. A sprite off the target is neither marked nor restored.
bool CSprite::Invalidate(CSprite* target) {
  if (myRedraw == REDRAW_FULL) return true;
  if (IsEmpty() || target == nullptr || !RectsOverlap(myImageRect, target->GetRect())) return false;
  myRedraw = REDRAW_FULL;
  RestoreBackground(target);
  return true;
}

bool CSprite::Redraw(CSprite* target) {
  // A registered change is drawn even when the old place was off the
  // target (nothing was restored there), and the registration always ends
  // here, so the next change registers again.
  if (IsEmpty() || (myRedraw == REDRAW_CLEAN && !myDirtyRegistered)) {
    myDirtyRegistered = false;
    return false;
  }
  // Saving comes before drawing so the buffer holds what lies under the sprite, not the sprite
  // itself.
  SaveBackground(target);
  Draw(target);
  myRedraw = REDRAW_CLEAN;
  myDirtyRegistered = false;
  return true;
}

// Hiding calls MakeDirty while the parent is still set, so the layer learns of the old place. The
// layer is then kept as the remembered layer.
void CSprite::SetVisible(bool visible) {
  if (!visible) {
    if (myParent == nullptr) return;
    MakeDirty();
    CSpriteLayer* layer = myParent;
    layer->HideSprite(this);
    myRememberedLayer = layer;
    myParent = nullptr;
    // Hidden sprites are not drawn, so they wait for no redraw.
    myDirtyRegistered = false;
    return;
  }
  // MakeDirty does nothing while there is no parent, which is the case after hiding. A hidden
  // sprite therefore registers through the second call, once ShowSprite has given its layer back.
  MakeDirty();
  if (myRememberedLayer != nullptr) {
    CSpriteLayer* layer = myRememberedLayer;
    myRememberedLayer = nullptr;
    layer->ShowSprite(this);
    myParent = layer;
    myRedraw = REDRAW_FULL;
    MakeDirty();
  }
}

// Example: base B is showing derived copy D, and SetImages(B, D2) is called. D is freed because it
// is neither new image, and B is kept because it is the new base.
void CSprite::SetImages(IPixel* base, IPixel* current) {
  IPixel* oldBase = myBaseImage;
  IPixel* oldCurrent = myPixelData;
  myBaseImage = base;
  myPixelData = current;
  auto release = [&](IPixel* image) {
    if (image != nullptr && image != base && image != current && !IsScreenImage(image)) Gfx::FreeImage(image);
  };
  // When the old pair is one image, it is released once only.
  if (oldCurrent != oldBase) release(oldCurrent);
  release(oldBase);
}

void CSprite::FreeDerivedImage() { SetImages(myBaseImage, myBaseImage); }

void CSprite::ShowDerivedImage(IPixel* derived) { SetImages(myBaseImage, derived); }

void CSprite::ReplaceBackground(int w, int h) {
  DropBackground();
  myBackground.reset(NewBackgroundBuffer(w, h));
}

void CSprite::DropBackground() {
  myBackground.reset();
}

// Scaling always starts from the base image, so a copy made by an earlier Rotate or SetAlpha is
// replaced rather than built on.
void CSprite::Resize(int w, int h) {
  if ((w == myImageRect.w && h == myImageRect.h) || IsEmpty() || myBaseImage == nullptr) return;
  MakeDirty();
  ShowDerivedImage(myBaseImage->CreateScaled(w, h));
  // The buffer stays: the next save keeps or replaces it by its size.
  myImageRect.w = myPixelData->GetWidth();
  myImageRect.h = myPixelData->GetHeight();
}

void CSprite::Rotate(float degrees) {
  if (IsEmpty() || myBaseImage == nullptr) return;
  // The difference is truncated, so a change under one degree is ignored. From 10, a request for
  // 10.7 gives -0.7, which truncates to 0 and is skipped; a request for 11 rotates.
  if (static_cast<int>(myAngle - degrees) == 0) return;
  MakeDirty();
  ShowDerivedImage(myBaseImage->CreateRotated(degrees));
  myImageRect.w = myPixelData->GetWidth();
  myImageRect.h = myPixelData->GetHeight();
  myAngle = degrees;
}

// The alpha is stored even without a base image. Any faded copy is made from the base, so it
// replaces a scaled or rotated one.
void CSprite::SetAlpha(types::uint8 alpha) {
  if (alpha == myAlpha) return;
  MakeDirty();
  myAlpha = alpha;
  if (myBaseImage == nullptr) return;
  ShowDerivedImage(myBaseImage->CreateAlphaCopy(alpha));
}

void CSprite::SetParent(CSpriteLayer* layer) {
  // Leaving a layer always takes the sprite out of its list, so that the
  // layer never keeps a sprite that may be deleted.
  if (myParent != nullptr) myParent->RemoveSprite(this);
  myParent = layer;
  // The full mark lets the new layer draw the sprite whole.
  myRedraw = REDRAW_FULL;
  if (layer == nullptr) {
    myDirtyRegistered = false;
    return;
  }
  // A sprite that was registered with its old layer registers anew.
  myDirtyRegistered = false;
  layer->AddSprite(this);
}

// AddDirty is called at most once until Redraw, SetParent or hiding clears the flag.
void CSprite::MakeDirty() {
  if (myParent == nullptr || myDirtyRegistered) return;
  myParent->AddDirty(this);
  myDirtyRegistered = true;
}

void CSprite::SetImage(IPixel* image) {
  if (image == myPixelData) return;
  MakeDirty();
  // Handing back the base image only drops the derived copy. The size set by the last scale or
  // rotate stays.
  if (image != nullptr && image == myBaseImage) {
    FreeDerivedImage();
    return;
  }
  SetImages(image, image);
  // The display image needs no buffer; for any other the next save keeps or
  // replaces the buffer by its size.
  if (image == nullptr || IsScreenImage(image)) DropBackground();
  if (IsScreenImage(image)) myKeepBackground = false;
  myImageRect.w = image != nullptr ? image->GetWidth() : 0;
  myImageRect.h = image != nullptr ? image->GetHeight() : 0;
}

// A sprite that moved from (0,0,10,10) to (5,0,10,10) gives two rectangles, one for the old place
// and one for the new. A sprite that is not registered gives none.
int CSprite::GetDirtyRectCount() const {
  if (!myDirtyRegistered) return 0;
  return myImageRect == myBackgroundRect ? 1 : 2;
}

// Index 1 is the old place; any other index is the current place.
CRect CSprite::GetDirtyRect(int index) const { return index == 1 ? myBackgroundRect : myImageRect; }

IPixel* CSprite::GetPixelData(CSprite* sprite) const {
  return sprite != nullptr ? sprite->myPixelData : nullptr;
}

void CSprite::Serialize(CXmlFileSys* filesys) {
  CSpriteFactory* factory = CSpriteFactory::GetSingletonPtr();
  if (filesys->IsWriting()) {
    std::string type = factory->GetSpriteTypeName(GetType());
    filesys->AddAttribute("type", CAnyContainer(type));
    if (myPixelData != nullptr) {
      // The base image's file name is written so that a scaled, rotated or faded sprite reloads
      // from its source image.
      std::string file = myBaseImage != nullptr ? myBaseImage->GetFileName() : myPixelData->GetFileName();
      filesys->Write(file, "ImageFilename");
    }
    if (myScrollRect != nullptr) filesys->Write(*myScrollRect, "ScrollRect");
    filesys->Write(myImageRect, "ImageRect");
    filesys->Write(myZ, "Z");
    filesys->Write(static_cast<int>(myAlpha), "Alpha");
    return;
  }
  if (!filesys->IsReading()) return;
  std::string file;
  if (filesys->HasChild("ImageFilename")) filesys->Read(file, "ImageFilename");
  // The image is set first, so the ImageRect read afterwards overrides the size taken from the
  // image.
  SetImage(Gfx::LoadImage(file, COLOR_KEY));
  if (myPixelData != nullptr && !IsScreenImage(myPixelData)) myKeepBackground = true;
  if (filesys->HasChild("ScrollRect")) {
    CRect scroll(0, 0, 0, 0);
    filesys->Read(scroll, "ScrollRect");
    if (!scroll.IsEmpty()) {
      if (myScrollRect == nullptr) myScrollRect.reset(new CRect);
      *myScrollRect = scroll;
    }
  }
  if (filesys->HasChild("ImageRect")) filesys->Read(myImageRect, "ImageRect");
  if (filesys->HasChild("Z")) filesys->Read(myZ, "Z");
  if (filesys->HasChild("Alpha")) {
    int alpha = myAlpha;
    filesys->Read(alpha, "Alpha");
    // Out-of-range values are clamped, so 300 becomes 255. Going through SetAlpha also makes the
    // faded copy.
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    SetAlpha(static_cast<types::uint8>(alpha));
  }
}

}  // namespace vorn
