// Cuts arbitrary bytes into a small set of files that may name each other
// and loads them the ways the game does.
//
// The input is split at lines "%%" into up to five parts; the first four
// are written as "a.xml", "b.xml", "c.ogf" and "d.bmp" in a scratch folder
// that is the working folder while the input runs (the folder is emptied
// first, so a part that is missing leaves its file out). A fifth part names
// the picture's extension instead of "bmp" (its letters and digits, up to
// eight), so that the picture check meets every format SDL_image reads,
// TGA's by its name among them. Sprite files name others through
// ImageFilename and BackdropFile, fonts name their glyph sheet. "a.xml" is
// loaded through the sprite factory, its animations played and the screen
// drawn; "c.ogf" is loaded as a font for a text sprite over "b.xml" as
// backdrop; the picture is loaded as a picture sprite.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "fuzz/scratchfolder.h"
#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/canimationupdater.h"
#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/ctextsprite.h"
#include "vorn/gfx/font/cogffontloader.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/gfx/sdl/cscreensdl.h"
#include "vorn/tasks/task_debug/cloglistenerforconsole.h"
#include "vorn/utils/logger/clogger.h"

namespace {

const char* const theFiles[] = {"a.xml", "b.xml", "c.ogf", "d.bmp"};
const int theFileCount = sizeof(theFiles) / sizeof(theFiles[0]);

void SetUp() {
  static bool done = false;
  if (done) return;
  done = true;

  // Every refused file is logged: keep that out of the console's memory
  // and the log file.
  vorn::GetLogger()->RemoveListener(vorn::CLogListenerForConsole::GetInstance());
  vorn::GetLogger()->SetFileMinLevel(vorn::CLogger::LEVEL_ERROR + 1);

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE) == nullptr) std::abort();
  vorn::Gfx::SetGfxFactory(new vorn::CGfxFactorySDL);
  vorn::CScreenSDL* screen = new vorn::CScreenSDL;
  screen->SetSurface(SDL_GetVideoSurface());
  vorn::SetScreen(screen);
}

// Writes the parts; returns the picture's file name.
std::string WriteFiles(const std::string& text) {
  static const std::string marker = "%%\n";
  std::string parts[theFileCount + 1];
  bool present[theFileCount + 1] = {};
  std::string::size_type begin = 0;
  for (int i = 0; i <= theFileCount && begin <= text.size(); ++i) {
    std::string::size_type end = i < theFileCount ? text.find(marker, begin) : std::string::npos;
    if (end == std::string::npos) end = text.size();
    parts[i] = text.substr(begin, end - begin);
    present[i] = true;
    begin = end == text.size() ? text.size() + 1 : end + marker.size();
  }
  std::string extension;
  for (char c : parts[theFileCount]) {
    if (extension.size() == 8 || !std::isalnum(static_cast<unsigned char>(c))) break;
    extension += c;
  }
  std::string picture = theFiles[theFileCount - 1];
  if (!extension.empty()) picture = "d." + extension;
  for (int i = 0; i < theFileCount; ++i) {
    if (!present[i]) continue;
    const std::string name = i == theFileCount - 1 ? picture : theFiles[i];
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(parts[i].data(), 1, parts[i].size(), file);
    std::fclose(file);
  }
  return picture;
}

// Plays every animation of an animated sprite for a few frames.
void Play(vorn::CSprite* sprite) {
  vorn::CAnimatedSprite* animated = dynamic_cast<vorn::CAnimatedSprite*>(sprite);
  if (animated == nullptr) return;
  vorn::CAnimationUpdater* updater = vorn::CAnimationUpdater::GetSingletonPtr();
  vorn::types::ticks now = updater->GetTime();
  const int count = animated->GetAnimationCount();
  for (int i = -1; i < count && i < 4; ++i) {
    if (i >= 0) animated->PlayAnimation(animated->GetAnimation(i)->GetName());
    for (int frame = 0; frame < 6; ++frame) {
      now += 37;
      updater->Update(now);
    }
  }
}

}  // namespace

// SDL_image 1.2.12's XCF loader never frees its lists of layer offsets and
// some of what its helpers read: leaks of the library, not of the engine.
// Its stacks end in its own unnamed functions, so the library is named; what
// SDL allocates for it (the surfaces it hands over) is still checked. Its
// TIF loader leaves libtiff's handle open on some errors; the stacks of
// those end in libtiff, which nothing else calls.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL_image-1.2.so\nleak:libtiff.so.6\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::KeepArtifactsHere(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUp();
  fuzz::CScratchFolder scratch("vorn_sprite_set_fuzz");
  const std::string pictureFile = WriteFiles(std::string(reinterpret_cast<const char*>(data), size));

  vorn::CScreenLayer* layer = vorn::CScreenLayer::GetSingletonPtr();
  vorn::CSpriteFactory* factory = vorn::CSpriteFactory::GetSingletonPtr();
  vorn::CSprite* sprite = factory->LoadSprite("a.xml");
  if (sprite == nullptr || sprite == layer || sprite->GetParent() != layer) __builtin_trap();
  layer->Update();
  Play(sprite);
  sprite->MoveTo(sprite->GetX() + 3, sprite->GetY() - 2);
  layer->Update();

  vorn::CFont* font = new vorn::CFont;
  vorn::COgfFontLoader loader(font, "c.ogf");
  vorn::CSprite* backdrop = factory->LoadSprite("b.xml");
  backdrop->SetParent(nullptr);
  vorn::CTextSprite* text = new vorn::CTextSprite(font, 40, 20, backdrop);
  text->SetParent(layer);
  text->SetText("0123 ab");
  layer->Update();

  vorn::CSprite* picture = factory->LoadSprite(pictureFile);
  layer->Update();

  delete picture;
  delete text;
  delete sprite;
  if (!layer->GetChildren().empty()) __builtin_trap();
  layer->Update();
  return 0;
}
