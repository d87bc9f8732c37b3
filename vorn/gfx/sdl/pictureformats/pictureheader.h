#ifndef VORN_GFX_SDL_PICTUREFORMATS_PICTUREHEADER_H
#define VORN_GFX_SDL_PICTUREFORMATS_PICTUREHEADER_H

#include <string>

namespace vorn {

// The size a picture file declares, read without decoding it, for the
// format SDL_image would load it as (see pictureformat.h and
// picturesize.h). False when the file cannot be read, is of no format
// SDL_image reads, or its size cannot be read.
bool ReadPictureSize(const std::string& fileName, long long& width, long long& height);

// What in a GIF file SDL_image cannot take, or "" (also for other files):
// see ReadGifSize.
std::string GifProblem(const std::string& fileName);

}  // namespace vorn

#endif
