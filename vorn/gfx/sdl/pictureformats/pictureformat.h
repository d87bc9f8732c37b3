#ifndef VORN_GFX_SDL_PICTUREFORMATS_PICTUREFORMAT_H
#define VORN_GFX_SDL_PICTUREFORMATS_PICTUREFORMAT_H

#include <string>

namespace vorn {

// The formats SDL_image 1.2.12 reads, in the order it tries them.
enum class CPictureFormat { NONE, TGA, CUR, ICO, BMP, GIF, JPG, LBM, PCX, PNG, PNM, TIF, XCF, XPM, XV, WEBP };

// What follows the last '.' of the name, as IMG_Load takes it (also from a
// folder's name: "a.b/c" gives "b/c"); null when there is no '.'.
const char* PictureExtension(const std::string& fileName);

// The format whose loader SDL_image picks for these bytes, the way
// IMG_LoadTyped_RW does: TGA for a "tga" extension (in any case) whatever
// the bytes, else the first format whose own test (SDL_image's IMG_is*)
// takes them. NONE when none does: SDL_image then loads nothing.
CPictureFormat PickPictureFormat(const std::string& bytes, const char* extension);

// "TGA", "CUR", ... as SDL_image names them; "" for NONE.
const char* PictureFormatName(CPictureFormat format);

}  // namespace vorn

#endif
