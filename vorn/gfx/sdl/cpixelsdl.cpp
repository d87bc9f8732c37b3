/*
 * Puts an SDL 1.2 surface behind the IPixel interface. Every coordinate an operation takes is
 * moved by the clip rectangle (myClipRect, an area of mySurface) and checked against both the clip
 * area and the surface. Free helpers read, write and blend raw pixels of 1 to 4 bytes, and
 * CopyBlit32 copies 32-bit pixels verbatim, alpha included, for destinations with myCopyBlit set.
 * GetSurface keeps a cached surface of the clip area (myClipSurface, tagged by myClipSurfaceRect)
 * for SDL_gfx scaling and rotation, and remakes it when the clip rectangle changes. The main
 * surface goes back through the texture manager and the cached copy is freed directly.
 */
#include "vorn/gfx/sdl/cpixelsdl.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <SDL_rotozoom.h>

#include "vorn/gfx/sdl/gfxcast.h"
#include "vorn/gfx/sdl/ctexturemanager.h"
#include "vorn/gfx/sdl/imagefile.h"
#include "vorn/utils/containers/anycontainer/canycontainer.h"

namespace vorn {

namespace {

// Smoothing used by CreateScaled and CreateRotated, shared by all images.
int theZoomSmoothing = 0;
// Passed as SDL_gfx's smoothing argument; any image's SetParam changes it for all images.
int theRotateSmoothing = 1;

// No bounds check: callers pass coordinates inside the surface. Rows step by pitch, which may be
// longer than the width times the bytes per pixel.
Uint8* PixelAddress(SDL_Surface* surface, int x, int y) {
  return static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
}

// SDL rectangles hold 16-bit fields; a negative size means nothing to draw.
SDL_Rect ToSDLRect(const CRect& r) {
  SDL_Rect s;
  s.x = static_cast<Sint16>(r.x);
  s.y = static_cast<Sint16>(r.y);
  s.w = static_cast<Uint16>(r.w < 0 ? 0 : r.w);
  s.h = static_cast<Uint16>(r.h < 0 ? 0 : r.h);
  return s;
}

// Clamps 64-bit sums back into int range.
int ToInt(long long v) {
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, v)));
}

// Adds a's share of the difference, in 256ths. Example: s 255, d 0, a 128 gives 127. With a 255
// the result falls short of s, so callers write opaque pixels directly.
int BlendChannel(int s, int d, int a) { return d + (((s - d) * a) >> 8); }

bool InsideSurface(const SDL_Surface* surface, int x, int y) {
  return x >= 0 && y >= 0 && x < surface->w && y < surface->h;
}

}  // namespace

// Writes the low bytes of the value; a size other than 1 to 4 bytes writes nothing.
void PutPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
  Uint8* p = PixelAddress(surface, x, y);
  switch (surface->format->BytesPerPixel) {
    case 1:
      *p = static_cast<Uint8>(value);
      break;
    case 2: {
      Uint16 v = static_cast<Uint16>(value);
      std::memcpy(p, &v, 2);
      break;
    }
    case 3:
      p[0] = static_cast<Uint8>(value);
      p[1] = static_cast<Uint8>(value >> 8);
      p[2] = static_cast<Uint8>(value >> 16);
      break;
    case 4:
      std::memcpy(p, &value, 4);
      break;
    default:
      break;
  }
}

