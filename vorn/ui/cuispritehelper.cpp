/*
 * A file-scope flag records whether widget prototypes are being built, and LoadSprite checks it
 * before asking the sprite factory for a picture. The other methods forward to the sprite only
 * when the smart pointer holds one, so widgets without a sprite can call them unchanged.
 */
#include "vorn/ui/cuispritehelper.h"

#include "vorn/gfx/csprite.h"
#include "vorn/gfx/cspritefactory.h"

namespace vorn {
namespace ui {

namespace {
// Shared by every caller in the process; it starts cleared.
bool theBuildingPrototypes = false;
}  // namespace

void CUiSpriteHelper::SetBuildingPrototypes(bool building) { theBuildingPrototypes = building; }
bool CUiSpriteHelper::IsBuildingPrototypes() { return theBuildingPrototypes; }

void CUiSpriteHelper::LoadSprite(CSmartPtr<CSprite>* sprite, const std::string& fileName) {
  // In each of these cases *sprite is left as it was, not reset.
  if (sprite == nullptr || fileName.empty() || theBuildingPrototypes) return;
  *sprite = CSpriteFactory::GetSingletonPtr()->LoadSprite(fileName);
}

void CUiSpriteHelper::SetPosition(const CSmartPtr<CSprite>& sprite, int x, int y) {
  if (sprite) sprite->MoveTo(x, y);
}

void CUiSpriteHelper::Resize(const CSmartPtr<CSprite>& sprite, int w, int h) {
  if (sprite) sprite->Resize(w, h);
}

void CUiSpriteHelper::SetDepth(const CSmartPtr<CSprite>& sprite, int depth) {
  if (sprite) sprite->SetZ(depth);
}

void CUiSpriteHelper::PlayAnimation(const CSmartPtr<CSprite>& sprite, const std::string& name) {
  if (sprite) sprite->PlayAnimation(name);
}

void CUiSpriteHelper::SetText(const CSmartPtr<CSprite>& sprite, const std::string& text) {
  if (sprite) sprite->SetText(text);
}

}  // namespace ui
}  // namespace vorn
