// Reads arbitrary text as an animated sprite's element and plays every
// animation it holds for a few frames on the animation updater.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include "tests/support/xmltext.h"
#include "vorn/gfx/canimatedsprite.h"
#include "vorn/gfx/canimation.h"
#include "vorn/gfx/canimationupdater.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/sdl/cgfxfactorysdl.h"
#include "vorn/utils/xml/cxmlfilesys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (vorn::Gfx::GetGfxFactory() == nullptr) {
    // Loading pictures needs a display format.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE) == nullptr) return 0;
    vorn::Gfx::SetGfxFactory(new vorn::CGfxFactorySDL);
  }
  const std::unique_ptr<vorn::CXmlNode> root =
      vorn::testing::ParseXmlText(std::string(reinterpret_cast<const char*>(data), size));
  if (root == nullptr) return 0;
  vorn::CAnimatedSprite* sprite = new vorn::CAnimatedSprite;
  vorn::XmlDeserialize(root.get(), *sprite);

  vorn::CAnimationUpdater* updater = vorn::CAnimationUpdater::GetSingletonPtr();
  vorn::types::ticks now = updater->GetTime();
  const int count = sprite->GetAnimationCount();
  for (int i = -1; i < count && i < 8; ++i) {
    if (i >= 0) sprite->PlayAnimation(sprite->GetAnimation(i)->GetName());
    for (int frame = 0; frame < 12; ++frame) {
      now += 37;
      updater->Update(now);
    }
  }
  delete sprite;
  return 0;
}