Uint32 GetPixelRaw(SDL_Surface* surface, int x, int y) {
  const Uint8* p = PixelAddress(surface, x, y);
  switch (surface->format->BytesPerPixel) {
    case 1:
      return *p;
    case 2: {
      Uint16 v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 3:
      // Three-byte pixels are put together low byte first, matching PutPixel.
      return p[0] | (p[1] << 8) | (p[2] << 16);
    case 4: {
      Uint32 v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default:
      return 0;
  }
}

void PutPixelAlpha(SDL_Surface* surface, int x, int y, Uint32 value, Uint8 alpha) {
  // Opaque colours are stored directly rather than blended.
  if (alpha == 255) {
    PutPixel(surface, x, y, value);
    return;
  }
  SDL_PixelFormat* f = surface->format;
  Uint32 stored = GetPixelRaw(surface, x, y);
  // Paletted surfaces blend the two palette colours and map the result back to a palette entry
  // with SDL_MapRGB; without a palette nothing is written.
  if (f->BytesPerPixel == 1) {
    if (f->palette == nullptr) return;
    const SDL_Color& s = f->palette->colors[value & 0xff];
    const SDL_Color& d = f->palette->colors[stored & 0xff];
    Uint32 mapped = SDL_MapRGB(f, static_cast<Uint8>(BlendChannel(s.r, d.r, alpha)),
                               static_cast<Uint8>(BlendChannel(s.g, d.g, alpha)),
                               static_cast<Uint8>(BlendChannel(s.b, d.b, alpha)));
    PutPixel(surface, x, y, mapped);
    return;
  }
  const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
  const Uint8 shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
  // The alpha channel is blended like the colours when the format has one.
  const int channels = f->Amask != 0 ? 4 : 3;
  if (f->BytesPerPixel == 2 || f->BytesPerPixel == 4) {
    Uint32 result = 0;
    for (int i = 0; i < channels; ++i) {
      int s = static_cast<int>((value & masks[i]) >> shifts[i]);
      int d = static_cast<int>((stored & masks[i]) >> shifts[i]);
      result |= (static_cast<Uint32>(BlendChannel(s, d, alpha)) << shifts[i]) & masks[i];
    }
    PutPixel(surface, x, y, result);
  } else if (f->BytesPerPixel == 3) {
    Uint8* p = PixelAddress(surface, x, y);
    for (int i = 0; i < channels; ++i) {
      int s = static_cast<int>((value & masks[i]) >> shifts[i]);
      int d = static_cast<int>((stored & masks[i]) >> shifts[i]);
      // Each blended channel is written to its own byte at shift / 8; a shift of 24 or more has no
      // byte in a 3-byte pixel and is skipped.
      if (shifts[i] / 8 < 3) p[shifts[i] / 8] = static_cast<Uint8>(BlendChannel(s, d, alpha));
    }
  }
}

int CopyBlit32(SDL_Surface* src, const SDL_Rect& s, SDL_Surface* dst, const SDL_Rect& t) {
  if (src == nullptr || dst == nullptr) return -1;
  // Refused unless both surfaces are 32-bit; rectangles are in surface coordinates.
  if (src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4) return -1;
  int sx = s.x, sy = s.y, tx = t.x, ty = t.y;
  // Each size is cut to what lies past its start point: a 100-wide source, x 90 and width 20 give
  // 10.
  int sw = std::min<int>(s.w, src->w - sx);
  int sh = std::min<int>(s.h, src->h - sy);
  int tw = std::min<int>(t.w, dst->w - tx);
  int th = std::min<int>(t.h, dst->h - ty);
  int w = std::min(sw, tw);
  int h = std::min(sh, th);
  if (w <= 0 || h <= 0) return 0;
  // Drop what lies left of or above either surface, keeping the two aligned.
  if (sx < 0) { tx -= sx; w += sx; sx = 0; }
  if (sy < 0) { ty -= sy; h += sy; sy = 0; }
  if (tx < 0) { sx -= tx; w += tx; tx = 0; }
  if (ty < 0) { sy -= ty; h += ty; ty = 0; }
  if (w <= 0 || h <= 0) return 0;
  // Whole rows go by memcpy, so alpha is copied as it is, never blended.
  for (int row = 0; row < h; ++row) {
    std::memcpy(PixelAddress(dst, tx, ty + row), PixelAddress(src, sx, sy + row),
                static_cast<size_t>(w) * 4);
  }
  // 0 also when nothing was in range; -1 is kept for refused surfaces.
  return 0;
}

// An empty image: every operation below returns early on its null surface.
CPixelSDL::CPixelSDL()
    : mySurface(nullptr),
      myClipSurface(nullptr),
      myCopyBlit(false),
      myClipRect(0, 0, 0, 0),
      myFullRect(0, 0, 0, 0),
      myClipSurfaceRect(0, 0, 0, 0) {}

// The clip, full and cache rectangles all start as the whole surface, and the surface doubles as
// its own clip surface.
CPixelSDL::CPixelSDL(SDL_Surface* surface)
    : mySurface(surface),
      myClipSurface(surface),
      myCopyBlit(false),
      myClipRect(0, 0, 0, 0),
      myFullRect(0, 0, 0, 0),
      myClipSurfaceRect(0, 0, 0, 0) {
  if (surface != nullptr) {
    myClipRect = CRect(0, 0, surface->w, surface->h);
    myFullRect = myClipRect;
    myClipSurfaceRect = myClipRect;
  }
}

CPixelSDL::CPixelSDL(SDL_Surface* surface, const CColor& key, const std::string& fileName)
    : CPixelSDL(surface) {
  myFileName = fileName;
  if (surface != nullptr) {
    // Turns on SDL's colour key for the key's RGB, mapped into the surface's format.
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, key.r, key.g, key.b));
  }
}

