/*
 * Saves SDL surfaces to image files. SaveTGA checks the surface and opens the file. WriteTGA then
 * emits an 18-byte header, a colour map for 8-bit surfaces, and then the rows. Each row is blitted
 * into a one-row surface of the output layout, so the source's per-surface alpha and colour key
 * are switched off for the copy and put back afterwards. SaveBMP hands the whole job to SDL's own
 * BMP writer.
 */
#include "vorn/gfx/sdl/imagefile.h"

#include <vector>

namespace vorn {

namespace {

// Stores the low 16 bits of value little-endian at out[at] and out[at + 1]; out must already hold
// both bytes.
void PutLE16(std::vector<Uint8>& out, size_t at, int value) {
  out[at] = static_cast<Uint8>(value & 0xff);
  out[at + 1] = static_cast<Uint8>((value >> 8) & 0xff);
}

bool Write(SDL_RWops* rw, const void* data, size_t size) {
  // An empty write counts as done instead of going to SDL_RWwrite with a zero size.
  if (size == 0) return true;
  // Writes a single object of size bytes, so a short write returns 0 and fails.
  return SDL_RWwrite(rw, data, static_cast<int>(size), 1) == 1;
}

// Writes the header, the colour map and the rows; false on any failure.
bool WriteTGA(SDL_Surface* surface, SDL_RWops* rw) {
  SDL_PixelFormat* f = surface->format;
  const bool mapped = f->BitsPerPixel == 8;
  const bool keyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
  const int colours = mapped && f->palette != nullptr ? f->palette->ncolors : 0;
  // Map entries carry an alpha byte only when a colour key is set, so the keyed index can be
  // marked transparent.
  const int entryBits = mapped ? (keyed ? 32 : 24) : 0;
  // Surfaces deeper than 8 bits go out as true colour: 32 bits when the format has an alpha mask,
  // else 24.
  const int depth = mapped ? 8 : (f->Amask != 0 ? 32 : 24);

  std::vector<Uint8> header(18, 0);
  header[1] = mapped ? 1 : 0;
  header[2] = mapped ? 1 : 2;
  PutLE16(header, 5, colours);
  header[7] = static_cast<Uint8>(entryBits);
  PutLE16(header, 12, surface->w);
  PutLE16(header, 14, surface->h);
  header[16] = static_cast<Uint8>(depth);
  // Bit 5 puts row 0 at the top; the low bits give 8 alpha bits for 32-bit pixels and none
  // otherwise.
  header[17] = static_cast<Uint8>(0x20 | (depth == 32 ? 8 : 0));
  if (!Write(rw, header.data(), header.size())) return false;

  if (mapped && colours > 0) {
    std::vector<Uint8> map;
    for (int i = 0; i < colours; ++i) {
      const SDL_Color& c = f->palette->colors[i];
      map.push_back(c.b);
      map.push_back(c.g);
      map.push_back(c.r);
      // The keyed index gets alpha 0 and every other entry 255.
      if (entryBits == 32) map.push_back(static_cast<Uint32>(i) == f->colorkey ? 0 : 255);
    }
    if (!Write(rw, map.data(), map.size())) return false;
  }

  // Scratch surface one row high in the output layout; blue sits in the low bits, matching TGA's
  // B, G, R(, A) byte order on a little-endian machine.
  SDL_Surface* row =
      mapped ? SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, 1, 8, 0, 0, 0, 0)
             : SDL_CreateRGBSurface(SDL_SWSURFACE, surface->w, 1, depth, 0x00ff0000, 0x0000ff00, 0x000000ff,
                                    depth == 32 ? 0xff000000 : 0);
  if (row == nullptr) return false;
  // The row shares the source palette, so the blit between the two 8-bit surfaces keeps each
  // index.
  if (mapped && f->palette != nullptr) SDL_SetColors(row, f->palette->colors, 0, f->palette->ncolors);

  // Plain copies: no per-surface alpha, no colour key while the rows go out.
  const Uint32 alphaFlags = surface->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
  const Uint8 alpha = f->alpha;
  const Uint32 keyFlags = surface->flags & (SDL_SRCCOLORKEY | SDL_RLEACCELOK);
  const Uint32 key = f->colorkey;
  // Off during the copy so the blit takes pixels as they are, neither blending them nor skipping
  // keyed ones.
  SDL_SetAlpha(surface, 0, 255);
  SDL_SetColorKey(surface, 0, 0);

  bool ok = true;
  // Only the w pixels of each row are written, not any padding in the row's pitch.
  const size_t rowBytes = static_cast<size_t>(surface->w) * row->format->BytesPerPixel;
  for (int y = 0; y < surface->h && ok; ++y) {
    SDL_Rect source;
    source.x = 0;
    source.y = static_cast<Sint16>(y);
    source.w = static_cast<Uint16>(surface->w);
    source.h = 1;
    SDL_Rect target;
    target.x = 0;
    target.y = 0;
    target.w = static_cast<Uint16>(surface->w);
    target.h = 1;
    if (SDL_BlitSurface(surface, &source, row, &target) < 0) {
      ok = false;
      break;
    }
    if (!Write(rw, row->pixels, rowBytes)) ok = false;
  }

  // Each setting is restored only if it was on before, with its saved value.
  if (keyFlags & SDL_SRCCOLORKEY) SDL_SetColorKey(surface, keyFlags, key);
  if (alphaFlags & SDL_SRCALPHA) SDL_SetAlpha(surface, alphaFlags, alpha);
  SDL_FreeSurface(row);
  return ok;
}

}  // namespace

int SaveTGA(SDL_Surface* surface, const std::string& fileName) {
  if (surface == nullptr) return -1;
  // WriteTGA has no layout for surfaces below 8 bits per pixel.
  if (surface->format->BitsPerPixel < 8) {
    SDL_SetError("cannot save <8bpp images as TGA");
    return -1;
  }
  SDL_RWops* rw = SDL_RWFromFile(fileName.c_str(), "wb");
  if (rw == nullptr) return -1;
  bool ok = WriteTGA(surface, rw);
  // SDL's close ignores the result of fclose, so a failure to write out the
  // buffered tail would go unseen; a seek writes it out and reports it.
  if (ok && SDL_RWseek(rw, 0, RW_SEEK_CUR) < 0) ok = false;
  // The stream is closed even after a failed write, and a close failure also fails the save.
  if (SDL_RWclose(rw) != 0) ok = false;
  return ok ? 0 : -1;
}

int SaveBMP(SDL_Surface* surface, const std::string& fileName) {
  if (surface == nullptr) return -1;
  SDL_RWops* rw = SDL_RWFromFile(fileName.c_str(), "wb");
  if (rw == nullptr) return -1;
  // Clears any earlier error so SDL's error string afterwards concerns this save alone.
  SDL_ClearError();
  // The 1 makes SDL close rw itself, whether the save succeeds or not.
  return SDL_SaveBMP_RW(surface, rw, 1) == 0 ? 0 : -1;
}

}  // namespace vorn
