/*
 * Widgets form an owning tree with absolute rects. A constructor with a parent clamps the rect
 * through the parent, creates the depth record and puts the widget at the front of the parent's
 * children. Every geometry change ends in SetRect, which repositions the sprite. MoveBy carries
 * the children by the shift that survived clamping. Resize hands the old rect to each child's
 * OnParentResize, which reapplies the child's layout or resize mode. Changes to the tree renumber
 * depths through CWidgetDepth. The destructor clears the hover, focus and keyboard-focus pointers
 * and deletes the subtree.
 */
#include "vorn/ui/cwidget.h"

#include <algorithm>

#include "vorn/gfx/csprite.h"
#include "vorn/inputdevice/cmouse.h"
#include "vorn/ui/cuispritehelper.h"
#include "vorn/ui/cwidgetdepth.h"
#include "vorn/ui/cwidgetfactory.h"
#include "vorn/ui/cwidgetlayout.h"
#include "vorn/ui/uigeometry.h"
#include "vorn/ui/uistate.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {
namespace ui {

CWidget::CWidget()
    : myResizeMode(RESIZE_SCALE),
      myParent(nullptr),
      myDepth(new CWidgetDepth(this)),
      myDestroying(false) {
  myIgnoredEvents.push_back(event_blur);
  myIgnoredEvents.push_back(event_focus);
}

CWidget::CWidget(CWidget* parent, const CRect& rect, bool relative, const std::string& name,
                 const std::string& spriteFile)
    : myResizeMode(RESIZE_SCALE),
      myParent(parent),
      myName(name),
      myDestroying(false) {
  // The sprite is loaded before SetRect so that SetRect can place it.
  CUiSpriteHelper::GetSingletonPtr()->LoadSprite(&mySprite, spriteFile);
  CRect r = rect;
  if (relative && parent) {
    // A child rect with x 10 under a parent at x 100 ends up at x 110.
    r.x = AddCoords(r.x, parent->myRect.x);
    r.y = AddCoords(r.y, parent->myRect.y);
  }
  if (parent) r = parent->ClampChildRect(r);
  SetRect(r);
  // The record must exist before AddChild, because the parent's renumbering reads every child's
  // depth record.
  myDepth.reset(new CWidgetDepth(this));
  if (parent) parent->AddChild(this);
  // Every widget ignores focus and blur unless a subclass clears these entries.
  myIgnoredEvents.push_back(event_blur);
  myIgnoredEvents.push_back(event_focus);
}

CWidget::~CWidget() {
  // Set first, so that the RemoveChild calls from dying children skip renumbering this widget.
  myDestroying = true;
  // Clearing these pointers keeps global UI state from referring to a deleted widget.
  if (GetHoveredWidget() == this) SetHoveredWidget(nullptr);
  if (GetFocusedWidget() == this) SetFocusedWidget(nullptr);
  ClearKeyboardFocusIf(this);
  // Each child leaves the list as it dies.
  while (!myChildren.empty()) delete myChildren.front();
  // Unless the parent is itself dying, it renumbers its remaining children.
  if (myParent) myParent->RemoveChild(this);
  myLayout.reset();
  myDepth.reset();
  mySprite.Release();
}

static CWidgetRegistrar<CWidget> theWidgetRegistrar("CWidget");

// --- tree ----------------------------------------------------------------------

void CWidget::AddChild(CWidget* child) {
  // Null and self are ignored. Removing the child first means adding it twice moves it to the
  // front instead of listing it twice.
  if (child == nullptr || child == this) return;
  myChildren.remove(child);
  myChildren.push_front(child);
  // Only the direct children are renumbered here; propagation then re-places this subtree among
  // its ancestors' children.
  myDepth->Renumber(false, true);
}

void CWidget::RemoveChild(CWidget* child) {
  std::list<CWidget*>::iterator it = std::find(myChildren.begin(), myChildren.end(), child);
  // A widget that is not a child leaves the tree unchanged.
  if (it == myChildren.end()) return;
  myChildren.erase(it);
  // A dying parent's numbers no longer matter.
  if (!myDestroying) myDepth->Renumber(false, true);
}

void CWidget::BringToFront() {
  if (myParent == nullptr) return;
  std::list<CWidget*>& siblings = myParent->myChildren;
  std::list<CWidget*>::iterator it = std::find(siblings.begin(), siblings.end(), this);
  // A root widget, or one that is already frontmost, has nothing to do.
  if (it == siblings.end() || it == siblings.begin()) return;
  siblings.splice(siblings.begin(), siblings, it);
  // Reordering keeps the parent's total span, so ancestors need no update and propagation is off.
  myParent->myDepth->Renumber(false, false);
}

void CWidget::SetParent(CWidget* parent) {
  // Walks up from the new parent; meeting this widget, including parent == this, would create a
  // cycle, so the call warns and changes nothing.
  for (const CWidget* up = parent; up; up = up->myParent) {
    if (up != this) continue;
    GetLogger()->Warning() << "CWidget::SetParent - \"" << myName
                           << "\" cannot become a child of its own subtree" << std::endl;
    return;
  }
  if (myParent) myParent->RemoveChild(this);
  myParent = parent;
  if (parent == nullptr) return;
  // The rect stays absolute and is only clamped. Passing the same parent again moves the widget to
  // the front.
  SetRect(parent->ClampChildRect(myRect));
  parent->AddChild(this);
}

// Steps through the hits front to back. With children A and B both under the point: previous null
// gives A, previous A gives B, previous B gives this, and previous this gives null. A previous
// that is not a child also gives this. A point outside this widget gives null.
CWidget* CWidget::FindChildAt(const CVector2<int>& point, const CWidget* previous) const {
  if (!IsPointInside(myRect, point.x, point.y)) return nullptr;
  if (previous == this) return nullptr;
  std::list<CWidget*>::const_iterator it = myChildren.begin();
  if (previous) {
    it = std::find(myChildren.begin(), myChildren.end(), previous);
    if (it != myChildren.end()) ++it;
  }
  for (; it != myChildren.end(); ++it) {
    if (IsPointInside((*it)->myRect, point.x, point.y)) return *it;
  }
  return const_cast<CWidget*>(this);
}

// Descends by taking the frontmost child that contains the point at each level, and returns the
// deepest one found. Ignored events are not consulted.
CWidget* CWidget::FindChildAtDeep(const CVector2<int>& point) const {
  if (!IsPointInside(myRect, point.x, point.y)) return nullptr;
  const CWidget* at = this;
  for (;;) {
    const CWidget* next = nullptr;
    for (const CWidget* child : at->myChildren) {
      if (IsPointInside(child->myRect, point.x, point.y)) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return const_cast<CWidget*>(at);
    at = next;
  }
}

CWidget* CWidget::FindWidget(const std::string& name) {
  // Pre-order search: this widget first, then each child's subtree from front to back; the first
  // match wins.
  if (myName == name) return this;
  for (CWidget* child : myChildren) {
    CWidget* found = child->FindWidget(name);
    if (found) return found;
  }
  return nullptr;
}

CRect CWidget::GetRelativePosition() const {
  CRect r = myRect;
  if (myParent) {
    r.x = SubCoords(r.x, myParent->myRect.x);
    r.y = SubCoords(r.y, myParent->myRect.y);
  }
  // A root widget gets its absolute rect.
  return r;
}

// Zero while no depth record exists, as during construction.
int CWidget::GetDepth() const { return myDepth ? myDepth->GetDepth() : 0; }

// --- geometry ------------------------------------------------------------------

void CWidget::SetRect(const CRect& rect) {
  myRect = rect;
  UpdateSprite();
}

void CWidget::MoveTo(const CVector2<int>& point) {
  // Going through MoveBy applies the parent's clamp and carries the children along.
  MoveBy(CVector2<int>(SubCoords(point.x, myRect.x), SubCoords(point.y, myRect.y)));
}

void CWidget::MoveBy(const CVector2<int>& delta) {
  if (delta.x == 0 && delta.y == 0) return;
  CRect moved = myRect;
  moved.x = AddCoords(moved.x, delta.x);
  moved.y = AddCoords(moved.y, delta.y);
  if (myParent) moved = myParent->ClampChildRect(moved);
  // The clamp may undo part of the move. If a widget at x 5 is moved by -10 and the parent's clamp
  // pulls it back to x 0, the shift is -5.
  const CVector2<int> shift(SubCoords(moved.x, myRect.x), SubCoords(moved.y, myRect.y));
  if (shift.x == 0 && shift.y == 0) return;
  CRect r = myRect;
  r.x = moved.x;
  r.y = moved.y;
  SetRect(r);
  // A copy: a child's move may not change the list, but a subclass might.
  const std::list<CWidget*> children = myChildren;
  // Children move by the real shift, not by delta, so their offset from this widget stays the
  // same.
  for (CWidget* child : children) child->MoveBy(shift);
}

void CWidget::Resize(const CVector2<int>& size) {
  if (size.x == myRect.w && size.y == myRect.h) return;
  CRect resized(myRect.x, myRect.y, size.x, size.y);
  if (myParent) resized = myParent->ClampChildRect(resized);
  // The clamp can cancel a resize entirely.
  if (resized.w == myRect.w && resized.h == myRect.h) return;
  // Children need the old rect to compute their scale.
  const CRect old = myRect;
  SetRect(resized);
  const std::list<CWidget*> children = myChildren;
  for (CWidget* child : children) child->OnParentResize(old);
}

void CWidget::UpdateSprite() {
  if (!mySprite) return;
  CUiSpriteHelper* helper = CUiSpriteHelper::GetSingletonPtr();
  helper->SetPosition(mySprite, myRect.x, myRect.y);
  // A layout may compute a negative size; a picture has none below 0.
  helper->Resize(mySprite, std::max(myRect.w, 0), std::max(myRect.h, 0));
}

void CWidget::UpdateSpriteDepth() {
  if (mySprite) CUiSpriteHelper::GetSingletonPtr()->SetDepth(mySprite, GetDepth());
}

void CWidget::SetSprite(const CSmartPtr<CSprite>& sprite) {
  mySprite = sprite;
  if (!mySprite) return;
  // A newly set sprite is placed and given its depth at once.
  UpdateSprite();
  UpdateSpriteDepth();
}

// --- layout and parent resize ----------------------------------------------------

void CWidget::SetLayout(const std::string& x, const std::string& y, const std::string& w,
                        const std::string& h) {
  // One expression among the four is enough to send all four through the layout.
  if (IsLayoutExpression(x) || IsLayoutExpression(y) || IsLayoutExpression(w) ||
      IsLayoutExpression(h)) {
    if (myLayout == nullptr) myLayout.reset(new CWidgetLayout);
    myLayout->SetX(x);
    myLayout->SetY(y);
    myLayout->SetW(w);
    myLayout->SetH(h);
    SetRect(EvaluateLayout());
    return;
  }
  // Plain numbers drop any earlier layout.
  myLayout.reset();
  SetRect(CRect(ReadLayoutNumber(x), ReadLayoutNumber(y), ReadLayoutNumber(w),
                ReadLayoutNumber(h)));
}

CRect CWidget::EvaluateLayout() const {
  // A root evaluates its layout without a parent rect.
  return myLayout->Evaluate(myParent ? &myParent->myRect : nullptr, myRect);
}

namespace {

// The parent's growth on one axis; a parent that had no extent on it gives
// no scale to apply, so that axis is kept.
double ScaleOf(int newExtent, int oldExtent) {
  // A parent whose width goes from 800 to 1000 gives 1.25. An old extent of 0 gives 1.0 instead of
  // dividing by zero.
  return oldExtent == 0 ? 1.0 : static_cast<double>(newExtent) / oldExtent;
}

}  // namespace

void CWidget::OnParentResize(const CRect& oldParentRect) {
  if (myParent == nullptr) return;
  const CRect parent = myParent->myRect;
  const double sx = ScaleOf(parent.w, oldParentRect.w);
  const double sy = ScaleOf(parent.h, oldParentRect.h);
  // A layout takes precedence over the resize mode.
  if (myLayout) {
    const CRect r = EvaluateLayout();
    // Moving before resizing lets the resize clamp against the new position.
    MoveBy(SubCoords(r.x, myRect.x), SubCoords(r.y, myRect.y));
    Resize(r.w, r.h);
    return;
  }
  switch (GetResizeMode()) {
    case RESIZE_SCALE: {
      const CRect rel = GetRelativePosition();
      // With rel x 40 and the parent's width going from 200 to 300 (sx 1.5), the new rel x is 60,
      // so the widget moves by 20; a width of 50 becomes 75.
      MoveBy(SubCoords(ClampToInt(rel.x * sx), rel.x), SubCoords(ClampToInt(rel.y * sy), rel.y));
      Resize(ClampToInt(myRect.w * sx), ClampToInt(myRect.h * sy));
      break;
    }
    case RESIZE_KEEP_CENTRE: {
      const CRect rel = GetRelativePosition();
      // rel.w / 2 uses integer division. With rel x 10 and w 21, cx is 20; with sx 2 the move is
      // 20, and the size never changes.
      const double cx = static_cast<double>(rel.x) + rel.w / 2;
      const double cy = static_cast<double>(rel.y) + rel.h / 2;
      MoveBy(ClampToInt(cx * sx - cx), ClampToInt(cy * sy - cy));
      break;
    }
    case RESIZE_STAY_INSIDE: {
      // The current rect is clamped into the resized parent.
      const CRect r = myParent->ClampChildRect(myRect);
      MoveBy(SubCoords(r.x, myRect.x), SubCoords(r.y, myRect.y));
      Resize(r.w, r.h);
      break;
    }
    default:
      break;
  }
}

// --- ignored events ---------------------------------------------------------------

bool CWidget::IsEventIgnored(int type) const {
  return std::find(myIgnoredEvents.begin(), myIgnoredEvents.end(), type) !=
         myIgnoredEvents.end();
}

void CWidget::SetEventIgnored(int type, bool ignore) {
  std::vector<int>::iterator it = std::find(myIgnoredEvents.begin(), myIgnoredEvents.end(), type);
  // A type is stored at most once; removing a type that is absent does nothing.
  if (ignore && it == myIgnoredEvents.end()) myIgnoredEvents.push_back(type);
  if (!ignore && it != myIgnoredEvents.end()) myIgnoredEvents.erase(it);
}

}  // namespace ui
}  // namespace vorn