CPixelSDL::~CPixelSDL() {
  // The cached copy goes first, since it may alias mySurface, which the texture manager then takes
  // back.
  FreeClipSurface();
  CTextureManager::GetSingletonPtr()->Release(mySurface);
  mySurface = nullptr;
  myClipSurface = nullptr;
}

void CPixelSDL::FreeClipSurface() {
  // Freed only when it is a separate copy; otherwise it is mySurface itself.
  if (myClipSurface != nullptr && myClipSurface != mySurface) SDL_FreeSurface(myClipSurface);
  myClipSurface = nullptr;
}

void CPixelSDL::SetPixel(int x, int y, const CColor& color) {
  if (mySurface == nullptr) return;
  if (x < 0 || y < 0 || x >= myClipRect.w || y >= myClipRect.h) return;
  int sx = myClipRect.x + x, sy = myClipRect.y + y;
  // Also checked against the surface, since the clip rectangle is not assumed to lie inside it.
  if (!InsideSurface(mySurface, sx, sy)) return;
  // Only RGB is mapped; the colour's alpha is used as the blend weight, not stored (StorePixel
  // stores it).
  Uint32 v = SDL_MapRGB(mySurface->format, color.r, color.g, color.b);
  if (color.a == 255)
    PutPixel(mySurface, sx, sy, v);
  else
    PutPixelAlpha(mySurface, sx, sy, v, color.a);
}

void CPixelSDL::StorePixel(int x, int y, const CColor& color) {
  if (mySurface == nullptr) return;
  if (x < 0 || y < 0 || x >= myClipRect.w || y >= myClipRect.h) return;
  int sx = myClipRect.x + x, sy = myClipRect.y + y;
  if (!InsideSurface(mySurface, sx, sy)) return;
  PutPixel(mySurface, sx, sy, SDL_MapRGBA(mySurface->format, color.r, color.g, color.b, color.a));
}

CColor CPixelSDL::GetPixel(int x, int y) const {
  // Anything outside reads as opaque black.
  if (mySurface == nullptr) return CColor(0, 0, 0, 255);
  if (x < 0 || y < 0 || x >= myClipRect.w || y >= myClipRect.h) return CColor(0, 0, 0, 255);
  int sx = myClipRect.x + x, sy = myClipRect.y + y;
  if (!InsideSurface(mySurface, sx, sy)) return CColor(0, 0, 0, 255);
  Uint8 r = 0, g = 0, b = 0, a = 255;
  SDL_GetRGBA(GetPixelRaw(mySurface, sx, sy), mySurface->format, &r, &g, &b, &a);
  return CColor(r, g, b, a);
}

// Only 32-bit surfaces are cleared; any other format is left unchanged.
void CPixelSDL::Clear(const CRect& rect) {
  if (mySurface == nullptr || mySurface->format->BytesPerPixel != 4) return;
  // In 64 bits, so that rectangles near the int limits cannot overflow.
  const long long cx = myClipRect.x, cy = myClipRect.y;
  // The rectangle, in clip coordinates, is cut to the clip area and the surface. Clip (10, 10, 50,
  // 50) with rect x -5, width 20 gives x 10 to 25, so 15 pixels a row.
  const long long x0 = std::max({rect.x + cx, cx, 0LL});
  const long long y0 = std::max({rect.y + cy, cy, 0LL});
  const long long x1 = std::min({rect.x + cx + rect.w, cx + myClipRect.w, static_cast<long long>(mySurface->w)});
  const long long y1 = std::min({rect.y + cy + rect.h, cy + myClipRect.h, static_cast<long long>(mySurface->h)});
  if (x1 <= x0 || y1 <= y0) return;
  for (long long y = y0; y < y1; ++y)
    std::memset(PixelAddress(mySurface, static_cast<int>(x0), static_cast<int>(y)), 0,
                static_cast<size_t>(x1 - x0) * 4);
}

