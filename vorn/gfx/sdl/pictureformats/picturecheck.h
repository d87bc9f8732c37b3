#ifndef VORN_GFX_SDL_PICTUREFORMATS_PICTURECHECK_H
#define VORN_GFX_SDL_PICTUREFORMATS_PICTURECHECK_H

#include <string>

namespace vorn {

// Whether SDL_image may decode these bytes of the picture file fileName:
// its format is picked as SDL_image picks it (the extension is the one
// handed to SDL_image), its sizes read by that format's reader, and the
// picture must be within the picture limits and as narrow as SDL's
// surfaces are. When not, logs the one line that says why and returns
// false. Bytes of no format SDL_image reads pass: it refuses them itself.
bool MayDecodePicture(const std::string& fileName, const std::string& bytes, const char* extension);

}  // namespace vorn

#endif
