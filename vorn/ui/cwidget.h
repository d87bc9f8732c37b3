#ifndef VORN_UI_CWIDGET_H
#define VORN_UI_CWIDGET_H

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "vorn/gfx/csprite.h"
#include "vorn/ui/cuievent.h"
#include "vorn/ui/cuieventhandler.h"
#include "vorn/utils/rect/crect.h"
#include "vorn/utils/signalslot/cslot.h"
#include "vorn/utils/smartptr/csmartptr.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {
namespace ui {

class CWidgetDepth;
class CWidgetLayout;

// How a widget follows a resize of its parent (without a layout).
enum {
  RESIZE_STAY_INSIDE = 0,  // keep place and size, clamped into the parent
  RESIZE_SCALE = 1,        // scale position and size with the parent
  RESIZE_KEEP_CENTRE = 2   // keep the centre's proportional place
};

// A rectangle of the interface in absolute screen pixels, optionally shown
// by a sprite, in a tree that owns its widgets: deleting a widget deletes
// its subtree. The front of the children list is the frontmost child.
// Slots bound to a widget are cut when it dies.
class CWidget : public CUiEventHandler {
 public:
  CWidget();
  // The rect is taken relative to the parent's position when relative is
  // set, then clamped by the parent; an empty sprite file gives no sprite.
  CWidget(CWidget* parent, const CRect& rect, bool relative, const std::string& name,
          const std::string& spriteFile);
  virtual ~CWidget();

  // Routes mouse events (1, 4, 5) and focus events (8) down the tree.
  void ProcessEvent(CUiEvent* event) override;
  void OnEvent(CUiEvent* event) override { (void)event; }
  void OnKeyEvent(CUiEvent* event) override { (void)event; }
  void OnFocusEvent(CUiEvent* event) override { (void)event; }

  virtual void MoveTo(const CVector2<int>& point);
  virtual void MoveBy(const CVector2<int>& delta);
  virtual void Resize(const CVector2<int>& size);
  virtual int GetResizeMode() const { return myResizeMode; }
  virtual bool IsEventIgnored(int type) const;
  virtual void SetEventIgnored(int type, bool ignore);
  virtual CRect ClampChildRect(const CRect& rect) const { return rect; }
  virtual void SetRect(const CRect& rect);
  virtual void UpdateSprite();
  virtual void UpdateSpriteDepth();
  virtual void OnParentResize(const CRect& oldParentRect);

  void MoveTo(int x, int y) { MoveTo(CVector2<int>(x, y)); }
  void MoveBy(int dx, int dy) { MoveBy(CVector2<int>(dx, dy)); }
  void Resize(int w, int h) { Resize(CVector2<int>(w, h)); }
  bool IsEventIgnored(const CUiEvent* event) const { return IsEventIgnored(event->GetType()); }
  void SetResizeMode(int mode) { myResizeMode = mode; }

  // Tree.
  void AddChild(CWidget* child);
  void RemoveChild(CWidget* child);
  void BringToFront();
  // Null detaches: the widget becomes a root and keeps its rect.
  void SetParent(CWidget* parent);
  CWidget* FindChildAt(const CVector2<int>& point, const CWidget* previous) const;
  CWidget* FindChildAtDeep(const CVector2<int>& point) const;
  CWidget* FindWidget(const std::string& name);

  CWidget* GetParent() const { return myParent; }
  const std::list<CWidget*>& GetChildren() const { return myChildren; }
  std::string GetName() const { return myName; }
  void SetName(const std::string& name) { myName = name; }
  CRect GetRect() const { return myRect; }
  CRect GetRelativePosition() const;
  int GetDepth() const;
  CWidgetDepth* GetDepthRecord() const { return myDepth.get(); }
  CSmartPtr<CSprite> GetSprite() const { return mySprite; }
  void SetSprite(const CSmartPtr<CSprite>& sprite);

  // Expressions make a layout that is evaluated now and at every parent
  // resize; four plain numbers set the rect as they are.
  void SetLayout(const std::string& x, const std::string& y, const std::string& w,
                 const std::string& h);
  bool HasLayout() const { return myLayout != nullptr; }

  CSlotList& GetSlotList() { return mySlotList; }

 private:
  CWidget(const CWidget&) = delete;
  CWidget& operator=(const CWidget&) = delete;

  void RouteMouseEvent(CUiMouseEvent* event);
  void RouteFocusEvent(CUiFocusEvent* event);
  // This widget or one of its descendants under the point takes the type.
  bool TakesMouseEventAt(const CVector2<int>& point, int type) const;
  CRect EvaluateLayout() const;

  int myResizeMode;
  CRect myRect;
  CWidget* myParent;
  std::list<CWidget*> myChildren;
  std::string myName;
  std::vector<int> myIgnoredEvents;
  CSmartPtr<CSprite> mySprite;
  std::unique_ptr<CWidgetLayout> myLayout;
  std::unique_ptr<CWidgetDepth> myDepth;
  CSlotList mySlotList;
  bool myDestroying;
};

}  // namespace ui
}  // namespace vorn

#endif
