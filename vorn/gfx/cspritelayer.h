#ifndef VORN_GFX_CSPRITELAYER_H
#define VORN_GFX_CSPRITELAYER_H

#include <list>

#include "vorn/gfx/csprite.h"

namespace vorn {

// A sprite that holds child sprites sorted by ascending Z (the front-most
// first) and redraws the changed ones onto its target, back to front. The
// children are not owned. The redraw threshold promises that every child with
// Z up to it may need redrawing.
class CSpriteLayer : public CSprite {
 public:
  // Wider than a Z, so that it can go below the smallest one.
  typedef long long Threshold;

  CSpriteLayer();
  ~CSpriteLayer() override;

  int GetType() const override { return TYPE_LAYER; }
  bool IsEmpty() const override { return myChildren.empty(); }
  bool Redraw(CSprite* toWhere) override;

  virtual void AddSprite(CSprite* sprite);
  virtual void RemoveSprite(CSprite* sprite);
  virtual void Sort();
  virtual void InvalidateFromZ(int z);
  virtual void AddDirty(CSprite* sprite);
  virtual void SetTarget(CSprite* target) { myTarget = target; }
  virtual CSprite* GetTarget() const { return myTarget; }
  virtual void HideSprite(CSprite* sprite);
  virtual void ShowSprite(CSprite* sprite);

  const std::list<CSprite*>& GetChildren() const { return myChildren; }
  const std::list<CSprite*>& GetHiddenSprites() const { return myHidden; }
  Threshold GetThreshold() const { return myThreshold; }

 protected:
  // Invalidate on the layer's target.
  void InvalidateChild(CSprite* child);
  // Inserts before the first child with Z >= the sprite's; the children in
  // front of it are invalidated on the way.
  void InsertChild(CSprite* sprite);
  // Invalidates from the front up to and including the sprite; the child
  // just in front of it is returned through `front` (null for the front-most
  // or a sprite that is not a child). False when it is not a child.
  bool InvalidateUpTo(CSprite* sprite, CSprite*& front);
  void RaiseThreshold(int z);
  // Forgets a hidden sprite that is being destroyed.
  void ForgetHidden(CSprite* sprite);

  std::list<CSprite*> myHidden;
  std::list<CSprite*> myChildren;
  CSprite* myTarget;
  Threshold myThreshold;

  friend class CSprite;
};

}  // namespace vorn

#endif
