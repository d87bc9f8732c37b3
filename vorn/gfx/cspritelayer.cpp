/*
 * Keeps a layer's children ordered by ascending Z and tracks, in a threshold, how far back the
 * next redraw must reach. Each change marks the layer dirty, invalidates the children it uncovers
 * on the target, and raises the threshold. Redraw then walks from back to front, repainting every
 * child whose Z is at most the threshold, and lowers the threshold as it goes.
 */
#include "vorn/gfx/cspritelayer.h"

#include <algorithm>
#include <vector>

namespace vorn {

CSpriteLayer::CSpriteLayer() : myTarget(nullptr), myThreshold(0) {}

// Children and hidden sprites are not owned. Only their back-pointers to this layer are cleared,
// so they no longer point at a destroyed layer.
CSpriteLayer::~CSpriteLayer() {
  for (CSprite* child : myChildren) {
    if (child->myParent == this) {
      child->myParent = nullptr;
      child->myDirtyRegistered = false;
    }
  }
  for (CSprite* hidden : myHidden) {
    if (hidden->myRememberedLayer == this) hidden->myRememberedLayer = nullptr;
  }
  myChildren.clear();
  myHidden.clear();
}

void CSpriteLayer::InvalidateChild(CSprite* child) { child->Invalidate(myTarget); }

void CSpriteLayer::RaiseThreshold(int z) {
  if (z > myThreshold) myThreshold = z;
}

// A sprite goes before existing children with equal Z. Example: inserting Z 3 into 1, 3, 5 lands
// ahead of the old 3, after invalidating only the 1.
void CSpriteLayer::InsertChild(CSprite* sprite) {
  std::list<CSprite*>::iterator it = myChildren.begin();
  for (; it != myChildren.end(); ++it) {
    if ((*it)->GetZ() >= sprite->GetZ()) break;
    InvalidateChild(*it);
  }
  myChildren.insert(it, sprite);
}

// When the sprite is not a child, every child has already been invalidated by the time false is
// returned.
bool CSpriteLayer::InvalidateUpTo(CSprite* sprite, CSprite*& front) {
  front = nullptr;
  for (CSprite* child : myChildren) {
    InvalidateChild(child);
    if (child == sprite) return true;
    front = child;
  }
  front = nullptr;
  return false;
}

void CSpriteLayer::AddSprite(CSprite* sprite) {
  MakeDirty();
  InsertChild(sprite);
  RaiseThreshold(sprite->GetZ());
}

// Removing the front-most child leaves the threshold as it is, because no child lies in front of
// it.
void CSpriteLayer::RemoveSprite(CSprite* sprite) {
  MakeDirty();
  CSprite* front = nullptr;
  if (InvalidateUpTo(sprite, front)) {
    if (front != nullptr) RaiseThreshold(front->GetZ());
    myChildren.remove(sprite);
  }
}

// The sort is stable, so children with equal Z keep their relative order.
void CSpriteLayer::Sort() {
  MakeDirty();
  std::vector<CSprite*> sorted(myChildren.begin(), myChildren.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CSprite* a, const CSprite* b) { return a->GetZ() < b->GetZ(); });
  myChildren.assign(sorted.begin(), sorted.end());
}

void CSpriteLayer::InvalidateFromZ(int z) {
  MakeDirty();
  for (CSprite* child : myChildren) {
    if (child->GetZ() <= z) InvalidateChild(child);
  }
  RaiseThreshold(z);
}

// For a sprite that is not a child, the threshold rises to the back child's Z, which is the
// largest, so the next redraw repaints every child.
void CSpriteLayer::AddDirty(CSprite* sprite) {
  MakeDirty();
  if (myThreshold > sprite->GetZ()) InvalidateChild(sprite);
  CSprite* front = nullptr;
  if (InvalidateUpTo(sprite, front)) {
    RaiseThreshold(sprite->GetZ());
  } else if (!myChildren.empty()) {
    RaiseThreshold(myChildren.back()->GetZ());
  }
}

void CSpriteLayer::HideSprite(CSprite* sprite) {
  MakeDirty();
  CSprite* front = nullptr;
  if (InvalidateUpTo(sprite, front)) {
    RaiseThreshold(front != nullptr ? front->GetZ() : sprite->GetZ());
    myChildren.remove(sprite);
    myHidden.push_back(sprite);
  } else if (!myChildren.empty()) {
    RaiseThreshold(myChildren.back()->GetZ());
  }
}

// Only a sprite that this layer hid is shown again. Any other sprite is ignored without marking
// the layer dirty.
void CSpriteLayer::ShowSprite(CSprite* sprite) {
  std::list<CSprite*>::iterator it = std::find(myHidden.begin(), myHidden.end(), sprite);
  if (it == myHidden.end()) return;
  MakeDirty();
  myHidden.erase(it);
  InsertChild(sprite);
  RaiseThreshold(sprite->GetZ());
}

void CSpriteLayer::ForgetHidden(CSprite* sprite) { myHidden.remove(sprite); }

// Example: threshold 5 and children with Z 1, 3, 7. The 7 is skipped, the 3 and the 1 are redrawn,
// and the threshold ends at 0, below every redrawn child.
bool CSpriteLayer::Redraw(CSprite* toWhere) {
  (void)toWhere;
  if (myChildren.empty()) return false;
  for (std::list<CSprite*>::reverse_iterator it = myChildren.rbegin(); it != myChildren.rend(); ++it) {
    CSprite* child = *it;
    if (child->GetZ() > myThreshold) continue;
    child->Redraw(myTarget);
    myThreshold = child->GetZ();
  }
  --myThreshold;
  return true;
}

}  // namespace vorn
