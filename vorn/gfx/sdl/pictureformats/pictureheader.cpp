#include "vorn/gfx/sdl/pictureformats/pictureheader.h"

#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/pictureformat.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/platform/regularfile.h"

namespace vorn {

namespace {

CPictureFormat ReadPicture(const std::string& fileName, std::string& bytes) {
  if (!platform::ReadRegularFile(fileName, MAX_PICTURE_FILE_BYTES, bytes).empty()) return CPictureFormat::NONE;
  return PickPictureFormat(bytes, PictureExtension(fileName));
}

}  // namespace

bool ReadPictureSize(const std::string& fileName, long long& width, long long& height) {
  std::string bytes;
  const CPictureFormat format = ReadPicture(fileName, bytes);
  if (format == CPictureFormat::NONE) return false;
  CPictureSize size;
  const std::string problem = ReadPictureSizeOf(format, bytes, size);
  if (IsSizeUnreadable(problem)) return false;
  width = size.width;
  height = size.height;
  return true;
}

std::string GifProblem(const std::string& fileName) {
  std::string bytes;
  if (ReadPicture(fileName, bytes) != CPictureFormat::GIF) return "";
  CPictureSize size;
  return ReadGifSize(bytes, size);
}

}  // namespace vorn
