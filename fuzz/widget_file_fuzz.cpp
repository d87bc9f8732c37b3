// Arbitrary text as a widget's four layout expressions (the first four
// lines) and as the sprite file of a text input (the rest). The laid-out
// widget lives in a window on the desktop that is resized, maximised,
// dragged by its borders and clicked at points taken from the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/ctextinputwidget.h"
#include "vorn/ui/cuievent.h"
#include "vorn/ui/cuispritehelper.h"
#include "vorn/ui/cwindowwidget.h"
#include "vorn/ui/uistate.h"

namespace {

using namespace vorn;

void Mouse(int type, int x, int y, int buttons) {
  ui::CUiMouseEvent event(type, CVector2<int>(x, y), buttons, nullptr);
  ui::CDesktopWidget::GetSingletonPtr()->ProcessEvent(&event);
}

// Pictures of absurd sizes are the image layer's business, not the
// widgets': files with numbers of five digits or more are passed over.
bool HasHugeNumber(const std::string& text) {
  int run = 0;
  for (char c : text) {
    run = (c >= '0' && c <= '9') ? run + 1 : 0;
    if (run >= 5) return true;
  }
  return false;
}

void Geometry(const std::vector<std::string>& layout, const std::string& bytes) {
  ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
  desktop->Resize(320, 240);
  // The window's parts have pictures under data/gui; none are needed here.
  ui::CUiSpriteHelper::SetBuildingPrototypes(true);
  ui::CWindowWidget* window = new ui::CWindowWidget(desktop, CRect(10, 10, 200, 100), false, "w", "");
  ui::CWidget* child = new ui::CWidget(window->GetClientArea(), CRect(1, 2, 30, 40), true, "c", "");
  ui::CUiSpriteHelper::SetBuildingPrototypes(false);
  child->SetEventIgnored(ui::event_focus, false);
  child->SetLayout(layout[0], layout[1], layout[2], layout[3]);
  const int sizes[][2] = {{640, 480}, {0, 0}, {1, 300}, {320, 240}};
  for (const auto& size : sizes) desktop->Resize(size[0], size[1]);
  window->ToggleMaximize();
  desktop->Resize(200, 100);
  window->ToggleMaximize();
  for (std::size_t i = 0; i + 2 < bytes.size() && i < 48; i += 3) {
    const int x = static_cast<unsigned char>(bytes[i]);
    const int y = static_cast<unsigned char>(bytes[i + 1]);
    const int type = 1 + static_cast<unsigned char>(bytes[i + 2]) % 5;
    Mouse(type, x, y, 1 << (bytes[i + 2] & 3));
  }
  window->ResizeByBorder(15, -5, 7);
  window->BringToFront();
  child->SetParent(nullptr);
  delete child;
  delete window;
}

void SpriteFile(const std::string& content) {
  static const std::string name = "/tmp/vorn_widget_fuzz_" + std::to_string(getpid()) + ".xml";
  {
    std::ofstream out(name.c_str(), std::ios::binary);
    out << content;
  }
  ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
  ui::CTextInputWidget* input = new ui::CTextInputWidget(desktop, CRect(5, 5, 100, 20), false, "", name);
  ui::SetFocusedWidget(input);
  for (char c : std::string("ab\b\r")) {
    ui::CUiKeyEvent key(ui::event_key_down, c, c);
    desktop->ProcessEvent(&key);
  }
  input->MoveBy(30, 40);
  input->Resize(60, 12);
  delete input;
  std::remove(name.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Gfx::GetGfxFactory() == nullptr) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE) == nullptr) return 0;
    Gfx::SetGfxFactory(new CGfxFactorySDL);
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> layout;
  std::size_t at = 0;
  while (layout.size() < 4) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    layout.push_back(at < text.size() ? text.substr(at, end - at) : std::string());
    at = end < text.size() ? end + 1 : text.size();
  }
  Geometry(layout, text);
  const std::string file = text.substr(at);
  if (!HasHugeNumber(file)) SpriteFile(file);
  return 0;
}
