#include "vorn/gfx/sdl/cgfxfactorysdl.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "vorn/gfx/gfx.h"
#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/cpixelsdl.h"
#include "vorn/gfx/sdl/csdlsurfacecreator.h"
#include "vorn/gfx/sdl/ctiffloghook.h"
#include "vorn/gfx/sdl/ctexturemanager.h"
#include "vorn/gfx/sdl/pictureformats/picturecheck.h"
#include "vorn/gfx/sdl/pictureformats/pictureformat.h"
#include "vorn/platform/regularfile.h"
#include "vorn/utils/containers/anycontainer/canycontainer.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

SDL_Surface* NewSurface(CSDLSurfaceCreator* creator, int w, int h) {
  // SDL does not refuse negative sizes itself and then overruns its buffers.
  if (w < 0 || h < 0) return nullptr;
  const std::string wide = SurfaceWidthProblem(w);
  if (!wide.empty()) {
    GetLogger()->Warning() << "CGfxFactorySDL - no canvas of " << w << " x " << h << " pixels: " << wide
                           << std::endl;
    return nullptr;
  }
  int bpp = creator->GetBpp();
  return SDL_CreateRGBSurface(creator->GetFlags(), w, h, bpp, creator->GetRmask(bpp), creator->GetGmask(bpp),
                              creator->GetBmask(bpp), creator->GetAmask(bpp));
}

// SDL's conversions to the display format read the video mode without
// looking whether there is one (the window task may have shut video down).
SDL_Surface* DisplayFormat(SDL_Surface* surface) {
  if (SDL_GetVideoSurface() == nullptr) return nullptr;
  return SDL_DisplayFormat(surface);
}

SDL_Surface* DisplayFormatAlpha(SDL_Surface* surface) {
  if (SDL_GetVideoSurface() == nullptr) return nullptr;
  return SDL_DisplayFormatAlpha(surface);
}

}  // namespace

CGfxFactorySDL::CGfxFactorySDL() : myCreator(new CSDLSurfaceCreator) {}

CGfxFactorySDL::~CGfxFactorySDL() = default;

IPixel* CGfxFactorySDL::CreateImage(int w, int h, const CColor& key) {
  SDL_Surface* first = NewSurface(myCreator.get(), w, h);
  if (first == nullptr) return GetNullPixel();
  SDL_Surface* converted = DisplayFormat(first);
  SDL_FreeSurface(first);
  if (converted == nullptr) return GetNullPixel();
  return new CPixelSDL(converted, key, "");
}

IPixel* CGfxFactorySDL::CreateImageAlpha(int w, int h) {
  SDL_Surface* first = NewSurface(myCreator.get(), w, h);
  if (first == nullptr) return GetNullPixel();
  SDL_Surface* converted = DisplayFormatAlpha(first);
  SDL_FreeSurface(first);
  if (converted == nullptr) return GetNullPixel();
  if (converted->format->BytesPerPixel == 4 && converted->pixels != nullptr) {
    for (int y = 0; y < converted->h; ++y)
      std::memset(static_cast<Uint8*>(converted->pixels) + y * converted->pitch, 0,
                  static_cast<size_t>(converted->w) * 4);
  }
  CPixelSDL* image = new CPixelSDL(converted);
  image->SetParam(IPixel::PARAM_COPY_BLIT, CAnyContainer(true));
  return image;
}

IPixel* CGfxFactorySDL::LoadImage(const std::string& fileName, const CColor& key) {
  // No name, no picture: nothing to complain about.
  if (fileName.empty()) return GetNullPixel();
  CTextureManager* textures = CTextureManager::GetSingletonPtr();
  SDL_Surface* surface = nullptr;
  if (textures->Exists(fileName)) {
    surface = textures->GetPointer(fileName);
    if (surface == nullptr) return GetNullPixel();
  } else {
    // libtiff's messages go to the log for the whole load, the checks'
    // format tests too; its lines are written when the load ends.
    CTiffLogHook tiffLog;
    // Read once: SDL_image decodes the very bytes that were checked (a
    // file that changes in between, or a FIFO, cannot slip past).
    std::string file;
    const std::string unread = platform::ReadRegularFile(fileName, MAX_PICTURE_FILE_BYTES, file);
    if (!unread.empty()) {
      GetLogger()->Warning() << "CGfxFactorySDL::LoadImage - could not load " << fileName << ": " << unread
                             << std::endl;
      return GetNullPixel();
    }
    const char* extension = PictureExtension(fileName);
    if (!MayDecodePicture(fileName, file, extension)) return GetNullPixel();
    std::string type = extension != nullptr ? extension : "";
    // Some of SDL_image's loaders (TIF, WEBP, XCF) fail without a reason:
    // no older error may stand in for it.
    SDL_ClearError();
    SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1,
                                           extension != nullptr ? &type[0] : nullptr);
    if (loaded == nullptr) {
      const char* reason = IMG_GetError();
      GetLogger()->Warning() << "CGfxFactorySDL::LoadImage - could not load " << fileName << ": "
                             << (reason != nullptr && *reason != '\0' ? reason : "SDL_image gives no reason")
                             << std::endl;
      return GetNullPixel();
    }
    // SDL_image may give formats that SDL cannot convert (it keeps only the
    // low byte of a BMP's bit count): no whole bytes up to four a pixel, or
    // one byte without a palette.
    const SDL_PixelFormat* format = loaded->format;
    const int bytes = format->BytesPerPixel;
    if (bytes < 1 || bytes > 4 || (bytes == 1 && format->palette == nullptr)) {
      GetLogger()->Warning() << "CGfxFactorySDL::LoadImage - could not load " << fileName
                             << ": SDL cannot convert pictures of " << static_cast<int>(format->BitsPerPixel)
                             << " bits a pixel" << (bytes == 1 ? " without a palette" : "") << std::endl;
      SDL_FreeSurface(loaded);
      return GetNullPixel();
    }
    // SDL_image results carry per-surface alpha 255, so pictures become
    // per-pixel alpha surfaces; SDL then ignores the colour key in blits.
    if (loaded->format->alpha != 0)
      surface = DisplayFormatAlpha(loaded);
    else
      surface = DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    if (surface == nullptr) return GetNullPixel();
    textures->AddNew(fileName, surface, false);
  }
  return new CPixelSDL(surface, key, fileName);
}

void CGfxFactorySDL::ReleaseImage(IPixel* image) {
  if (image == nullptr || image->IsNullBuffer()) return;
  delete image;
}

}  // namespace vorn
