#ifndef VORN_UI_CUISPRITEHELPER_H
#define VORN_UI_CUISPRITEHELPER_H

#include <string>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace vorn {

class CSprite;

namespace ui {

// Everything widgets do to their sprites; a null sprite is left alone.
class CUiSpriteHelper : public CStaticSingleton<CUiSpriteHelper> {
 public:
  // The sprite factory's sprite for the file, or nothing for an empty
  // name and while widget prototypes are built at start-up (there is no
  // display yet to load pictures for).
  void LoadSprite(CSmartPtr<CSprite>* sprite, const std::string& fileName);
  void SetPosition(const CSmartPtr<CSprite>& sprite, int x, int y);
  void Resize(const CSmartPtr<CSprite>& sprite, int w, int h);
  void SetDepth(const CSmartPtr<CSprite>& sprite, int depth);
  void PlayAnimation(const CSmartPtr<CSprite>& sprite, const std::string& name);
  void SetText(const CSmartPtr<CSprite>& sprite, const std::string& text);

  // Set while the widget factory builds its start-up prototypes.
  static void SetBuildingPrototypes(bool building);
  static bool IsBuildingPrototypes();
};

}  // namespace ui
}  // namespace vorn

#endif
