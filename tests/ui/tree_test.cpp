// The widget tree: ownership, searching, moving and resizing, re-parenting
// and the front order numbered into depths.

#include <memory>

#include "uifixture.h"
#include "vorn/ui/cwidgetdepth.h"

namespace vorn {
namespace testing {
namespace {

// Counts the CCountedWidget objects alive. It is not reset between tests, so each test that uses
// it must end with it back at 0.
int theAlive = 0;

class CCountedWidget : public ui::CWidget {
 public:
  CCountedWidget(ui::CWidget* parent, const CRect& rect, bool relative = false,
                 const std::string& name = "")
      : ui::CWidget(parent, rect, relative, name, "") {
    ++theAlive;
  }
  ~CCountedWidget() override { --theAlive; }
};

// A 1x1 widget at the origin, for tests that care about the tree and not about geometry.
CCountedWidget* Unit(ui::CWidget* parent, const std::string& name = "") {
  return new CCountedWidget(parent, CRect(0, 0, 1, 1), false, name);
}

TEST_F(CUiTest, DeletingAWidgetDeletesItsSubtreeAndClearsThePointersToIt) {
  CCountedWidget* root = new CCountedWidget(nullptr, CRect(0, 0, 100, 100));
  ui::CWidget* chain = root;
  for (int i = 0; i < 8; ++i) chain = new CCountedWidget(chain, CRect(0, 0, 10, 10));
  for (int i = 0; i < 8; ++i) new CCountedWidget(root, CRect(50, 50, 10, 10));
  // 1 root + 8 chained descendants + 8 direct children = 17.
  EXPECT_EQ(17, theAlive);
  // Hover, focus and capture all point into the subtree, at two different depths of the chain.
  ui::SetHoveredWidget(chain);
  ui::SetFocusedWidget(chain->GetParent());
  ui::AddMouseCapture(chain);
  delete root;
  EXPECT_EQ(0, theAlive);
  EXPECT_EQ(nullptr, ui::GetHoveredWidget());
  EXPECT_EQ(nullptr, ui::GetFocusedWidget());
  // Passing nullptr asks whether no widget holds the keyboard focus.
  EXPECT_TRUE(ui::HasKeyboardFocus(nullptr));
  EXPECT_FALSE(ui::IsMouseCaptured(chain));
}

TEST_F(CUiTest, ChildrenAreOffsetAndClampedAtConstruction) {
  ui::CDesktopWidget* desktop = Desktop(800, 600);
  ui::CWidget parent(nullptr, CRect(10, 20, 300, 300), false, "", "");
  ui::CWidget* relative = new ui::CWidget(&parent, CRect(1, 2, 3, 4), true, "", "");
  ui::CWidget* absolute = new ui::CWidget(&parent, CRect(1, 2, 3, 4), false, "", "");
  ui::CWidget* clamped = new ui::CWidget(desktop, CRect(790, -20, 30, 30), false, "", "");
  // A relative rect is offset by the parent's corner: (1,2) + (10,20) = (11,22).
  EXPECT_EQ(RectText(CRect(11, 22, 3, 4)), RectText(relative->GetRect()));
  // An absolute rect keeps its place, and its relative position is (1-10, 2-20) = (-9,-18).
  EXPECT_EQ(RectText(CRect(-9, -18, 3, 4)), RectText(absolute->GetRelativePosition()));
  // Clamped into the 800x600 desktop: 790+30 overruns the width, so x becomes 800-30 = 770, and y
  // -20 becomes 0.
  EXPECT_EQ(RectText(CRect(770, 0, 30, 30)), RectText(clamped->GetRect()));
  // A parentless widget's relative position is its own rect.
  EXPECT_EQ(RectText(CRect(10, 20, 300, 300)), RectText(parent.GetRelativePosition()));
}

TEST_F(CUiTest, MovesCarryTheSubtreeByTheShiftThatActuallyHappened) {
  ui::CDesktopWidget* desktop = Desktop(800, 600);
  ui::CWidget* window = new ui::CWidget(desktop, CRect(100, 100, 200, 100), false, "", "");
  ui::CWidget* inner = new ui::CWidget(window, CRect(10, 10, 50, 50), true, "", "");
  window->MoveBy(-150, 20);  // clamped at the left edge: a shift of (-100, 20)
  // The window is clamped from x -50 to 0, so the real shift is (-100,20), and inner moves by that
  // amount: (110,110) becomes (10,130).
  EXPECT_EQ(RectText(CRect(0, 120, 200, 100)), RectText(window->GetRect()));
  EXPECT_EQ(RectText(CRect(10, 130, 50, 50)), RectText(inner->GetRect()));
  window->MoveTo(-5, 120);  // nowhere to go
  EXPECT_EQ(RectText(CRect(10, 130, 50, 50)), RectText(inner->GetRect()));
  window->MoveTo(600, 500);
  // 600+200 and 500+100 exactly reach the desktop's edges, so no clamping happens.
  EXPECT_EQ(RectText(CRect(600, 500, 200, 100)), RectText(window->GetRect()));
  EXPECT_EQ(RectText(CRect(610, 510, 50, 50)), RectText(inner->GetRect()));
  window->Resize(400, 50);  // kept inside: moved left, size as asked
  // 600+400 would overrun the 800 width, so x is pulled back to 400 and the width stays 400.
  EXPECT_EQ(RectText(CRect(400, 500, 400, 50)), RectText(window->GetRect()));
}

TEST_F(CUiTest, FindingWidgets) {
  ui::CWidget root(nullptr, CRect(0, 0, 100, 100), false, "root", "");
  ui::CWidget* a = new ui::CWidget(&root, CRect(0, 0, 50, 50), false, "a", "");
  ui::CWidget* deep = new ui::CWidget(a, CRect(10, 10, 10, 10), false, "deep", "");
  ui::CWidget* b = new ui::CWidget(&root, CRect(40, 40, 50, 50), false, "b", "");
  // overlap lies in both a and b. bare lies only in the root. outside has x = 100, one past the
  // root's right edge, so the right edge is exclusive.
  const CVector2<int> overlap(45, 45), inA(15, 15), outside(100, 5), bare(95, 5);
  // The frontmost child is returned first. With a widget passed as the second argument, the search
  // continues behind it: b, then a, then the root itself, then nothing.
  EXPECT_EQ(b, root.FindChildAt(overlap, nullptr));
  EXPECT_EQ(a, root.FindChildAt(overlap, b));
  EXPECT_EQ(&root, root.FindChildAt(overlap, a));
  EXPECT_EQ(nullptr, root.FindChildAt(overlap, &root));
  EXPECT_EQ(&root, root.FindChildAt(bare, nullptr));
  EXPECT_EQ(nullptr, root.FindChildAt(outside, nullptr));
  // The deep search descends, so it returns the innermost widget under the point.
  EXPECT_EQ(deep, root.FindChildAtDeep(inA));
  EXPECT_EQ(b, root.FindChildAtDeep(overlap));
  EXPECT_EQ(nullptr, root.FindChildAtDeep(outside));
  EXPECT_EQ(deep, root.FindWidget("deep"));
  // The search includes the widget it starts from.
  EXPECT_EQ(&root, root.FindWidget("root"));
  EXPECT_EQ(nullptr, root.FindWidget("nobody"));
}

TEST_F(CUiTest, SetParentMovesBetweenParentsAndNullDetaches) {
  ui::CDesktopWidget* desktop = Desktop(800, 600);
  std::unique_ptr<CCountedWidget> other(new CCountedWidget(nullptr, CRect(0, 0, 10, 10)));
  CCountedWidget* child = new CCountedWidget(desktop, CRect(700, 500, 50, 50));
  CCountedWidget* grandchild = new CCountedWidget(child, CRect(1, 1, 1, 1), true);
  // Re-parenting keeps the absolute rect, and the widget is not placed relative to its new parent.
  child->SetParent(other.get());
  EXPECT_EQ(other.get(), child->GetParent());
  EXPECT_TRUE(desktop->GetChildren().empty());
  EXPECT_EQ(RectText(CRect(700, 500, 50, 50)), RectText(child->GetRect())) << "not made relative";
  child->SetParent(desktop);
  // Detaching does not delete the child: it stays alive and is deleted explicitly below.
  child->SetParent(nullptr);
  EXPECT_EQ(nullptr, child->GetParent());
  EXPECT_TRUE(desktop->GetChildren().empty());
  child->SetParent(grandchild);  // its own subtree: refused
  EXPECT_EQ(nullptr, child->GetParent());
  EXPECT_EQ(child, grandchild->GetParent());
  delete child;
  // Deleting child also deletes grandchild, so of the three counted widgets only other remains.
  EXPECT_EQ(1, theAlive);
  other.reset();
  EXPECT_EQ(0, theAlive);
}

// --- front order ------------------------------------------------------------------

std::vector<int> DepthsOf(const ui::CWidget* parent) {
  // Collects the children in GetChildren order, which lists the most recently added child first,
  // as the expectations below show.
  std::vector<int> depths;
  for (const ui::CWidget* child : parent->GetChildren()) depths.push_back(child->GetDepth());
  return depths;
}

TEST_F(CUiTest, DesktopChildrenGetNegativeDepthsTheLastAddedInFront) {
  ui::CDesktopWidget* desktop = Desktop();
  ui::CWidget* first = Unit(desktop);
  ui::CWidget* second = Unit(desktop);
  ui::CWidget* third = Unit(desktop);
  EXPECT_EQ(-1, first->GetDepth());
  EXPECT_EQ(-2, second->GetDepth());
  EXPECT_EQ(-3, third->GetDepth());
  // The span is 4: the desktop plus one level for each of its three children.
  EXPECT_EQ(4, desktop->GetDepthRecord()->GetSpan());
}

// Widgets are named by letters; each child's name extends its parent's.
struct CFrontOrderCase {
  const char* what;
  // Names of the widgets to bring to front, applied in this order.
  std::vector<const char*> bringToFront;
  // The name of each widget paired with the depth it is expected to have afterwards.
  std::vector<std::pair<const char*, int>> depths;
};

TEST_F(CUiTest, FrontOrderRenumberingTable) {
  const CFrontOrderCase cases[] = {
      {"as built: each subtree just in front of its widget",
       {},
       {{"a", -1}, {"aa", -2}, {"ab", -3}, {"b", -4}, {"ba", -5}, {"c", -6}}},
      {"a child to the front takes its subtree along",
       {"a"},
       {{"b", -1}, {"ba", -2}, {"c", -3}, {"a", -4}, {"aa", -5}, {"ab", -6}}},
      {"a grandchild to the front renumbers its siblings only",
       {"aa"},
       {{"a", -1}, {"ab", -2}, {"aa", -3}, {"b", -4}, {"ba", -5}, {"c", -6}}},
      {"the root itself: nothing to do",
       {"", "c"},
       {{"a", -1}, {"aa", -2}, {"ab", -3}, {"b", -4}, {"ba", -5}, {"c", -6}}},
      {"several in a row",
       {"b", "ab", "a", "c", "aa"},
       {{"b", -1}, {"ba", -2}, {"a", -3}, {"ab", -4}, {"aa", -5}, {"c", -6}}},
  };
  for (const CFrontOrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    ui::CWidget root(nullptr, CRect(0, 0, 1, 1), false, "", "");
    // Builds a with aa under it, then ab under aa's parent, which is a. Creation order is a, aa,
    // ab, b, ba, c.
    Unit(Unit(Unit(&root, "a"), "aa")->GetParent(), "ab");
    Unit(Unit(&root, "b"), "ba");
    Unit(&root, "c");
    // Building the tree again in every case keeps each case's BringToFront calls separate.
    for (const char* name : c.bringToFront) root.FindWidget(name)->BringToFront();
    for (const auto& d : c.depths) EXPECT_EQ(d.second, root.FindWidget(d.first)->GetDepth()) << d.first;
    // The span is 7: the root plus its six descendants, whatever the order.
    EXPECT_EQ(7, root.GetDepthRecord()->GetSpan());
  }
}

TEST_F(CUiTest, GrowingAndShrinkingASubtreeMovesTheSiblingsInFront) {
  ui::CWidget root(nullptr, CRect(0, 0, 1, 1), false, "", "");
  ui::CWidget* back = Unit(&root);
  ui::CWidget* front = Unit(&root);
  EXPECT_EQ((std::vector<int>{-2, -1}), DepthsOf(&root));
  ui::CWidget* inner = Unit(back);
  Unit(inner);
  // back keeps -1, inner and its child take -2 and -3, and front is pushed from -2 to -4.
  EXPECT_EQ((std::vector<int>{-4, -1}), DepthsOf(&root)) << "back now spans three levels";
  EXPECT_EQ(-2, inner->GetDepth());
  EXPECT_EQ(5, root.GetDepthRecord()->GetSpan());
  delete inner;
  // Deleting inner also deletes its child, and front moves back to -2.
  EXPECT_EQ((std::vector<int>{-2, -1}), DepthsOf(&root));
  delete back;
  EXPECT_EQ((std::vector<int>{-1}), DepthsOf(&root));
  // Deleting back moves front to -1, and the span drops to 2, the root plus one.
  EXPECT_EQ(2, root.GetDepthRecord()->GetSpan());
  (void)front;
}

TEST_F(CUiTest, RecursiveRenumberingRepairsTheWholeSubtree) {
  ui::CWidget root(nullptr, CRect(0, 0, 1, 1), false, "", "");
  ui::CWidget* a = Unit(&root);
  ui::CWidget* aa = Unit(a);
  Unit(&root);
  // Both depths are pushed out of place on purpose, in opposite directions.
  a->GetDepthRecord()->ShiftBy(10);  // out of place, and the inner one further
  aa->GetDepthRecord()->ShiftBy(-30);
  // The true first argument makes the renumbering recursive, so aa is repaired as well as root's
  // direct children.
  root.GetDepthRecord()->Renumber(true, false);
  // This gives a -1, aa -2 and the other child -3, the same as if the tree had just been built.
  EXPECT_EQ((std::vector<int>{-3, -1}), DepthsOf(&root));
  EXPECT_EQ(-2, aa->GetDepth());
}

}  // namespace
}  // namespace testing
}  // namespace vorn
