/*
 * Drives CWidget through deletion, moving and resizing, front ordering, layout expressions, and
 * mouse and focus routing. It uses a widget that records the types of the last two events it was
 * given. The groups run in order from the registered CWidgetTest entry, make no checks of their
 * own, and always return 0. Two results are left for callers: the number of test widgets alive,
 * counted by each constructor and destructor, and the child rects read back in LayoutGroup.
 */
#include "vorn/ui/tests/cwidget_test.h"

#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/cuievent.h"
#include "vorn/ui/cwidget.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

namespace {

// Raised in each CTestWidget constructor and lowered in its destructor, so after a group it shows
// whether deleting the roots took every descendant with them.
int theLiveTestWidgets = 0;
// Cleared at the start of LayoutGroup, so it holds only the last run's four rects.
std::vector<CRect> theLayoutResults;

// A widget that remembers the types of the last two events it received.
class CTestWidget : public ui::CWidget {
 public:
  CTestWidget(ui::CWidget* parent, const CRect& rect, bool relative, int id)
      : ui::CWidget(parent, rect, relative, "", ""), myId(id), myLastType(0), myPreviousType(0) {
    ++theLiveTestWidgets;
  }
  ~CTestWidget() override { --theLiveTestWidgets; }

  void OnEvent(ui::CUiEvent* event) override { Record(event); }
  void OnFocusEvent(ui::CUiEvent* event) override { Record(event); }

 private:
  void Record(const ui::CUiEvent* event) {
    // The last type moves down to the previous slot, so a mouse-over followed by the routed event
    // itself leaves both types visible.
    myPreviousType = myLastType;
    myLastType = event->GetType();
  }

