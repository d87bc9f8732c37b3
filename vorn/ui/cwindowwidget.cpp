/*
 * Builds a window frame out of child widgets and runs its border resizing. BuildParts creates the
 * title bar, the maximise and close buttons and the client area, places them with expressions on
 * the window's rect, and connects their signals to raising, moving, maximising and closing.
 * OnEvent turns moves over the border into resize cursors, turns a press on the border into a
 * captured drag, and turns later moves into ResizeByBorder calls. ResizeByBorder keeps the minimum
 * size after the parent's clamp. ToggleMaximize saves the rect, fills the parent and swaps the
 * resize mode.
 */
#include "vorn/ui/cwindowwidget.h"

#include <algorithm>

#include "vorn/inputdevice/cmouse.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/ui/cbuttonwidget.h"
#include "vorn/ui/cuimousestate.h"
#include "vorn/ui/cwidgetfactory.h"
#include "vorn/ui/uigeometry.h"
#include "vorn/ui/uistate.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace ui {

// Registering builds one prototype window at static start-up, and that prototype creates its four
// parts.
static CWidgetRegistrar<CWindowWidget> theWindowRegistrar("CWindowWidget");

// Both constructors go through BuildParts, so a default-built window has the same parts and
// starting state as one given a parent and rect.
CWindowWidget::CWindowWidget() { BuildParts(); }

CWindowWidget::CWindowWidget(CWidget* parent, const CRect& rect, bool relative,
                             const std::string& name, const std::string& spriteFile)
    : CWidget(parent, rect, relative, name, spriteFile) {
  BuildParts();
}

// Each part goes in front of the ones before: the client area ends up the
// front child, then the close button, the maximise button and the title bar.
void CWindowWidget::BuildParts() {
  // These values hold for either constructor, since both reach this point.
  myCloseRequested = false;
  myResizable = true;
  myMaximized = false;
  myDragBorderBits = 0;
  myBorderDragButtons = MOUSE_BUTTON_LEFT;
  myBorderDragging = false;
  myCursorChanged = false;
  myMinimumWidth = 100;
  myMinimumHeight = 50;

  // Each part starts as a 1x1 rect, and its layout expressions then place it. For example, a
  // 300-wide window at x 40 puts the close button at x 40 + 300 - 25 = 315.
  const CRect unit(0, 0, 1, 1);
  myTitleBar = new CButtonWidget(this, unit, false, "", "data/gui/titlebar.gif");
  myTitleBar->SetLayout("parent.x + 2", "parent.y + 2", "parent.w - 4", "20");

  myMaximizeButton = new CButtonWidget(this, unit, false, "", "data/gui/maximize.gif");
  myMaximizeButton->SetLayout("parent.x + parent.w - 50", "parent.y + 2", "20", "20");
  // Only the clicked signal of the two buttons is connected below.
  myMaximizeButton->SetDragEnabled(false);
  myMaximizeButton->SetDoubleClickEnabled(false);

  myCloseButton = new CButtonWidget(this, unit, false, "", "data/gui/close.gif");
  myCloseButton->SetLayout("parent.x + parent.w - 25", "parent.y + 2", "20", "20");
  myCloseButton->SetDoubleClickEnabled(false);
  myCloseButton->SetDragEnabled(false);

  // The cast selects the MoveBy that takes two ints, which is the one the dragged signal's slot
  // calls.
  typedef void (CWidget::*MoveByFunction)(int, int);
  // The window itself, not the title bar, is raised and moved, so dragging the bar carries the
  // whole frame.
  myTitleBar->myClickedSignal.Connect(new CSlot(this, &CWidget::BringToFront));
  myTitleBar->myDraggedSignal.Connect(
      new CSlot(this, static_cast<MoveByFunction>(&CWidget::MoveBy)));
  myTitleBar->myDoubleClickedSignal.Connect(new CSlot(this, &CWindowWidget::ToggleMaximize));
  myMaximizeButton->myClickedSignal.Connect(new CSlot(this, &CWindowWidget::ToggleMaximize));
  myCloseButton->myClickedSignal.Connect(new CSlot(this, &CWindowWidget::RequestClose));

  // The client area fills the frame under the 20-pixel bar, 2 pixels in from each side: a 300x200
  // window gives a 296x176 area.
  myClientArea = new CWidget(this, unit, false, "", "");
  myClientArea->SetLayout("parent.x + 2", "parent.y + 22", "parent.w - 4", "parent.h - 24");

  // Stay-inside is the normal mode; ToggleMaximize swaps in scaling only while the window is
  // maximised.
  SetResizeMode(RESIZE_STAY_INSIDE);
}

