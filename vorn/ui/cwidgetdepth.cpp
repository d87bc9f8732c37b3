/*
 * Each widget's depth record holds its depth and its span, which is the depth range its subtree
 * uses. Renumber packs the children below the owner, starting with the back child just under the
 * owner's depth, so the front child gets the smallest numbers. ShiftBy moves a whole subtree and
 * updates the sprites. PlaceAfter re-packs the siblings in front of a child whose span changed,
 * then repeats at each ancestor.
 */
#include "vorn/ui/cwidgetdepth.h"

#include <algorithm>
#include <list>

#include "vorn/ui/cwidget.h"

namespace vorn {
namespace ui {

void CWidgetDepth::Renumber(bool recursive, bool propagate) {
  const std::list<CWidget*>& children = myOwner->GetChildren();
  // With owner depth 100, back child B (span 2) and front child A (span 1): B gets 99 and next
  // becomes 97, A gets 97 and next becomes 96, so the owner's span is 4.
  int next = myDepth - 1;
  for (std::list<CWidget*>::const_reverse_iterator it = children.rbegin(); it != children.rend();
       ++it) {
    CWidgetDepth* child = (*it)->GetDepthRecord();
    if (recursive) child->Renumber(true, false);
    child->ShiftBy(next - child->myDepth);
    next = child->myDepth - child->mySpan;
  }
  mySpan = myDepth - next;
  CWidget* parent = myOwner->GetParent();
  if (propagate && parent) parent->GetDepthRecord()->PlaceAfter(myOwner);
}

void CWidgetDepth::PlaceAfter(const CWidget* child) {
  const std::list<CWidget*>& children = myOwner->GetChildren();
  std::list<CWidget*>::const_iterator at = std::find(children.begin(), children.end(), child);
  // A child that is not found gets a full renumber instead.
  if (at == children.end()) {
    Renumber(false, true);
    return;
  }
  const CWidgetDepth* behind = (*at)->GetDepthRecord();
  while (at != children.begin()) {
    --at;
    CWidgetDepth* sibling = (*at)->GetDepthRecord();
    // Each sibling in front is placed directly below the subtree behind it.
    sibling->ShiftBy(behind->myDepth - behind->mySpan - sibling->myDepth);
    behind = sibling;
  }
  mySpan = myDepth - (behind->myDepth - behind->mySpan);
  CWidget* parent = myOwner->GetParent();
  if (parent) parent->GetDepthRecord()->PlaceAfter(myOwner);
}

void CWidgetDepth::ShiftBy(int delta) {
  if (delta == 0) return;
  myDepth += delta;
  myOwner->UpdateSpriteDepth();
  // The whole subtree shifts together, so its internal order is kept.
  for (CWidget* child : myOwner->GetChildren()) child->GetDepthRecord()->ShiftBy(delta);
}

}  // namespace ui
}  // namespace vorn
