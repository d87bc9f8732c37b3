#include "vorn/gfx/sdl/pictureformats/pictureformat.h"

#include <cctype>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace vorn {

namespace {

struct CFormatEntry {
  CPictureFormat format;
  const char* name;
  int (*is)(SDL_RWops*);  // null: picked by the extension alone
};

// SDL_image's own table: magicless TGA first, then the tests on the bytes.
const CFormatEntry theFormats[] = {
    {CPictureFormat::TGA, "TGA", nullptr},   {CPictureFormat::CUR, "CUR", IMG_isCUR},
    {CPictureFormat::ICO, "ICO", IMG_isICO}, {CPictureFormat::BMP, "BMP", IMG_isBMP},
    {CPictureFormat::GIF, "GIF", IMG_isGIF}, {CPictureFormat::JPG, "JPG", IMG_isJPG},
    {CPictureFormat::LBM, "LBM", IMG_isLBM}, {CPictureFormat::PCX, "PCX", IMG_isPCX},
    {CPictureFormat::PNG, "PNG", IMG_isPNG}, {CPictureFormat::PNM, "PNM", IMG_isPNM},
    {CPictureFormat::TIF, "TIF", IMG_isTIF}, {CPictureFormat::XCF, "XCF", IMG_isXCF},
    {CPictureFormat::XPM, "XPM", IMG_isXPM}, {CPictureFormat::XV, "XV", IMG_isXV},
    {CPictureFormat::WEBP, "WEBP", IMG_isWEBP},
};

// As SDL_image compares a type with its table: whole strings, any case.
bool SameType(const char* a, const char* b) {
  while (*a && *b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    ++a;
    ++b;
  }
  return *a == '\0' && *b == '\0';
}

}  // namespace

const char* PictureExtension(const std::string& fileName) {
  const char* dot = std::strrchr(fileName.c_str(), '.');
  return dot != nullptr ? dot + 1 : nullptr;
}

CPictureFormat PickPictureFormat(const std::string& bytes, const char* extension) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return CPictureFormat::NONE;
  CPictureFormat picked = CPictureFormat::NONE;
  for (const CFormatEntry& entry : theFormats) {
    const bool takes = entry.is != nullptr ? entry.is(source) != 0
                                           : extension != nullptr && SameType(extension, entry.name);
    if (takes) {
      picked = entry.format;
      break;
    }
  }
  SDL_RWclose(source);
  return picked;
}

const char* PictureFormatName(CPictureFormat format) {
  for (const CFormatEntry& entry : theFormats)
    if (entry.format == format) return entry.name;
  return "";
}

}  // namespace vorn
