#include "vorn/gfx/sdl/pictureformats/picturecheck.h"

#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/pictureformats/pictureformat.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

bool MayDecodePicture(const std::string& fileName, const std::string& bytes, const char* extension) {
  const CPictureFormat format = PickPictureFormat(bytes, extension);
  CPictureSize size;
  const std::string problem = ReadPictureSizeOf(format, bytes, size);
  if (!IsSizeUnreadable(problem) && !IsPictureSizeAllowed(size.width, size.height)) {
    GetLogger()->Error() << "CGfxFactorySDL::LoadImage - " << fileName << " is " << size.width << " x "
                         << size.height << " pixels, more than a picture may have (" << MAX_PICTURE_SIDE
                         << " on a side, " << MAX_PICTURE_PIXELS << " in all)" << std::endl;
    return false;
  }
  // The declared size first: it is what the loader allocates by.
  std::string refusal = IsSizeUnreadable(problem) ? problem : SurfaceWidthProblem(size.width);
  if (refusal.empty()) refusal = problem;
  if (refusal.empty()) return true;
  GetLogger()->Warning() << "CGfxFactorySDL::LoadImage - could not load " << fileName << ": " << refusal
                         << std::endl;
  return false;
}

}  // namespace vorn