void CWindowWidget::ProcessEvent(CUiEvent* event) {
  // Raising first means the routed press reaches a window that is already in front of its
  // siblings.
  if (event && event->GetType() == event_mouse_button_down) BringToFront();
  CWidget::ProcessEvent(event);
}

void CWindowWidget::ToggleMaximize() {
  myMaximized = !myMaximized;
  CWidget* parent = GetParent();
  if (myMaximized) {
    // The rect is saved before the parent's rect is taken over, so restoring brings back the
    // position and size from before maximising.
    mySavedRect = GetRect();
    GetLogger()->Printf("%d, %d\n", mySavedRect.x, mySavedRect.y);
    myResizable = false;
    SetResizeMode(RESIZE_SCALE);
    if (parent) {
      const CRect p = parent->GetRect();
      MoveTo(p.x, p.y);
      Resize(p.w, p.h);
    }
  } else {
    myResizable = true;
    SetResizeMode(RESIZE_STAY_INSIDE);
    GetLogger()->Printf("%d, %d\n", mySavedRect.x, mySavedRect.y);
    Resize(mySavedRect.w, mySavedRect.h);
    MoveTo(mySavedRect.x, mySavedRect.y);
  }
  if (parent) OnParentResize(parent->GetRect());
}

int CWindowWidget::HitTestBorder(const CVector2<int>& point) const {
  const CRect r = GetRect();
  const int px = point.x, py = point.y;
  if (!IsPointInside(r, px, py)) return 0;
  // Point and rect are known to overlap, so these edge tests cannot overflow.
  const long long right = static_cast<long long>(r.x) + r.w;
  const long long bottom = static_cast<long long>(r.y) + r.h;
  int bits = 0;
  if (px < static_cast<long long>(r.x) + BORDER_THICKNESS) bits |= BORDER_LEFT;
  if (px >= right - BORDER_THICKNESS) bits |= BORDER_RIGHT;
  if (py < static_cast<long long>(r.y) + BORDER_THICKNESS) bits |= BORDER_TOP;
  if (py >= bottom - BORDER_THICKNESS) bits |= BORDER_BOTTOM;
  // Only a point within 3 pixels of an edge counts as a hit. Inside the first 20 pixels from a
  // corner, the other edge's bit is added too, which makes the corner grip longer than the border
  // is thick. For rect (0,0,200,100) and point (2,10): left from the border, then top because 10 <
  // 20, giving BORDER_LEFT | BORDER_TOP.
  if (bits == 0) return 0;
  if (px < static_cast<long long>(r.x) + CORNER_LENGTH) bits |= BORDER_LEFT;
  if (px >= right - CORNER_LENGTH) bits |= BORDER_RIGHT;
  if (py < static_cast<long long>(r.y) + CORNER_LENGTH) bits |= BORDER_TOP;
  if (py >= bottom - CORNER_LENGTH) bits |= BORDER_BOTTOM;
  return bits;
}

int CWindowWidget::GetBorderCursor(const CVector2<int>& point) const {
  // Only single edges and the four corner pairs get a resize cursor; any other mix of bits gives
  // CURSOR_NONE.
  switch (HitTestBorder(point)) {
    case BORDER_LEFT:
    case BORDER_RIGHT:
      return CURSOR_RESIZE_HORIZONTAL;
    case BORDER_TOP:
    case BORDER_BOTTOM:
      return CURSOR_RESIZE_VERTICAL;
    case BORDER_LEFT | BORDER_TOP:
    case BORDER_RIGHT | BORDER_BOTTOM:
      return CURSOR_RESIZE_DIAGONAL1;
    case BORDER_RIGHT | BORDER_TOP:
    case BORDER_LEFT | BORDER_BOTTOM:
      return CURSOR_RESIZE_DIAGONAL2;
    default:
      return CURSOR_NONE;
  }
}

