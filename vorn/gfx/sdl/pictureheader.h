#ifndef VORN_GFX_SDL_PICTUREHEADER_H
#define VORN_GFX_SDL_PICTUREHEADER_H

#include <string>

namespace vorn {

// The size a picture file declares in its header, read without decoding it:
// PNG, GIF (the larger of the screen and the first frame), BMP, JPEG (its
// first frame header) and, for files named ".tga", TGA. False when the file
// cannot be read or is none of these; the decoder then has its say.
bool ReadPictureSize(const std::string& fileName, long long& width, long long& height);

// What in a GIF file SDL_image cannot take, or "" (also for other files):
// a file that ends inside an extension's data blocks before its first
// frame, which it reads for ever, a first frame without pixels, which it
// writes through a null pointer, or one whose LZW code size is beyond what
// the format allows, which it decodes for ever.
std::string GifProblem(const std::string& fileName);

}  // namespace vorn

#endif
