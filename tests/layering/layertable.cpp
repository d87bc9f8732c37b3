/*
 * Places checkout paths in ordered layers and decides which includes each layer may make.
 * LayerTable maps path prefixes to layers, and LayerOf picks the longest prefix that matches.
 * MayInclude compares two layers by their enum values, with special cases for the physics, the
 * game and the program. KindOfHeader sorts outside header names into kinds, and MayIncludeOutside
 * decides by the including file's path whether that kind is allowed there.
 */
#include "layering/layertable.h"

#include <set>

namespace vorn {
namespace layering {

namespace {

// Indexed by the Layer value, so the fifteen names follow the enum's order from kNoLayer to
// kProgram. LayerName(kEvents) reads entry 4 and gives "events (layer 4)".
const char* const theLayerNames[kLayerCount] = {
    "no layer", "base", "foundation", "io",    "events",  "console", "taskcore", "inputdevice",
    "gfx",      "ui",   "tasks",      "backend", "physics", "game",   "program"};

}  // namespace

std::string LayerName(Layer layer) {
  return std::string(theLayerNames[layer]) + " (layer " + std::to_string(static_cast<int>(layer)) + ")";
}

// Built once on the first call. Entry order does not matter because the longest matching prefix
// wins: vorn/gfx/sdl/a.cpp matches both "vorn/gfx/" (9 characters) and "vorn/gfx/sdl/" (13), so it
// is kBackend, not kGfx.
const std::vector<LayerEntry>& LayerTable() {
  static const std::vector<LayerEntry> theTable = {
      {"vorn/types.h", kBase},
      {"vorn/platform/", kBase},
      {"vorn/designpatterns/", kFoundation},
      {"vorn/utils/", kFoundation},
      {"vorn/io/", kIo},
      {"vorn/events/", kEvents},
      {"vorn/console/", kConsole},
      {"vorn/taskcore/", kTaskCore},
      {"vorn/inputdevice/", kInput},
      {"vorn/gfx/", kGfx},
      {"vorn/ui/", kUi},
      {"vorn/tasks/", kTasks},
      {"vorn/tasks/task_debug/", kTasks},
      {"vorn/gfx/sdl/", kBackend},
      {"vorn/tasks/task_sdl/", kBackend},
      {"vorn/tasks/task_sdlmixer/", kBackend},
      {"gorblin/physics/", kPhysics},
      {"gorblin/game/", kGame},
      {"gorblin/main.cpp", kProgram},
  };
  return theTable;
}

// A plain prefix test, so the trailing "/" keeps "vorn/platformx" out of "vorn/platform/". An
// empty path or one no entry starts with stays kNoLayer. The strict ">" lets a longer match
// replace a shorter one whatever the order.
Layer LayerOf(const std::string& path) {
  Layer layer = kNoLayer;
  std::string::size_type longest = 0;
  for (const LayerEntry& entry : LayerTable()) {
    std::string prefix = entry.prefix;
    if (prefix.size() > longest && path.compare(0, prefix.size(), prefix) == 0) {
      layer = entry.layer;
      longest = prefix.size();
    }
  }
  return layer;
}

// The default compares enum values, so the ordering of the enum is the dependency order. kIo (3)
// may include kFoundation (2), but kTasks (10) may not include kBackend (11). kBackend may include
// every engine layer but none of the game's. The physics skips everything from kIo up, and the
// game takes every engine layer below kBackend.
bool MayInclude(Layer from, Layer to) {
  if (from == kNoLayer || to == kNoLayer) return false;
  switch (from) {
    case kPhysics:
      return to <= kFoundation || to == kPhysics;
    case kGame:
      return to < kBackend || to == kPhysics || to == kGame;
    case kProgram:
      return true;
    default:
      return to <= from;
  }
}

// The exact standard names are checked first. After that, prefixes decide: anything starting with
// "SDL" covers SDL.h and the SDL_mixer folder forms alike. Any unlisted name falls through to
// SYSTEM, such as unistd.h or sys/socket.h.
OutsideHeader KindOfHeader(const std::string& name) {
  static const std::set<std::string> theStandard = {
      // C++17
      "algorithm", "any", "array", "atomic", "bitset", "cassert", "cctype", "cerrno", "cfenv", "cfloat",
      "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt", "complex",
      "condition_variable", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib",
      "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "filesystem",
      "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd",
      "iostream", "istream", "iterator", "limits", "list", "locale", "map", "memory", "memory_resource",
      "mutex", "new", "numeric", "optional", "ostream", "queue", "random", "ratio", "regex",
      "scoped_allocator", "set", "shared_mutex", "sstream", "stack", "stdexcept", "streambuf", "string",
      "string_view", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
      "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector",
      // ISO C
      "assert.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "iso646.h", "limits.h",
      "locale.h", "math.h", "setjmp.h", "signal.h", "stdarg.h", "stdbool.h", "stddef.h", "stdint.h",
      "stdio.h", "stdlib.h", "string.h", "time.h", "uchar.h", "wchar.h", "wctype.h"};
  if (theStandard.count(name) != 0) return OutsideHeader::STANDARD;
  if (name.compare(0, 3, "SDL") == 0) return OutsideHeader::SDL;  // <SDL.h>, <SDL/SDL_mixer.h>, ...
  if (name.compare(0, 5, "FLAC/") == 0) return OutsideHeader::CODEC;
  if (name == "fluidsynth.h" || name.compare(0, 11, "fluidsynth/") == 0) return OutsideHeader::CODEC;
  if (name == "zlib.h" || name == "tiffio.h" || name == "tiff.h") return OutsideHeader::CODEC;
  if (name.compare(0, 3, "FL/") == 0 || name.compare(0, 4, "X11/") == 0) return OutsideHeader::FLTK;
  return OutsideHeader::SYSTEM;
}

// Matches by folder prefix, so every file below either folder counts, at any depth.
bool IsFormatReader(const std::string& path) {
  static const char* const theReaders[] = {"vorn/tasks/task_sdlmixer/soundformats/", "vorn/gfx/sdl/pictureformats/"};
  for (const char* folder : theReaders) {
    if (path.compare(0, std::string(folder).size(), folder) == 0) return true;
  }
  return false;
}

// STANDARD is allowed in any file, including one in no layer. For SDL, a format reader is judged
// only by the three-file list, although it also lies in the backend layer. Codecs go by layer
// alone, so the format readers may include them.
bool MayIncludeOutside(const std::string& path, OutsideHeader kind) {
  // The readers that meet SDL itself: the open device and its converter,
  // and SDL_image's own tests of a file's format.
  static const std::set<std::string> theReadersOnSdl = {
      "vorn/tasks/task_sdlmixer/soundformats/converterlimits.cpp",
      "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.cpp", "vorn/gfx/sdl/pictureformats/pictureformat.cpp"};
  // 14 is the length of "vorn/platform/".
  const bool platform = path.compare(0, 14, "vorn/platform/") == 0;
  switch (kind) {
    case OutsideHeader::STANDARD:
      return true;
    case OutsideHeader::SDL:
      if (IsFormatReader(path)) return theReadersOnSdl.count(path) != 0;
      return LayerOf(path) == kBackend || path == "vorn/platform/clock.cpp";
    case OutsideHeader::CODEC:
      return LayerOf(path) == kBackend;
    case OutsideHeader::FLTK:
      return path == "vorn/platform/fltkwindowsystem.cpp";
    case OutsideHeader::SYSTEM:
      return platform;
  }
  // Reached only for a value that is none of the five enumerators.
  return false;
}

}  // namespace layering
}  // namespace vorn
