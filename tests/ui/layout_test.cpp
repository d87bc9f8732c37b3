// Layout expressions over the parent's and the widget's own rect, and the
// resize modes by which children follow a resize of their parent.

#include <climits>

#include "uifixture.h"
#include "vorn/ui/cwidgetlayout.h"

namespace vorn {
namespace testing {
namespace {

// Only a plain integer counts as a number: an optional sign, digits, and surrounding whitespace.
// Everything else is an expression, including "1.5", "1e3", a lone sign and "--5".
TEST(LayoutText, WhatCountsAsAnExpression) {
  const struct {
    const char* text;
    bool expression;
  } cases[] = {
      {"", false},          {"10", false},       {"  -5\t", false}, {"+7", false},
      {"1.5", false},       {"-", true},         {"+", true},       {"--5", true},
      {"parent.w", true},   {"10 + 2", true},    {"1e3", true},     {"+-", true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expression, ui::IsLayoutExpression(c.text)) << c.text;
}

// Worked values, with parent (10, 20, 400, 200) and own rect (1, 2, 3, 4): 10 + 20 + 400 + 200 =
// 630; 1 + 2 * 3 - 4 = 3; 400 * 0.9 = 360; 400 / 3 is truncated to 133, and with a minus sign to
// -133; sqrt(1600) = 40. The square root of -1 is not a number and yields 0.
TEST(LayoutText, EvaluationPutsInTheParentAndOwnValues) {
  const CRect parent(10, 20, 400, 200);
  const CRect own(1, 2, 3, 4);
  const struct {
    const char* text;
    bool withParent;
    int value;
  } cases[] = {
      {"parent.x + parent.y + parent.w + parent.h", true, 630},
      {"this.x + this.y * this.w - this.h", true, 3},
      {"parent.w * 0.9", true, 360},
      {"parent.w / 3", true, 133},            // truncated
      {"0 - parent.w / 3", true, -133},       // toward zero
      {"parent.x - 30 + 5", true, -15},       // negative values read back
      {"parent.h - parent.w", true, -200},
      {"sqrt(parent.w * 4)", true, 40},
      {"parent.x", false, 0},                 // no parent: left to the calculator
      {"sqrt(0 - 1)", true, 0},               // not a number gives 0
  };
  // A false withParent passes a null parent. "parent.x" then yields 0.
  for (const auto& c : cases) {
    EXPECT_EQ(c.value, ui::EvaluateLayoutText(c.text, c.withParent ? &parent : nullptr, own))
        << c.text;
  }
}

// The child starts at (1, 2, 3, 4) in a 100 x 100 root. Second row: 0 + (50 - 5) = 45. Third row:
// 50 - 90 / 2 = 5. A row of only plain numbers sets the rect with no layout, and the empty height
// gives 0. One non-plain field is enough to evaluate all four: "1.9" is truncated to 1 and "x"
// gives 0. "this.*" reads the child's rect before it changes, so w = 3 and x = 1.
TEST_F(CUiTest, SetLayoutTable) {
  const struct {
    const char *x, *y, *w, *h;
    CRect expected;
    bool layout;
  } cases[] = {
      {"parent.x + 10", "parent.y + 11", "parent.w / 10", "parent.h / 10", CRect(10, 11, 10, 10), true},
      {"parent.x + (parent.w / 2 - 5)", "parent.y + (parent.h / 2 - 5)", "10", "10",
       CRect(45, 45, 10, 10), true},
      {"parent.x + ( parent.w / 2 - ( parent.w * 0.9 / 2 ) )",
       "parent.y + ( parent.h / 2 - ( parent.h * 0.9 / 2 ) )", "parent.w * 0.9", "parent.h * 0.9",
       CRect(5, 5, 90, 90), true},
      {"parent.x + 1", "parent.y + 2", "parent.w - 3", "parent.h - 4", CRect(1, 2, 97, 96), true},
      {"-5", "+7", "10", "", CRect(-5, 7, 10, 0), false},
      {"5000", "-3", "1.9", "x", CRect(5000, -3, 1, 0), true},  // one expression: all evaluated
      {"parent.w", "7", "8", "9", CRect(100, 7, 8, 9), true},
      {"this.w", "this.x", "20", "30", CRect(3, 1, 20, 30), true},  // own values before the change
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " | " + c.y + " | " + c.w + " | " + c.h);
    ui::CWidget root(nullptr, CRect(0, 0, 100, 100), false, "", "");
    ui::CWidget* child = new ui::CWidget(&root, CRect(1, 2, 3, 4), false, "", "");
    child->SetLayout(c.x, c.y, c.w, c.h);
    EXPECT_EQ(RectText(c.expected), RectText(child->GetRect()));
    EXPECT_EQ(c.layout, child->HasLayout());
  }
}

// Plain numbers drop the earlier layout and place the child exactly at (-50, 900), even off the
// desktop. Halving the desktop to 400 x 300 then scales the child to 5 x 5 and brings it back onto
// the desktop.
TEST_F(CUiTest, PlainNumbersDropTheLayoutAndSkipClampingAndOffsets) {
  ui::CDesktopWidget* desktop = Desktop(800, 600);
  ui::CWidget* child = new ui::CWidget(desktop, CRect(0, 0, 10, 10), false, "", "");
  child->SetLayout("parent.x", "parent.y", "parent.w", "20");
  EXPECT_TRUE(child->HasLayout());
  child->SetLayout("-50", "900", "10", "10");
  EXPECT_FALSE(child->HasLayout());
  EXPECT_EQ(RectText(CRect(-50, 900, 10, 10)), RectText(child->GetRect()));
  desktop->Resize(400, 300);
  EXPECT_EQ(RectText(CRect(0, 290, 5, 5)), RectText(child->GetRect()))
      << "without a layout it scales again, kept on the desktop";
}

// Worked values: 10 + 2 = 12, 10 + 22 = 32, 400 - 4 = 396, 200 - 24 = 176. At width 100 and height
// 50 the size becomes 96 x 26. After the move to (0, 0) the position is 2, 22. A 0 x 0 parent
// gives the negative sizes -4 x -24, which are not clamped.
TEST_F(CUiTest, ALayoutFollowsEveryParentResize) {
  ui::CWidget parent(nullptr, CRect(10, 10, 400, 200), false, "", "");
  ui::CWidget* child = new ui::CWidget(&parent, CRect(0, 0, 1, 1), false, "", "");
  child->SetLayout("parent.x + 2", "parent.y + 22", "parent.w - 4", "parent.h - 24");
  EXPECT_EQ(RectText(CRect(12, 32, 396, 176)), RectText(child->GetRect()));
  parent.Resize(100, 50);
  EXPECT_EQ(RectText(CRect(12, 32, 96, 26)), RectText(child->GetRect()));
  parent.MoveTo(0, 0);
  EXPECT_EQ(RectText(CRect(2, 22, 96, 26)), RectText(child->GetRect())) << "moves carry children";
  parent.Resize(0, 0);
  EXPECT_EQ(RectText(CRect(2, 22, -4, -24)), RectText(child->GetRect()));
  parent.Resize(50, 60);
  EXPECT_EQ(RectText(CRect(2, 22, 46, 36)), RectText(child->GetRect()));
}

// Results outside the int range are held at its ends: x - 9999999999 becomes INT_MIN, 0 -
// 2147483648 is exactly INT_MIN, and the large sums and products become INT_MAX. The later moves
// and resizes must keep these ends instead of wrapping around, including in the grandchild's
// parent.x - 5.
TEST_F(CUiTest, ExtremeLayoutsAreHeldAtTheIntRange) {
  ui::CDesktopWidget* desktop = Desktop(800, 600);
  ui::CWidget* window = new ui::CWidget(desktop, CRect(10, 10, 200, 100), false, "", "");
  ui::CWidget* child = new ui::CWidget(window, CRect(0, 0, 1, 1), false, "", "");
  ui::CWidget* grandchild = new ui::CWidget(child, CRect(0, 0, 1, 1), false, "", "");
  child->SetLayout("parent.x - 9999999999", "parent.y + 9999999999", "0 - 2147483648",
                   "parent.h * 99999999999");
  EXPECT_EQ(RectText(CRect(INT_MIN, INT_MAX, INT_MIN, INT_MAX)), RectText(child->GetRect()));
  grandchild->SetLayout("parent.x - 5", "parent.y + 5", "parent.w", "parent.h");
  child->MoveBy(-100, 100);
  window->MoveBy(300, 300);
  desktop->Resize(100, 100);
  desktop->Resize(0, 0);
  desktop->Resize(800, 600);
  EXPECT_EQ(INT_MIN, child->GetRect().w);
  EXPECT_EQ(INT_MIN, child->GetRelativePosition().x);
  EXPECT_EQ(INT_MIN, grandchild->GetRect().x);
}

// One resize-mode case. The child rect and the expected rect are both relative to the parent.
struct CResizeCase {
  const char* what;
  int mode;
  CRect parentBefore;
  CRect child;  // relative to the parent
  int parentW, parentH;
  CRect expected;  // relative to the parent
};

// Scale doubles 50, 20, 100, 40 when the parent goes from 400 to 800 wide. Shrinking from 300 to
// 100 gives 10 / 3 = 3. A zero-sized axis is left unchanged. Keep centre: the centre at 50 of 100
// moves to 100 of 200, less the half-width 10 gives 90, and on the other axis 25 - 10 = 15. The
// half of 5 is taken as 2, so 2 * 3 - 2 = 4. Mode 7 changes nothing.
TEST_F(CUiTest, ResizeModeTable) {
  const CResizeCase cases[] = {
      {"scale: position and size grow with the parent", ui::RESIZE_SCALE, CRect(10, 10, 400, 200),
       CRect(50, 20, 100, 40), 800, 400, CRect(100, 40, 200, 80)},
      {"scale: shrinking truncates", ui::RESIZE_SCALE, CRect(0, 0, 300, 300), CRect(10, 10, 10, 10),
       100, 100, CRect(3, 3, 3, 3)},
      {"scale from a zero width keeps that axis", ui::RESIZE_SCALE, CRect(0, 0, 0, 100),
       CRect(5, 10, 20, 30), 200, 200, CRect(5, 20, 20, 60)},
      {"scale from nothing at all keeps the child", ui::RESIZE_SCALE, CRect(0, 0, 0, 0),
       CRect(5, 10, 20, 30), 200, 200, CRect(5, 10, 20, 30)},
      {"keep centre: the centre keeps its proportional place", ui::RESIZE_KEEP_CENTRE,
       CRect(0, 0, 100, 100), CRect(40, 40, 20, 20), 200, 50, CRect(90, 15, 20, 20)},
      {"keep centre: halves rounded toward zero", ui::RESIZE_KEEP_CENTRE, CRect(0, 0, 100, 100),
       CRect(0, 0, 5, 5), 300, 300, CRect(4, 4, 5, 5)},
      {"keep centre from a zero height", ui::RESIZE_KEEP_CENTRE, CRect(0, 0, 100, 0),
       CRect(40, 0, 20, 20), 200, 100, CRect(90, 0, 20, 20)},
      {"stay: unchanged in a plain parent", ui::RESIZE_STAY_INSIDE, CRect(0, 0, 100, 100),
       CRect(60, 60, 30, 30), 50, 50, CRect(60, 60, 30, 30)},
      {"another mode: nothing", 7, CRect(0, 0, 100, 100), CRect(60, 60, 30, 30), 10, 10,
       CRect(60, 60, 30, 30)},
  };
  for (const CResizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ui::CWidget parent(nullptr, c.parentBefore, false, "", "");
    ui::CWidget* child = new ui::CWidget(&parent, c.child, true, "", "");
    child->SetResizeMode(c.mode);
    parent.Resize(c.parentW, c.parentH);
    EXPECT_EQ(RectText(c.expected), RectText(child->GetRelativePosition()));
  }
}

// The 400 x 300 desktop pushes the child from (700, 500) to (300, 200) with its size kept, and the
// grandchild is carried along to (310, 210). Growing the desktop afterwards leaves the child where
// it is.
TEST_F(CUiTest, StayInsideKeepsChildrenOnTheDesktop) {
  ui::CDesktopWidget* desktop = Desktop(800, 600);
  ui::CWidget* child = new ui::CWidget(desktop, CRect(700, 500, 100, 100), false, "", "");
  ui::CWidget* grandchild = new ui::CWidget(child, CRect(10, 10, 5, 5), true, "", "");
  grandchild->SetResizeMode(ui::RESIZE_STAY_INSIDE);
  child->SetResizeMode(ui::RESIZE_STAY_INSIDE);
  desktop->Resize(400, 300);
  EXPECT_EQ(RectText(CRect(300, 200, 100, 100)), RectText(child->GetRect()));
  EXPECT_EQ(RectText(CRect(310, 210, 5, 5)), RectText(grandchild->GetRect()));
  desktop->Resize(1024, 768);
  EXPECT_EQ(RectText(CRect(0, 0, 1024, 768)), RectText(desktop->GetRect()));
  EXPECT_EQ(RectText(CRect(300, 200, 100, 100)), RectText(child->GetRect()));
}

// Each rect keeps its size and is shifted just enough to fit 800 x 600. For example, y 700 + 100 >
// 600 gives y 500. A rect larger than the desktop ends up 100 past the left and top edges.
// Coordinates near INT_MAX are clamped to 700, 500 without wrapping around.
TEST(DesktopClamp, ChildRectsStayInsideWithTheirSize) {
  const struct {
    CRect in, out;
  } cases[] = {
      {CRect(-10, 700, 100, 100), CRect(0, 500, 100, 100)},
      {CRect(10, 10, 100, 100), CRect(10, 10, 100, 100)},
      {CRect(750, -5, 100, 10), CRect(700, 0, 100, 10)},
      {CRect(0, 0, 900, 700), CRect(-100, -100, 900, 700)},  // larger: sticks out left and top
      {CRect(2147483600, 2147483600, 100, 100), CRect(700, 500, 100, 100)},
  };
  ui::CDesktopWidget desktop;
  desktop.Resize(800, 600);
  for (const auto& c : cases) {
    EXPECT_EQ(RectText(c.out), RectText(desktop.ClampChildRect(c.in))) << RectText(c.in);
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
