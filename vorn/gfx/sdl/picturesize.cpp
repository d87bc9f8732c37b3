/*
 * Works out a picture's size from its bytes. ReadPictureSizeOf hands the bytes to the reader for
 * the given format, which fills size and returns "" on success or a reason on failure.
 * SizeUnreadable builds the usual form of that reason, and IsSizeUnreadable tells such reasons
 * apart from others by their fixed wording.
 */
#include "vorn/gfx/sdl/picturesize.h"

namespace vorn {

std::string SizeUnreadable(const char* format, const std::string& why) {
  return std::string("the size of the ") + format + " picture cannot be read: " + why;
}

bool IsSizeUnreadable(const std::string& reason) {
  // The prefix is 16 characters long; a reason must start with it and also hold the middle phrase
  // somewhere.
  return reason.compare(0, 16, "the size of the ") == 0 && reason.find(" picture cannot be read: ") != std::string::npos;
}

std::string ReadPictureSizeOf(EPictureFormat format, const std::string& bytes, SPictureSize& size) {
  switch (format) {
    // With no format the call succeeds and leaves size untouched.
    case EPictureFormat::NONE: return "";
    case EPictureFormat::TGA: return ReadTgaSize(bytes, size);
    // Cursors share the icon reader.
    case EPictureFormat::CUR:
    case EPictureFormat::ICO: return ReadIcoSize(bytes, size);
    case EPictureFormat::BMP: return ReadBmpSize(bytes, size);
    case EPictureFormat::GIF: return ReadGifSize(bytes, size);
    case EPictureFormat::JPG: return ReadJpegSize(bytes, size);
    case EPictureFormat::LBM: return ReadLbmSize(bytes, size);
    case EPictureFormat::PCX: return ReadPcxSize(bytes, size);
    case EPictureFormat::PNG: return ReadPngSize(bytes, size);
    case EPictureFormat::PNM: return ReadPnmSize(bytes, size);
    case EPictureFormat::TIF: return ReadTiffSize(bytes, size);
    case EPictureFormat::XCF: return ReadXcfSize(bytes, size);
    case EPictureFormat::XPM: return ReadXpmSize(bytes, size);
    case EPictureFormat::XV: return ReadXvSize(bytes, size);
    case EPictureFormat::WEBP: return ReadWebpSize(bytes, size);
  }
  // Reached only for a value outside the listed formats; it counts as success, with size
  // untouched.
  return "";
}

}  // namespace vorn
