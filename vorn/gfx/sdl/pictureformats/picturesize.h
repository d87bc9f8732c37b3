#ifndef VORN_GFX_SDL_PICTUREFORMATS_PICTURESIZE_H
#define VORN_GFX_SDL_PICTUREFORMATS_PICTURESIZE_H

// The sizes SDL_image's loaders allocate by, read from a picture file's
// bytes without decoding it: one reader a format, each in its own file
// (picturesize_<format>.cpp). Each gives the largest width and height its
// loader makes a surface or buffer of, and returns "" or, for a file that
// loader cannot take safely, the reason, ready to follow "could not load
// <file>: ". A file whose size cannot be read is such a file.
//
// Each reader opens with a table of the fields its loader allocates,
// loops, indexes or writes by (beyond the sizes), what the loader does with
// each and the check, found by trying each field on the installed
// SDL_image. Shared by them all: no buffer a loader allocates by a field
// may be larger than the largest picture (MAX_PICTURE_BYTES), lengths and
// offsets must lie inside the file, and a reason that quotes bytes of the
// file escapes what is not printable.

#include <string>

#include "vorn/gfx/sdl/pictureformats/pictureformat.h"

namespace vorn {

struct CPictureSize {
  long long width = 0;
  long long height = 0;
};

// The reader of the format; NONE reads nothing and returns "".
std::string ReadPictureSizeOf(CPictureFormat format, const std::string& bytes, CPictureSize& size);

// The reason for a size that cannot be read: "the size of the <format>
// picture cannot be read: <why>".
std::string SizeUnreadable(const char* format, const std::string& why);
// Whether a reader's reason is one made by SizeUnreadable.
bool IsSizeUnreadable(const std::string& reason);

std::string ReadTgaSize(const std::string& bytes, CPictureSize& size);
// CUR and ICO share their loader.
std::string ReadIcoSize(const std::string& bytes, CPictureSize& size);
std::string ReadBmpSize(const std::string& bytes, CPictureSize& size);
std::string ReadGifSize(const std::string& bytes, CPictureSize& size);
std::string ReadJpegSize(const std::string& bytes, CPictureSize& size);
std::string ReadLbmSize(const std::string& bytes, CPictureSize& size);
std::string ReadPcxSize(const std::string& bytes, CPictureSize& size);
std::string ReadPngSize(const std::string& bytes, CPictureSize& size);
std::string ReadPnmSize(const std::string& bytes, CPictureSize& size);
std::string ReadTiffSize(const std::string& bytes, CPictureSize& size);
std::string ReadXcfSize(const std::string& bytes, CPictureSize& size);
std::string ReadXpmSize(const std::string& bytes, CPictureSize& size);
std::string ReadXvSize(const std::string& bytes, CPictureSize& size);
std::string ReadWebpSize(const std::string& bytes, CPictureSize& size);

}  // namespace vorn

#endif
