#ifndef VORN_GFX_SDL_PICTUREHEADER_H
#define VORN_GFX_SDL_PICTUREHEADER_H

#include <string>

namespace vorn {

// The size a picture file declares in its header, read without decoding it:
// PNG, GIF (the larger of the screen and the first frame), BMP, JPEG (its
// first frame header) and, for files named ".tga", TGA. False when the file
// cannot be read or is none of these; the decoder then has its say.
bool ReadPictureSize(const std::string& fileName, long long& width, long long& height);

// Whether a GIF file ends inside an extension's data blocks before its
// first frame: SDL_image reads such a file for ever. False for other files.
bool GifEndsInsideAnExtension(const std::string& fileName);

}  // namespace vorn

#endif
