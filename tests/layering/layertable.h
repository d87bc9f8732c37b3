#ifndef VORN_TESTS_LAYERING_LAYERTABLE_H
#define VORN_TESTS_LAYERING_LAYERTABLE_H

// The layers of the engine and the game, lowest first, as the README's
// layout section states them, and the table that places every source file
// (a path relative to the checkout) in one of them.

#include <string>
#include <vector>

namespace vorn {
namespace layering {

enum Layer {
  kNoLayer = 0,
  kBase,        // vorn/types.h, platform/: the outside interfaces
  kFoundation,  // designpatterns/, utils/
  kIo,
  kEvents,
  kConsole,     // console/: the console interpreter
  kTaskCore,    // taskcore/: tasks, the main loop, the application and its consoles
  kInput,
  kGfx,
  kUi,
  kTasks,       // tasks/: the engine's tasks and task_debug/
  kBackend,     // gfx/sdl/, tasks/task_sdl/, tasks/task_sdlmixer/
  kPhysics,     // gorblin/physics/: the foundation only
  kGame,        // gorblin/game/: the portable engine and the physics
  kProgram,     // gorblin/main.cpp
  kLayerCount
};

// "events (layer 4)".
std::string LayerName(Layer layer);

// A path prefix (a folder ends in "/") and the layer of what starts with it;
// the longest prefix that matches a path decides.
struct LayerEntry {
  const char* prefix;
  Layer layer;
};
const std::vector<LayerEntry>& LayerTable();

// kNoLayer for a path no entry matches.
Layer LayerOf(const std::string& path);

// The dependency order: whether a file of `from` may include one of `to`.
// Engine layers include their own and lower ones; the physics only the
// foundation; the game the portable engine and the physics.
bool MayInclude(Layer from, Layer to);

// The headers from outside the engine, by what they belong to.
enum class OutsideHeader {
  STANDARD,  // the C++ and C standard libraries
  SDL,       // SDL, SDL_image, SDL_mixer, SDL_gfx
  CODEC,     // libFLAC, FluidSynth, libtiff and zlib, which SDL_mixer and SDL_image decode with
  FLTK,      // FLTK and the X11 headers it brings
  SYSTEM     // POSIX and anything else of the system
};
OutsideHeader KindOfHeader(const std::string& name);

// Whether a file is one of the format readers of a backend (its
// soundformats/ or pictureformats/ folder), which read bytes.
bool IsFormatReader(const std::string& path);

// Whether a file may include an outside header of the kind: SDL only in the
// backend folders (of the format readers, only in the three that meet SDL
// itself) and the clock of platform/, codecs (libFLAC, FluidSynth) only
// in the backend folders, FLTK only in the assertion
// dialog's window-system file, the system only in platform/.
bool MayIncludeOutside(const std::string& path, OutsideHeader kind);

}  // namespace layering
}  // namespace vorn

#endif