// The caller gets the surface itself or the cached copy, and does not free it; the copy is
// replaced once the clip rectangle changes.
SDL_Surface* CPixelSDL::GetSurface() {
  if (mySurface == nullptr) return nullptr;
  if (myClipSurface != nullptr && myClipSurface->w == myClipRect.w && myClipSurface->h == myClipRect.h) {
    // The copy stands only for the area it was made from.
    bool current = myClipSurface == mySurface ? !IsClipped() : myClipSurfaceRect == myClipRect;
    if (current) return myClipSurface;
  }
  FreeClipSurface();
  if (!IsClipped()) {
    myClipSurface = mySurface;
    return myClipSurface;
  }
  // An empty clip area has no surface.
  if (myClipRect.w <= 0 || myClipRect.h <= 0) return nullptr;
  SDL_PixelFormat* f = mySurface->format;
  // The copy keeps the format and the alpha and colour key flags of the source.
  SDL_Surface* copy = SDL_CreateRGBSurface(mySurface->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), myClipRect.w,
                                           myClipRect.h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                           f->Amask);
  if (copy == nullptr) return nullptr;
  SDL_Rect s = ToSDLRect(myClipRect);
  SDL_Rect t = ToSDLRect(CRect(0, 0, myClipRect.w, myClipRect.h));
  if (f->BytesPerPixel == 4) {
    // Verbatim, so that per-pixel alpha survives the copy.
    CopyBlit32(mySurface, s, copy, t);
  } else {
    // The palette goes first, so that indices keep their colours in the copy.
    if (f->palette != nullptr && copy->format->palette != nullptr)
      SDL_SetColors(copy, f->palette->colors, 0, f->palette->ncolors);
    SDL_UpperBlit(mySurface, &s, copy, &t);
  }
  myClipSurface = copy;
  myClipSurfaceRect = myClipRect;
  return myClipSurface;
}

// Afterwards the clip covers the whole new surface; with release false, the old surface is left to
// the caller.
void CPixelSDL::SetSurface(SDL_Surface* surface, bool release) {
  FreeClipSurface();
  if (release) CTextureManager::GetSingletonPtr()->Release(mySurface);
  mySurface = surface;
  myClipSurface = surface;
  if (surface != nullptr)
    myFullRect = CRect(0, 0, surface->w, surface->h);
  else
    myFullRect = CRect(0, 0, 0, 0);
  myClipRect = myFullRect;
  myClipSurfaceRect = myFullRect;
}

// Moves a clip-relative rectangle into surface coordinates and cuts its right and bottom at the
// clip edge: clip (10, 10, 50, 50) and r x 40, width 30 give x 50, width 10. The left and top are
// left to the blit.
CRect CPixelSDL::ClipRectTo(const CRect& r) const {
  // In 64 bits, so that rectangles near the int limits cannot overflow.
  long long x = static_cast<long long>(r.x) + myClipRect.x;
  long long y = static_cast<long long>(r.y) + myClipRect.y;
  long long w = r.w, h = r.h;
  const long long right = static_cast<long long>(myClipRect.x) + myClipRect.w;
  const long long bottom = static_cast<long long>(myClipRect.y) + myClipRect.h;
  if (x + w > right) w = right - x;
  if (y + h > bottom) h = bottom - y;
  return CRect(ToInt(x), ToInt(y), ToInt(w), ToInt(h));
}

namespace {

// SDL_gfx allocates guard rows below its results and leaves the clip
// rectangle covering them; blits from such a surface (RLE encoding among
// them) would then run past its height.
void FitClipToSurface(SDL_Surface* surface) {
  // A null rectangle sets the clip back to the whole surface.
  if (surface != nullptr) SDL_SetClipRect(surface, nullptr);
}

}  // namespace