void CWindowWidget::ResizeByBorder(int bits, int px, int py) {
  const CRect own = GetRect();
  CRect r = own;
  // px and py already include the grab offset, so for the left and top edges they are the new
  // corner itself.
  if (bits & BORDER_LEFT) r.x = px;
  if (bits & BORDER_TOP) r.y = py;
  // Taking the offset off again gives the pointer, so a right or bottom edge follows the pointer:
  // the width becomes pointer x minus the left edge.
  if (bits & BORDER_RIGHT) r.w = SubCoords(SubCoords(px, myDragOffset.x), r.x);
  if (bits & BORDER_BOTTOM) r.h = SubCoords(SubCoords(py, myDragOffset.y), r.y);
  r.w = std::max(r.w, myMinimumWidth);
  r.h = std::max(r.h, myMinimumHeight);
  // A moved left or top edge adds its shift to the size, so the opposite edge stays put. For own
  // (100,50,300,200) with the left edge at 80: x 80, w 300 + 20 = 320, and the right edge stays at
  // 400.
  r.w = AddCoords(r.w, SubCoords(own.x, r.x));
  r.h = AddCoords(r.h, SubCoords(own.y, r.y));
  if (GetParent()) r = GetParent()->ClampChildRect(r);
  // If the clamp or a left or top drag left the rect too small, it grows back toward the left or
  // top and keeps its far edge. For example, dragging the left edge to 350 gives w 50, so x
  // becomes 300 and w becomes 100.
  if (r.w < myMinimumWidth) {
    r.x = SubCoords(r.x, SubCoords(myMinimumWidth, r.w));
    r.w = myMinimumWidth;
  }
  if (r.h < myMinimumHeight) {
    r.y = SubCoords(r.y, SubCoords(myMinimumHeight, r.h));
    r.h = myMinimumHeight;
  }
  MoveTo(r.x, r.y);
  Resize(r.w, r.h);
}

void CWindowWidget::RestoreArrow(CUiMouseState* state) {
  // The cursor is reset only when this window set a resize cursor.
  if (!myCursorChanged) return;
  if (state) state->SetCursor(CURSOR_ARROW);
  myCursorChanged = false;
}

// A maximised window is not resizable: it neither shows resize cursors nor
// follows a border drag.
void CWindowWidget::OnEvent(CUiEvent* event) {
  const CUiMouseEvent* mouse = dynamic_cast<const CUiMouseEvent*>(event);
  if (mouse == nullptr) return;
  const CVector2<int>& at = mouse->GetPosition();
  CUiMouseState* state = mouse->GetMouseState();
  const bool onBorder = IsResizable() && HitTestBorder(at) != 0;
  switch (mouse->GetType()) {
    case event_mouse_move:
      // Once a border drag has begun, each move resizes by the edge bits stored at the press,
      // wherever the pointer now is.
      if (myBorderDragging) {
        if (IsResizable()) {
          ResizeByBorder(myDragBorderBits, AddCoords(at.x, myDragOffset.x),
                         AddCoords(at.y, myDragOffset.y));
        }
      } else if (onBorder) {
        if (state) state->SetCursor(GetBorderCursor(at));
        myCursorChanged = true;
      } else {
        RestoreArrow(state);
      }
      break;
    case event_mouse_out:
      // While a drag runs, leaving the window keeps the resize cursor until the button is
      // released.
      if (!myBorderDragging) RestoreArrow(state);
      break;
    case event_mouse_button_down:
      // Only buttons in myBorderDragButtons, the left button by default, start a drag.
      if (onBorder && (mouse->GetButtons() & myBorderDragButtons)) {
        myBorderDragging = true;
        const CRect r = GetRect();
        // The offset is the window corner minus the pointer: a corner at (100,50) and a press at
        // (102,120) give (-2,-70).
        myDragOffset = CVector2<int>(SubCoords(r.x, at.x), SubCoords(r.y, at.y));
        AddMouseCapture(this);
        // The edges are fixed at the press, so later moves keep resizing those same edges.
        myDragBorderBits = HitTestBorder(at);
      }
      break;
    case event_mouse_button_up:
      // RemoveMouseCapture erases only a listed handler, so a release with no drag running changes
      // nothing here.
      if (IsResizable() && (mouse->GetButtons() & myBorderDragButtons)) {
        myBorderDragging = false;
        RemoveMouseCapture(this);
      }
      // The arrow comes back on every release, whether or not a drag ran.
      RestoreArrow(state);
      break;
    default:
      break;
  }
}

}  // namespace ui
}  // namespace vorn
