#include "tasks/task_sdl/sdlvideospy.h"

#include <cstdint>

#include <dlfcn.h>

// SDL.h is left out on purpose: it declares these functions exported. The
// stand-ins below are hidden, so that only this program's own calls reach
// them and SDL's calls among its own functions stay inside SDL.
struct SDL_Surface;
struct SDL_Cursor;
struct SDL_Rect;
struct SDL_PixelFormat;

extern "C" std::uint32_t SDL_WasInit(std::uint32_t flags);

namespace vorn {
namespace testing {

namespace {

const std::uint32_t VIDEO = 0x20;  // SDL_INIT_VIDEO

std::vector<std::string>& Calls() {
  static std::vector<std::string>* calls = new std::vector<std::string>;
  return *calls;
}

}  // namespace

// Records the call; true when it may go on to SDL.
bool Record(const char* name) {
  Calls().push_back(name);
  return SDL_WasInit(VIDEO) != 0;
}

// SDL's own function of that name, found past this program's stand-in.
template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

const std::vector<std::string>& VideoCalls() { return Calls(); }

void ClearVideoCalls() { Calls().clear(); }

}  // namespace testing
}  // namespace vorn

using vorn::testing::Real;
using vorn::testing::Record;
using Uint8 = std::uint8_t;
using Uint32 = std::uint32_t;

#define VORN_STAND_IN extern "C" __attribute__((visibility("hidden")))

VORN_STAND_IN void SDL_WM_SetCaption(const char* title, const char* icon) {
  static auto real = Real<void (*)(const char*, const char*)>("SDL_WM_SetCaption");
  if (Record("SDL_WM_SetCaption")) real(title, icon);
}

VORN_STAND_IN void SDL_WM_SetIcon(SDL_Surface* icon, Uint8* mask) {
  static auto real = Real<void (*)(SDL_Surface*, Uint8*)>("SDL_WM_SetIcon");
  if (Record("SDL_WM_SetIcon")) real(icon, mask);
}

VORN_STAND_IN SDL_Rect** SDL_ListModes(SDL_PixelFormat* format, Uint32 flags) {
  static auto real = Real<SDL_Rect** (*)(SDL_PixelFormat*, Uint32)>("SDL_ListModes");
  return Record("SDL_ListModes") ? real(format, flags) : nullptr;
}

VORN_STAND_IN int SDL_VideoModeOK(int width, int height, int bpp, Uint32 flags) {
  static auto real = Real<int (*)(int, int, int, Uint32)>("SDL_VideoModeOK");
  return Record("SDL_VideoModeOK") ? real(width, height, bpp, flags) : 0;
}

VORN_STAND_IN SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  static auto real = Real<SDL_Surface* (*)(int, int, int, Uint32)>("SDL_SetVideoMode");
  return Record("SDL_SetVideoMode") ? real(width, height, bpp, flags) : nullptr;
}

VORN_STAND_IN int SDL_ShowCursor(int toggle) {
  static auto real = Real<int (*)(int)>("SDL_ShowCursor");
  return Record("SDL_ShowCursor") ? real(toggle) : 0;
}

VORN_STAND_IN SDL_Cursor* SDL_CreateCursor(Uint8* data, Uint8* mask, int w, int h, int hotX, int hotY) {
  static auto real = Real<SDL_Cursor* (*)(Uint8*, Uint8*, int, int, int, int)>("SDL_CreateCursor");
  return Record("SDL_CreateCursor") ? real(data, mask, w, h, hotX, hotY) : nullptr;
}

VORN_STAND_IN void SDL_SetCursor(SDL_Cursor* cursor) {
  static auto real = Real<void (*)(SDL_Cursor*)>("SDL_SetCursor");
  if (Record("SDL_SetCursor")) real(cursor);
}

VORN_STAND_IN void SDL_FreeCursor(SDL_Cursor* cursor) {
  static auto real = Real<void (*)(SDL_Cursor*)>("SDL_FreeCursor");
  if (Record("SDL_FreeCursor")) real(cursor);
}

// SDL_GrabMode is an int-sized enum; 0 is SDL_GRAB_OFF.
VORN_STAND_IN int SDL_WM_GrabInput(int mode) {
  static auto real = Real<int (*)(int)>("SDL_WM_GrabInput");
  return Record("SDL_WM_GrabInput") ? real(mode) : 0;
}

VORN_STAND_IN int SDL_Flip(SDL_Surface* screen) {
  static auto real = Real<int (*)(SDL_Surface*)>("SDL_Flip");
  return Record("SDL_Flip") ? real(screen) : -1;
}
