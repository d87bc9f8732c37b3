#include "vorn/gfx/sdl/pictureformats/picturesize.h"

namespace vorn {

std::string SizeUnreadable(const char* format, const std::string& why) {
  return std::string("the size of the ") + format + " picture cannot be read: " + why;
}

bool IsSizeUnreadable(const std::string& reason) {
  return reason.compare(0, 16, "the size of the ") == 0 && reason.find(" picture cannot be read: ") != std::string::npos;
}

std::string ReadPictureSizeOf(CPictureFormat format, const std::string& bytes, CPictureSize& size) {
  switch (format) {
    case CPictureFormat::NONE: return "";
    case CPictureFormat::TGA: return ReadTgaSize(bytes, size);
    case CPictureFormat::CUR:
    case CPictureFormat::ICO: return ReadIcoSize(bytes, size);
    case CPictureFormat::BMP: return ReadBmpSize(bytes, size);
    case CPictureFormat::GIF: return ReadGifSize(bytes, size);
    case CPictureFormat::JPG: return ReadJpegSize(bytes, size);
    case CPictureFormat::LBM: return ReadLbmSize(bytes, size);
    case CPictureFormat::PCX: return ReadPcxSize(bytes, size);
    case CPictureFormat::PNG: return ReadPngSize(bytes, size);
    case CPictureFormat::PNM: return ReadPnmSize(bytes, size);
    case CPictureFormat::TIF: return ReadTiffSize(bytes, size);
    case CPictureFormat::XCF: return ReadXcfSize(bytes, size);
    case CPictureFormat::XPM: return ReadXpmSize(bytes, size);
    case CPictureFormat::XV: return ReadXvSize(bytes, size);
    case CPictureFormat::WEBP: return ReadWebpSize(bytes, size);
  }
  return "";
}

}  // namespace vorn
