#ifndef VORN_GFX_CSCREENLAYER_H
#define VORN_GFX_CSCREENLAYER_H

#include <memory>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/gfx/cspritelayer.h"

namespace vorn {

class CScreenTargetSprite;

// The single top layer: its target is a sprite on the display image. The
// graphics task calls Update once per frame; changed areas are reported to
// the display image. The graphics task's Exit deletes it.
class CScreenLayer : public CSpriteLayer, public CStaticSingleton<CScreenLayer> {
 public:
  CScreenLayer();
  ~CScreenLayer() override;

  using CStaticSingleton<CScreenLayer>::GetSingletonPtr;
  // The instance when one exists; never creates it.
  static CScreenLayer* GetExisting() { return theInstance; }

  int GetType() const override { return TYPE_SCREENLAYER; }
  bool Redraw(CSprite* toWhere) override;
  void RemoveSprite(CSprite* sprite) override;
  void HideSprite(CSprite* sprite) override;
  CSprite* GetTarget() const override;

  void SetParent(CSpriteLayer* layer) override { (void)layer; }
  void MakeDirty() override {}
  void SetTarget(CSprite* target) override { (void)target; }

  // Once per frame: a full redraw after a size change or a request, else
  // the changed sprites.
  void Update();
  void RequestRedrawAll() { myRedrawAll = true; }
  bool DrawAll(CSprite* toWhere);

 private:
  // The whole display as a changed area, when there is a display.
  void DirtyWholeScreen();

  bool myRedrawAll;
  IPixel* myScreen;
  std::unique_ptr<CScreenTargetSprite> myScreenTarget;
};

}  // namespace vorn

#endif