IPixel* CPixelSDL::CreateScaled(int w, int h) {
  // An empty image rather than null, so the caller always has something to free.
  if (mySurface == nullptr || myClipRect.w <= 0 || myClipRect.h <= 0) return new CPixelSDL();
  SDL_Surface* source = GetSurface();
  if (source == nullptr) return new CPixelSDL();
  // Zoom factors are the requested size over the clip size: a 32-pixel-wide clip scaled to 64
  // gives 2.0.
  double zx = static_cast<double>(w) / static_cast<double>(myClipRect.w);
  double zy = static_cast<double>(h) / static_cast<double>(myClipRect.h);
  SDL_Surface* scaled = zoomSurface(source, zx, zy, theZoomSmoothing);
  FitClipToSurface(scaled);
  return new CPixelSDL(scaled);
}

IPixel* CPixelSDL::CreateRotated(float degrees) {
  if (mySurface == nullptr || myClipRect.w <= 0 || myClipRect.h <= 0) return new CPixelSDL();
  SDL_Surface* source = GetSurface();
  if (source == nullptr) return new CPixelSDL();
  // SDL_gfx fills the corners of the turned picture with the source's
  // colour key, opaque on an alpha surface, and alpha blits ignore keys:
  // rotate alpha pictures unkeyed, so the corners stay transparent.
  const Uint32 keyFlags = source->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK);
  const Uint32 key = source->format->colorkey;
  const bool unkey = source->format->Amask != 0 && (keyFlags & SDL_SRCCOLORKEY) != 0;
  if (unkey) SDL_SetColorKey(source, 0, 0);
  SDL_Surface* rotated = rotozoomSurface(source, degrees, 1.0, theRotateSmoothing);
  if (unkey) SDL_SetColorKey(source, keyFlags, key);
  FitClipToSurface(rotated);
  return new CPixelSDL(rotated);
}

// Makes a 32-bit alpha copy of the full surface size, with the clip area copied to the same place.
IPixel* CPixelSDL::Clone() {
  if (mySurface == nullptr) return new CPixelSDL();
  SDL_PixelFormat* f = mySurface->format;
  SDL_Surface* first = SDL_CreateRGBSurface(mySurface->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), myFullRect.w,
                                            myFullRect.h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                            f->Amask);
  if (first == nullptr) return new CPixelSDL();
  // SDL_DisplayFormatAlpha needs a video mode and does not look for one.
  SDL_Surface* converted = SDL_GetVideoSurface() != nullptr ? SDL_DisplayFormatAlpha(first) : nullptr;
  SDL_FreeSurface(first);
  if (converted == nullptr) return new CPixelSDL();

  CPixelSDL* clone = new CPixelSDL(converted);
  // Blits onto the clone copy pixels and alpha instead of blending them.
  clone->myCopyBlit = true;
  clone->myClipRect = myClipRect;
  // SDL's own blit converts other formats, applying their colour key and alpha as it draws.
  if (f->BytesPerPixel != 4 || converted->format->BytesPerPixel != 4) {
    SDL_Rect s = ToSDLRect(myClipRect);
    SDL_Rect t = s;
    SDL_UpperBlit(mySurface, &s, converted, &t);
    return clone;
  }
  // A copy blit, since the clone has myCopyBlit set; the clip area lands at the clone's clip
  // origin, the same spot.
  Blit(clone);
  if (f->Amask == 0) {
    // The words were copied verbatim from a surface without alpha: make
    // them opaque, and keyed pixels transparent as they drew before.
    const Uint32 rgb = f->Rmask | f->Gmask | f->Bmask;
    const bool keyed = (mySurface->flags & SDL_SRCCOLORKEY) != 0;
    const Uint32 key = f->colorkey & rgb;
    const Uint32 opaque = converted->format->Amask;
    int x0 = std::max({myClipRect.x, 0});
    int y0 = std::max({myClipRect.y, 0});
    int x1 = std::min({myClipRect.x + myClipRect.w, mySurface->w, converted->w});
    int y1 = std::min({myClipRect.y + myClipRect.h, mySurface->h, converted->h});
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        Uint32 v = GetPixelRaw(converted, x, y);
        // Keyed pixels become fully transparent black; all others get the opaque alpha bits.
        if (keyed && (GetPixelRaw(mySurface, x, y) & rgb) == key)
          v = 0;
        else
          v |= opaque;
        PutPixel(converted, x, y, v);
      }
    }
  }
  return clone;
}

