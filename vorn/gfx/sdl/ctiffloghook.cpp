/*
 * Routes libtiff's warnings and errors into one process-wide CLibraryLog while at least one
 * CTiffLogHook lives. Hooks count themselves in theHooks. Only the construction that takes the
 * count from 0 to 1 installs the handlers and saves the previous four, and only the destruction
 * that brings it back to 0 restores them. Every destruction concludes the store. Messages are
 * formatted into a stack buffer before posting.
 */
#include "vorn/gfx/sdl/ctiffloghook.h"

#include <tiffio.h>

#include <cstdio>

#include "vorn/utils/logger/clibrarylog.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// Hooks alive, and the handlers the first one replaced; the main thread
// alone uses them.
int theHooks = 0;
TIFFErrorHandler theOldWarning = nullptr;
TIFFErrorHandler theOldError = nullptr;
TIFFErrorHandlerExt theOldWarningExt = nullptr;
TIFFErrorHandlerExt theOldErrorExt = nullptr;

void Post(int level, const char* module, const char* format, va_list args) {
  // One byte past the kept ones, so that the store sees a cut.
  char text[LIBRARY_LOG_TEXT + 2];
  // Starting empty means a null format posts only the module prefix, or an empty text.
  text[0] = '\0';
  std::size_t used = 0;
  if (module != nullptr && *module != '\0') {
    const int written = std::snprintf(text, sizeof(text), "%s: ", module);
    used = written < 0 ? 0 : static_cast<std::size_t>(written);
    // snprintf returns the length it wanted, so a module name longer than the buffer is clamped to
    // the last byte. vsnprintf then gets one byte and writes only the terminator.
    if (used >= sizeof(text)) used = sizeof(text) - 1;
  }
  if (format != nullptr) std::vsnprintf(text + used, sizeof(text) - used, format, args);
  TheTiffLog().Post(level, text);
}

}  // namespace

void TiffWarningFunction(const char* module, const char* format, va_list args) {
  Post(CLogger::LEVEL_WARNING, module, format, args);
}

void TiffErrorFunction(const char* module, const char* format, va_list args) {
  Post(CLogger::LEVEL_ERROR, module, format, args);
}

CLibraryLog& TheTiffLog() {
  static CLibraryLog* const theLog = new CLibraryLog("libtiff: ", TIFF_LOG_BUDGET, "for this picture");
  return *theLog;
}

CTiffLogHook::CTiffLogHook() {
  if (theHooks++ != 0) return;
  theOldWarning = TIFFSetWarningHandler(&TiffWarningFunction);
  theOldError = TIFFSetErrorHandler(&TiffErrorFunction);
  // Passing null clears the Ext handlers, and the previous ones are saved for the destructor to
  // restore.
  theOldWarningExt = TIFFSetWarningHandlerExt(nullptr);
  theOldErrorExt = TIFFSetErrorHandlerExt(nullptr);
}

CTiffLogHook::~CTiffLogHook() {
  if (--theHooks == 0) {
    TIFFSetWarningHandler(theOldWarning);
    TIFFSetErrorHandler(theOldError);
    TIFFSetWarningHandlerExt(theOldWarningExt);
    TIFFSetErrorHandlerExt(theOldErrorExt);
  }
  TheTiffLog().Conclude();
}

}  // namespace vorn
