#ifndef VORN_GFX_SDL_PICTUREFORMATS_PNGCOMPRESSED_H
#define VORN_GFX_SDL_PICTUREFORMATS_PNGCOMPRESSED_H

#include <string>

namespace vorn {

// The compressed chunks libpng 1.6 inflates while it reads a PNG's header
// (png_read_info): zTXt, iTXt and iCCP. Each judges one chunk's data as
// libpng's handler does and returns "" or the reason to refuse it, which
// follows "could not load <file>: ". `inflated` holds the bytes libpng
// inflates or allocates for the file's compressed chunks so far: each adds
// its own, and refuses a chunk that takes the total past
// MAX_PNG_INFLATED_BYTES, having inflated no more than that itself. Costs
// zlib's window and a buffer of a few kilobytes.

// A zTXt chunk, or an iTXt chunk (of either compression flag), at byte
// `at` of the file.
std::string CheckPngTextChunk(const std::string& name, const unsigned char* data, unsigned long length,
                              unsigned long long at, unsigned long long& inflated);

// An iCCP chunk of a picture of colour (not grey) pixels or not.
std::string CheckPngProfileChunk(const unsigned char* data, unsigned long length, unsigned long long at, bool colour,
                                 unsigned long long& inflated);

}  // namespace vorn

#endif
