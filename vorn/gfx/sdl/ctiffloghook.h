#ifndef VORN_GFX_SDL_CTIFFLOGHOOK_H
#define VORN_GFX_SDL_CTIFFLOGHOOK_H

#include <cstdarg>
#include <cstddef>

namespace vorn {

class CLibraryLog;

// The most lines libtiff's messages take in one picture load; the rest are
// counted in one line at its end. Pillow's and ImageMagick's TIFFs log
// none or one (an ImageMagick tiled file: one error), but a Pillow TIFF
// given a photo's 33 EXIF fields in its first directory logs a warning for
// each (libtiff knows them only in an EXIF directory): 40 show them all.
// 4,000 unknown tags in 48 KB log 4,000 different warnings (316 KB), and
// 250,000 tiles of no bytes in 2 MB an error each (13.6 MB).
const std::size_t TIFF_LOG_BUDGET = 40;

// libtiff's handlers: format the message ("module: " and the text, as
// libtiff's own handlers do, cut at LIBRARY_LOG_TEXT bytes) and post it to
// TheTiffLog() as a warning or an error. They allocate nothing.
void TiffWarningFunction(const char* module, const char* format, va_list args);
void TiffErrorFunction(const char* module, const char* format, va_list args);

// While one of these lives, libtiff (which SDL_image reads TIFFs with)
// logs into TheTiffLog() instead of writing to standard error. libtiff's
// handlers are process-wide state: the first hook sets its own plain
// warning and error handlers and clears the Ext ones (they would write the
// messages a second time), and the last to go puts back the four that were
// set before. Each concludes the store when it goes: a picture load holds
// one, so that its lines follow it and each load has the whole budget.
// Made and destroyed on the main thread only (libtiff, here, has no
// threads of its own and is used on the main thread alone).
class CTiffLogHook {
 public:
  CTiffLogHook();
  ~CTiffLogHook();

 private:
  CTiffLogHook(const CTiffLogHook&) = delete;
  CTiffLogHook& operator=(const CTiffLogHook&) = delete;
};

// The process's one store: "libtiff: " before each line, TIFF_LOG_BUDGET
// lines a load. Never destroyed.
CLibraryLog& TheTiffLog();

}  // namespace vorn

#endif
