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
  kRuntime,     // console/ and the task core
  kInput,
  kGfx,
  kUi,
  kTasks,       // the engine's tasks and task_debug/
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

// Folders whose files may include SDL, SDL_image, SDL_mixer and SDL_gfx.
bool MayIncludeSdl(const std::string& path);

}  // namespace layering
}  // namespace vorn

#endif