// Scales the alpha of each pixel in a clone, read from its top byte, by alpha / 255. Alpha 200 at
// 128 gives about 100.39, stored as 100. All-zero words are passed over.
IPixel* CPixelSDL::CreateAlphaCopy(types::uint8 alpha) {
  CPixelSDL* copy = static_cast<CPixelSDL*>(Clone());
  SDL_Surface* s = copy->mySurface;
  if (s == nullptr || s->format->BytesPerPixel != 4) return copy;
  const float f = alpha / 255.0f;
  for (int y = 0; y < s->h; ++y) {
    Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 word;
      std::memcpy(&word, row + x * 4, 4);
      if (word == 0) continue;
      long double a = static_cast<long double>(word >> 24);
      Uint32 scaled = static_cast<Uint32>(a / 255.0L * f * 255.0L);
      word = (word & 0x00ffffffu) | (scaled << 24);
      std::memcpy(row + x * 4, &word, 4);
    }
  }
  return copy;
}

bool CPixelSDL::Blit(IPixel* dest, const CRect& src, const CRect& dst) {
  // False when gfx_cast gives no SDL image.
  CPixelSDL* d = gfx_cast(dest);
  if (d == nullptr) return false;
  if (mySurface == nullptr || d->mySurface == nullptr) return false;
  SDL_Rect s = ToSDLRect(ClipRectTo(src));
  SDL_Rect t = ToSDLRect(d->ClipRectTo(dst));
  // Both rectangles are relative to their own image's clip area; true when the blit succeeds.
  if (d->myCopyBlit) return CopyBlit32(mySurface, s, d->mySurface, t) == 0;
  return SDL_UpperBlit(mySurface, &s, d->mySurface, &t) == 0;
}

bool CPixelSDL::Blit(IPixel* dest) {
  CPixelSDL* d = gfx_cast(dest);
  if (d == nullptr) return false;
  if (mySurface == nullptr || d->mySurface == nullptr) return false;
  // The clip area lands at the top-left corner of the destination's clip area.
  CRect target(d->myClipRect.x, d->myClipRect.y, std::min(myClipRect.w, d->myClipRect.w),
               std::min(myClipRect.h, d->myClipRect.h));
  SDL_Rect s = ToSDLRect(myClipRect);
  SDL_Rect t = ToSDLRect(target);
  if (d->myCopyBlit) return CopyBlit32(mySurface, s, d->mySurface, t) == 0;
  return SDL_UpperBlit(mySurface, &s, d->mySurface, &t) == 0;
}

void CPixelSDL::SetParam(int index, const CAnyContainer& value) {
  switch (index) {
    case PARAM_COPY_BLIT:
      myCopyBlit = AnyCast<bool>(value);
      break;
    case PARAM_ZOOM_SMOOTHING:
      // Shared by all images, not just this one.
      theZoomSmoothing = AnyCast<int>(value);
      break;
    case PARAM_ROTATE_SMOOTHING:
      theRotateSmoothing = AnyCast<int>(value);
      break;
    case PARAM_COLOR_KEY:
      // A colour key can only be taken off here; true leaves the image unchanged.
      if (mySurface != nullptr && !AnyCast<bool>(value)) SDL_SetColorKey(mySurface, 0, 0);
      break;
    default:
      break;
  }
}

bool CPixelSDL::SaveToFile(const std::string& name) {
  if (mySurface == nullptr) return false;
  // Only names ending in lower-case "tga" are saved as TGA; all others become BMP.
  if (name.size() > 2 && name.compare(name.size() - 3, 3, "tga") == 0) return SaveTGA(mySurface, name) == 0;
  return SaveBMP(mySurface, name) == 0;
}

}  // namespace vorn