  int myId;
  int myLastType;
  int myPreviousType;
};

CTestWidget* NewWidget(ui::CWidget* parent, int x, int y, int w, int h, bool relative = false,
                       int id = 0) {
  return new CTestWidget(parent, CRect(x, y, w, h), relative, id);
}

void Mouse(ui::CWidget* widget, int type, int x, int y, int buttons) {
  ui::CUiMouseEvent event(type, CVector2<int>(x, y), buttons, nullptr);
  widget->ProcessEvent(&event);
}

void DeletionGroup() {
  // A zero-size root with no children is the smallest case.
  delete NewWidget(nullptr, 0, 0, 0, 0);

  CTestWidget* root = NewWidget(nullptr, 0, 0, 100, 100);
  // Eight siblings here and a chain eight levels deep below, each removed by deleting only its
  // root.
  for (int i = 0; i < 8; ++i) NewWidget(root, 0, 0, 10, 10);
  delete root;

  CTestWidget* first = NewWidget(nullptr, 0, 0, 100, 100);
  ui::CWidget* last = first;
  for (int i = 0; i < 8; ++i) last = NewWidget(last, 0, 0, 10, 10);
  delete first;
}

void MoveResizeGroup() {
  delete NewWidget(nullptr, 0, 1, 2, 3);

  CTestWidget* root = NewWidget(nullptr, 10, 10, 20, 20);
  NewWidget(NewWidget(root, 11, 12, 13, 14), 21, 22, 3, 4);
  delete root;

  root = NewWidget(nullptr, 10, 10, 20, 20);
  NewWidget(NewWidget(root, 1, 2, 13, 14, true), 10, 10, 3, 4, true);
  delete root;

  root = NewWidget(nullptr, 10, 10, 20, 20);
  NewWidget(NewWidget(root, 1, 2, 13, 14, true), 10, 10, 3, 4, true);
  root->MoveTo(0, 0);
  root->MoveBy(5, 5);
  delete root;

  root = NewWidget(nullptr, 0, 0, 100, 1000);
  // The root grows and shrinks past the relative child's size and back, then gains children that
  // end outside the smaller root.
  root->Resize(1000, 10000);
  CTestWidget* child = NewWidget(root, 0, 0, 10, 11, true);
  child->Resize(100, 1000);
  root->Resize(1000, 100);
  child->Resize(100, 100);
  root->Resize(100, 100);
  root->Resize(100, 1000);
  root->Resize(1000, 1000);
  // This child fills the 1000x1000 root's bottom-right corner exactly, so the shrink to 100x100
  // that follows leaves it beyond the root's new size.
  NewWidget(root, 900, 100, 100, 900, true);
  root->Resize(100, 100);
  NewWidget(child, 1, 2, 3, 4, true);
  root->Resize(1000, 1000);
  delete root;
}

void FrontOrderGroup() {
  CTestWidget* root = NewWidget(nullptr, 0, 0, 1, 1);
  CTestWidget* a = NewWidget(root, 0, 0, 1, 1);
  CTestWidget* b = NewWidget(root, 0, 0, 1, 1);
  CTestWidget* c = NewWidget(root, 0, 0, 1, 1);
  CTestWidget* a1 = NewWidget(a, 0, 0, 1, 1);
  NewWidget(a, 0, 0, 1, 1);
  CTestWidget* b1 = NewWidget(b, 0, 0, 1, 1);
  // Raising in a mixed order, including the root, which has no siblings, and the last-made child
  // c, renumbers depths both within a parent and up through the ancestors.
  a->BringToFront();
  b1->BringToFront();
  a1->BringToFront();
  root->BringToFront();
  c->BringToFront();
  b->BringToFront();
  delete root;

  root = NewWidget(nullptr, 0, 0, 1, 1);
  a = NewWidget(root, 0, 0, 1, 1);
  b = NewWidget(root, 0, 0, 1, 1);
  a1 = NewWidget(a, 0, 0, 1, 1);
  // A four-level chain, raised from the top, from the deepest level and from the middle.
  CTestWidget* a11 = NewWidget(a1, 0, 0, 1, 1);
  root->BringToFront();
  a11->BringToFront();
  b->BringToFront();
  a->BringToFront();
  a1->BringToFront();
  delete root;
}

void LayoutGroup() {
  theLayoutResults.clear();
  CTestWidget* root = NewWidget(nullptr, 0, 0, 100, 100);
  CTestWidget* child = NewWidget(root, 1, 2, 3, 4);
  // With the root at (0,0,100,100) this reads back as (10,11,10,10).
  child->SetLayout("parent.x + 10", "parent.y + 11", "parent.w / 10", "parent.h / 10");
  theLayoutResults.push_back(child->GetRect());
  // This gives (45,45,10,10), the child centred: 0 + (50 - 5) = 45.
  child->SetLayout("parent.x + (parent.w / 2 - 5)", "parent.y + (parent.h / 2 - 5)", "10", "10");
  theLayoutResults.push_back(child->GetRect());
  // This gives 90% of the parent, centred: 100 * 0.9 = 90 and 0 + (50 - 45) = 5, so (5,5,90,90).
  child->SetLayout("parent.x + ( parent.w / 2 - ( parent.w * 0.9 / 2 ) )",
                   "parent.y + ( parent.h / 2 - ( parent.h * 0.9 / 2 ) )", "parent.w * 0.9",
                   "parent.h * 0.9");
  theLayoutResults.push_back(child->GetRect());
  // This gives (1,2,97,96).
  child->SetLayout("parent.x + 1", "parent.y + 2", "parent.w - 3", "parent.h - 4");
  theLayoutResults.push_back(child->GetRect());
  // The root moves and resizes with the last layout still set on the child.
  root->MoveTo(10, 10);
  root->MoveBy(1, 2);
  root->MoveTo(0, 1);
  root->MoveTo(10, 10);
  root->Resize(10, 10);
  root->Resize(100, 10);
  root->Resize(10, 100);
  root->Resize(100, 100);
  delete root;
}

void RoutingGroup() {
  CTestWidget* widget = NewWidget(nullptr, 0, 0, 100, 100);
  // With no children, an event at a point inside falls to the widget itself unless it ignores the
  // type.
  Mouse(widget, ui::event_mouse_button_down, 10, 10, 1);
  Mouse(widget, ui::event_mouse_button_up, 10, 10, 1);
  Mouse(widget, ui::event_mouse_move, 10, 10, 1);
  delete widget;

  CTestWidget* root = NewWidget(nullptr, 0, 0, 100, 100);
  CTestWidget* child = NewWidget(root, 10, 10, 80, 80, false, 1);
  CTestWidget* grandchild = NewWidget(child, 20, 20, 10, 10, false, 2);
  // In absolute coordinates the child starts at 10 and the grandchild at 20, so these moves pass
  // from the root to the child, to the grandchild and back to the root, changing which widget is
  // under the point each time.
  Mouse(root, ui::event_mouse_move, 5, 5, 0);
  Mouse(root, ui::event_mouse_move, 10, 10, 0);
  Mouse(root, ui::event_mouse_move, 20, 20, 0);
  Mouse(root, ui::event_mouse_move, 5, 5, 0);
  // With the grandchild ignoring move, out and over, TakesMouseEventAt passes over it, and the
  // move at (20,20) stops at the child.
  grandchild->SetEventIgnored(ui::event_mouse_move, true);
  grandchild->SetEventIgnored(ui::event_mouse_out, true);
  grandchild->SetEventIgnored(ui::event_mouse_over, true);
  Mouse(root, ui::event_mouse_move, 20, 20, 0);
  // Button-down was not among the types switched off above, so the press can still reach the
  // grandchild.
  Mouse(root, ui::event_mouse_button_down, 20, 20, 0);
  grandchild->SetEventIgnored(ui::event_mouse_move, false);
  grandchild->SetEventIgnored(ui::event_mouse_out, false);
  grandchild->SetEventIgnored(ui::event_mouse_over, false);
  Mouse(root, ui::event_mouse_move, 20, 20, 0);
  delete root;

  ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
  desktop->Resize(500, 500);
  widget = NewWidget(desktop, 0, 0, 100, 100);
  // Focus and blur are switched on, because RouteFocusEvent skips a widget that ignores
  // event_focus.
  widget->SetEventIgnored(ui::event_focus, false);
  widget->SetEventIgnored(ui::event_blur, false);
  Mouse(desktop, ui::event_mouse_move, 5, 5, 0);
  Mouse(desktop, ui::event_mouse_button_down, 10, 10, 1);
  // (101,101) lies outside the widget, so this press meets the desktop alone.
  Mouse(desktop, ui::event_mouse_button_down, 101, 101, 1);
  // The move and press that follow run with the widget that was just hovered and pressed now
  // deleted.
  delete widget;
  Mouse(desktop, ui::event_mouse_move, 5, 5, 0);
  Mouse(desktop, ui::event_mouse_button_down, 10, 10, 0);

  // Only the child accepts focus. Presses at (5,5) hit just the parent and at (11,11) the child,
  // so focus moves to the child and then a press lands back on the parent.
  CTestWidget* parent = NewWidget(desktop, 0, 0, 100, 100);
  child = NewWidget(parent, 10, 10, 50, 50);
  child->SetEventIgnored(ui::event_focus, false);
  child->SetEventIgnored(ui::event_blur, false);
  Mouse(desktop, ui::event_mouse_button_down, 5, 5, 1);
  Mouse(desktop, ui::event_mouse_button_down, 11, 11, 1);
  Mouse(desktop, ui::event_mouse_button_down, 5, 5, 1);
  delete parent;
}

int CWidgetTest() {
  DeletionGroup();
  MoveResizeGroup();
  FrontOrderGroup();
  LayoutGroup();
  RoutingGroup();
  return 0;
}

}  // namespace

int GetLiveTestWidgetCount() { return theLiveTestWidgets; }
// Returned by value, so the caller's copy outlives the next run's clear.
std::vector<CRect> GetLayoutResults() { return theLayoutResults; }

}  // namespace test
}  // namespace vorn

// Lists CWidgetTest with its name and file in the test registrar at static start-up.
static vorn::CTestRegistrar reg_CWidgetTest(&vorn::test::CWidgetTest, "CWidgetTest", __FILE__);
