/*
 * Tells an image's format from its bytes, using SDL_image's tests in the table's order; TGA, which
 * has no test, is judged by the file extension alone. PickPictureFormat wraps the bytes in a
 * read-only memory stream, asks each entry in turn and takes the first that accepts.
 * PictureFormatName maps a format back to its table name.
 */
#include "vorn/gfx/sdl/pictureformat.h"

#include <cctype>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace vorn {

namespace {

struct CFormatEntry {
  EPictureFormat format;
  const char* name;
  int (*is)(SDL_RWops*);  // null: picked by the extension alone
};

// SDL_image's own table: magicless TGA first, then the tests on the bytes.
const CFormatEntry theFormats[] = {
    {EPictureFormat::TGA, "TGA", nullptr},   {EPictureFormat::CUR, "CUR", IMG_isCUR},
    {EPictureFormat::ICO, "ICO", IMG_isICO}, {EPictureFormat::BMP, "BMP", IMG_isBMP},
    {EPictureFormat::GIF, "GIF", IMG_isGIF}, {EPictureFormat::JPG, "JPG", IMG_isJPG},
    {EPictureFormat::LBM, "LBM", IMG_isLBM}, {EPictureFormat::PCX, "PCX", IMG_isPCX},
    {EPictureFormat::PNG, "PNG", IMG_isPNG}, {EPictureFormat::PNM, "PNM", IMG_isPNM},
    {EPictureFormat::TIF, "TIF", IMG_isTIF}, {EPictureFormat::XCF, "XCF", IMG_isXCF},
    {EPictureFormat::XPM, "XPM", IMG_isXPM}, {EPictureFormat::XV, "XV", IMG_isXV},
    {EPictureFormat::WEBP, "WEBP", IMG_isWEBP},
};

// As SDL_image compares a type with its table: whole strings, any case.
bool SameType(const char* a, const char* b) {
  // Letters are compared without regard to case, and both strings must end together, so "TG" does
  // not match "TGA".
  while (*a && *b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    ++a;
    ++b;
  }
  return *a == '\0' && *b == '\0';
}

}  // namespace

const char* PictureExtension(const std::string& fileName) {
  // Takes the last dot anywhere in the name: "a.tar.gz" gives "gz", "dir.d/file" gives "d/file", a
  // name ending in a dot gives an empty string and one without a dot gives null. The pointer is
  // into fileName's buffer and lives only as long as it.
  const char* dot = std::strrchr(fileName.c_str(), '.');
  return dot != nullptr ? dot + 1 : nullptr;
}

EPictureFormat PickPictureFormat(const std::string& bytes, const char* extension) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (source == nullptr) return EPictureFormat::NONE;
  EPictureFormat picked = EPictureFormat::NONE;
  for (const CFormatEntry& entry : theFormats) {
    // TGA comes first and matches by extension only, so a name ending in .tga is taken as TGA
    // whatever its bytes.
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

const char* PictureFormatName(EPictureFormat format) {
  for (const CFormatEntry& entry : theFormats)
    if (entry.format == format) return entry.name;
  // NONE, or any format not in the table, gets an empty string.
  return "";
}

}  // namespace vorn
