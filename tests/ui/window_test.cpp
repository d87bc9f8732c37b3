// Windows: their parts, moving by the title bar, maximising and restoring,
// closing, and resizing by the borders with the border cursors.

#include "support/manualtimesource.h"
#include "uifixture.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/ui/cbuttonwidget.h"
#include "vorn/ui/cuimousestate.h"
#include "vorn/ui/cwindowwidget.h"

namespace vorn {
namespace testing {
namespace {

// Remembers the cursor shapes asked for.
class CCursorRecorder : public ICursor {
 public:
  // Registers as the event manager's cursor controller for as long as it lives and clears that on
  // destruction, so only requests made while a recorder is in scope are recorded.
  CCursorRecorder() { CEventManager::GetSingletonPtr()->SetCursorController(this); }
  ~CCursorRecorder() override { CEventManager::GetSingletonPtr()->ClearCursorController(); }
  void ShowCursor() override {}
  void HideCursor() override {}
  // Appends every request, repeats included.
  void SetCursor(int type) override { shapes.push_back(type); }
  void GrabInput(bool) override {}
  std::vector<int> shapes;
};

class CWindowTest : public CUiTest {
 protected:
  void SetUp() override {
    CUiTest::SetUp();
    myWindow = new ui::CWindowWidget(Desktop(800, 600), CRect(10, 10, 400, 200), false, "w", "");
  }
  // Routes a mouse event at (x, y) through the desktop singleton, as real input would arrive;
  // hover moves pass 0 buttons.
  void Send(int type, int x, int y, int buttons = 1) {
    ui::CUiMouseEvent event(type, CVector2<int>(x, y), buttons, &myState);
    ui::CDesktopWidget::GetSingletonPtr()->ProcessEvent(&event);
  }

  ui::CWindowWidget* myWindow;
  // One state object reaches every event a test sends.
  ui::CUiMouseState myState;
};

// The client area is inset 2 pixels on the sides and bottom and 22 on top, below the 20-pixel
// title bar: 10 + 22 = 32 and 400 - 4 = 396. The close button ends at x 405, 5 pixels inside the
// right edge, and the maximize button sits 25 pixels to its left.
TEST_F(CWindowTest, PartsAreLaidOutFromTheWindowFrontToBack) {
  const std::list<ui::CWidget*>& parts = myWindow->GetChildren();
  ASSERT_EQ(4u, parts.size());
  std::vector<ui::CWidget*> order(parts.begin(), parts.end());
  EXPECT_EQ(myWindow->GetClientArea(), order[0]);
  EXPECT_EQ(myWindow->GetCloseButton(), order[1]);
  EXPECT_EQ(myWindow->GetMaximizeButton(), order[2]);
  EXPECT_EQ(myWindow->GetTitleBar(), order[3]);
  EXPECT_EQ(RectText(CRect(12, 32, 396, 176)), RectText(myWindow->GetClientArea()->GetRect()));
  EXPECT_EQ(RectText(CRect(385, 12, 20, 20)), RectText(myWindow->GetCloseButton()->GetRect()));
  EXPECT_EQ(RectText(CRect(360, 12, 20, 20)), RectText(myWindow->GetMaximizeButton()->GetRect()));
  EXPECT_EQ(RectText(CRect(12, 12, 396, 20)), RectText(myWindow->GetTitleBar()->GetRect()));
  EXPECT_EQ(ui::RESIZE_STAY_INSIDE, myWindow->GetResizeMode());
}

// Bits are 1 left, 2 right, 4 top and 8 bottom, and corners combine two. Top-left 5 and
// bottom-right 10 share one diagonal cursor, top-right 6 and bottom-left 9 share the other, and 0
// means no border.
TEST_F(CWindowTest, BorderHitsAndCursors) {
  const struct {
    int x, y, bits, cursor;
  } cases[] = {
      {11, 12, 5, CURSOR_RESIZE_DIAGONAL1},   {10, 100, 1, CURSOR_RESIZE_HORIZONTAL},
      {409, 100, 2, CURSOR_RESIZE_HORIZONTAL}, {100, 100, 0, CURSOR_NONE},
      {200, 10, 4, CURSOR_RESIZE_VERTICAL},    {200, 209, 8, CURSOR_RESIZE_VERTICAL},
      {409, 205, 10, CURSOR_RESIZE_DIAGONAL1}, {400, 10, 6, CURSOR_RESIZE_DIAGONAL2},
      {10, 195, 9, CURSOR_RESIZE_DIAGONAL2},   {12, 100, 1, CURSOR_RESIZE_HORIZONTAL},
      {13, 100, 0, CURSOR_NONE},               {410, 100, 0, CURSOR_NONE},
      {9, 100, 0, CURSOR_NONE},                {30, 10, 4, CURSOR_RESIZE_VERTICAL},
  };
  for (const auto& c : cases) {
    const CVector2<int> p(c.x, c.y);
    EXPECT_EQ(c.bits, myWindow->HitTestBorder(p)) << c.x << ", " << c.y;
    EXPECT_EQ(c.cursor, myWindow->GetBorderCursor(p)) << c.x << ", " << c.y;
  }
}

// A corner counts only on its edge pixels: (20, 20) is within 20 pixels of the top-left corner
// along both axes but off both edges, so it hits nothing. Meanwhile (29, 10) on the top edge is
// still corner and (30, 10) is plain top edge.
TEST_F(CWindowTest, BorderAreasHaveTheirWidthsOnEverySide) {
  // The window covers x 10..409 and y 10..209: edges 3 pixels thick, corners
  // 20 pixels long.
  const struct {
    const char* what;
    int x, y, bits;
  } cases[] = {
      {"left edge, outer pixel", 10, 100, 1},
      {"left edge, inner pixel", 12, 100, 1},
      {"just inside the left edge", 13, 100, 0},
      {"just outside the left edge", 9, 100, 0},
      {"right edge, outer pixel", 409, 100, 2},
      {"right edge, inner pixel", 407, 100, 2},
      {"just inside the right edge", 406, 100, 0},
      {"just outside the right edge", 410, 100, 0},
      {"top edge, outer pixel", 200, 10, 4},
      {"top edge, inner pixel", 200, 12, 4},
      {"just inside the top edge", 200, 13, 0},
      {"just outside the top edge", 200, 9, 0},
      {"bottom edge, outer pixel", 200, 209, 8},
      {"bottom edge, inner pixel", 200, 207, 8},
      {"just inside the bottom edge", 200, 206, 0},
      {"just outside the bottom edge", 200, 210, 0},

      {"top-left corner, innermost pixel", 12, 12, 5},
      {"top-left corner, last pixel along the top", 29, 10, 5},
      {"top-left, first pixel past the corner along the top", 30, 10, 4},
      {"top-left corner, last pixel down the left", 10, 29, 5},
      {"top-left, first pixel past the corner down the left", 10, 30, 1},
      {"top-left corner length but off both edges", 20, 20, 0},
      {"outside the top-left corner", 9, 9, 0},

      {"top-right corner, innermost pixel", 407, 12, 6},
      {"top-right corner, last pixel along the top", 390, 10, 6},
      {"top-right, first pixel past the corner along the top", 389, 10, 4},
      {"top-right corner, last pixel down the right, inner column", 407, 29, 6},
      {"top-right, first pixel past the corner down the right, inner column", 407, 30, 2},
      {"outside the top-right corner", 410, 9, 0},

      {"bottom-left corner, innermost pixel", 12, 207, 9},
      {"bottom-left corner, last pixel along the bottom, inner row", 29, 207, 9},
      {"bottom-left, first pixel past the corner along the bottom, inner row", 30, 207, 8},
      {"bottom-left corner, last pixel up the left", 10, 190, 9},
      {"bottom-left, first pixel past the corner up the left", 10, 189, 1},
      {"outside the bottom-left corner", 9, 210, 0},

      {"bottom-right corner, innermost pixel", 407, 207, 10},
      {"bottom-right corner, last pixel along the bottom", 390, 209, 10},
      {"bottom-right, first pixel past the corner along the bottom", 389, 209, 8},
      {"bottom-right corner, last pixel up the right", 409, 190, 10},
      {"bottom-right, first pixel past the corner up the right", 409, 189, 2},
      {"bottom-right corner length but off both edges", 400, 200, 0},
      {"just inside the bottom-right corner's edges", 406, 206, 0},
      {"outside the bottom-right corner", 410, 210, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.bits, myWindow->HitTestBorder(CVector2<int>(c.x, c.y))) << c.x << ", " << c.y;
  }
}

TEST_F(CWindowTest, BorderHoverShowsTheCursorAndLeavingRestoresTheArrow) {
  // Declared first so that every cursor request from the moves below is captured.
  CCursorRecorder cursor;
  Send(ui::event_mouse_move, 10, 100, 0);
  Send(ui::event_mouse_move, 11, 100, 0);
  Send(ui::event_mouse_move, 10, 12, 0);
  Send(ui::event_mouse_move, 700, 500, 0);
  // Each of the two left-edge moves records a shape, so a repeated shape is asked for again; the
  // corner at (10, 12) records another, and leaving the window records one more.
  EXPECT_EQ((std::vector<int>{6, 6, 8, 1}), cursor.shapes);
}

TEST_F(CWindowTest, DraggingTheBordersResizesDownToTheMinimum) {
  const struct {
    const char* what;
    int fromX, fromY, toX, toY;
    CRect expected;
  } cases[] = {
      {"right border out to the pointer", 409, 100, 509, 100, CRect(10, 10, 499, 200)},
      {"right border far left: the minimum width", 409, 100, 50, 100, CRect(10, 10, 100, 200)},
      {"bottom border up: the minimum height", 200, 209, 200, 0, CRect(10, 10, 400, 50)},
      {"left border in", 10, 100, 60, 100, CRect(60, 10, 350, 200)},
      {"left border past the right one", 10, 100, 600, 100, CRect(310, 10, 100, 200)},
      {"top-left corner out: kept on the desktop at the grown size", 11, 12, -100, -100,
       CRect(0, 0, 511, 312)},
      {"bottom-right corner past the desktop: larger, it sticks out left and top", 409, 209, 900, 700,
       CRect(-90, -90, 890, 690)},
  };
  // Left and top keep the grab offset: grabbing at (11, 12) and dropping at (-100, -100) puts the
  // corner at (-101, -102), giving 511 by 312, which is then moved to (0, 0). Right and bottom
  // take the pointer minus the origin: 509 - 10 = 499, while 900 - 10 = 890 is wider than the
  // desktop, so x becomes 800 - 890 = -90. Widths stop at 100 and heights at 50, and a left edge
  // dragged past the right one stops at 410 - 100 = 310.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case because the previous drag changed it.
    delete myWindow;
    myWindow = new ui::CWindowWidget(ui::CDesktopWidget::GetSingletonPtr(), CRect(10, 10, 400, 200),
                                     false, "w", "");
    Send(ui::event_mouse_button_down, c.fromX, c.fromY);
    EXPECT_TRUE(myWindow->IsBorderDragging());
    Send(ui::event_mouse_move, c.toX, c.toY, 1);
    Send(ui::event_mouse_button_up, c.toX, c.toY);
    EXPECT_FALSE(myWindow->IsBorderDragging());
    EXPECT_FALSE(ui::IsMouseCaptured(myWindow));
    EXPECT_EQ(RectText(c.expected), RectText(myWindow->GetRect()));
    const CRect r = myWindow->GetRect();
    // The client area keeps its construction insets at whatever size the drag produced.
    EXPECT_EQ(RectText(CRect(r.x + 2, r.y + 22, r.w - 4, r.h - 24)),
              RectText(myWindow->GetClientArea()->GetRect()));
  }
}

TEST_F(CWindowTest, TheTitleBarMovesTheWindowWithItsParts) {
  Send(ui::event_mouse_button_down, 100, 15);
  Send(ui::event_mouse_move, 150, 65, 1);
  Send(ui::event_mouse_move, 2000, 65, 1);  // held on the desktop
  Send(ui::event_mouse_button_up, 2000, 65);
  // The press grabs the window 90 by 5 pixels from its corner, so the move to (150, 65) puts it at
  // (60, 60). At x 2000 it would start at 1910, but its right edge is held at the desktop's 800,
  // giving x 400. The title bar and close button move with it.
  EXPECT_EQ(RectText(CRect(400, 60, 400, 200)), RectText(myWindow->GetRect()));
  EXPECT_EQ(RectText(CRect(402, 62, 396, 20)), RectText(myWindow->GetTitleBar()->GetRect()));
  EXPECT_EQ(RectText(CRect(775, 62, 20, 20)), RectText(myWindow->GetCloseButton()->GetRect()));
}

TEST_F(CWindowTest, MaximiseAndRestoreLogTheSavedPlace) {
  CLogLines log;
  // A second desktop child, so the front-of-list check below has another widget to be ahead of.
  ui::CWidget* other = new ui::CWidget(ui::CDesktopWidget::GetSingletonPtr(), CRect(0, 0, 5, 5), false, "", "");
  (void)other;
  const CRect maximize = myWindow->GetMaximizeButton()->GetRect();
  Click(ui::CDesktopWidget::GetSingletonPtr(), maximize.x + 5, maximize.y + 5);
  EXPECT_TRUE(myWindow->IsMaximized());
  EXPECT_FALSE(myWindow->IsResizable());
  EXPECT_EQ(RectText(CRect(0, 0, 800, 600)), RectText(myWindow->GetRect()));
  // While maximised the window scales with the desktop, so resizing the desktop to 1000 by 700
  // resizes the window too.
  EXPECT_EQ(ui::RESIZE_SCALE, myWindow->GetResizeMode());
  EXPECT_EQ(myWindow, ui::CDesktopWidget::GetSingletonPtr()->GetChildren().front()) << "brought to the front";
  ui::CDesktopWidget::GetSingletonPtr()->Resize(1000, 700);
  EXPECT_EQ(RectText(CRect(0, 0, 1000, 700)), RectText(myWindow->GetRect()));
  myWindow->ToggleMaximize();
  // Restoring returns to the saved place, not to a rect scaled from the desktop change.
  EXPECT_EQ(RectText(CRect(10, 10, 400, 200)), RectText(myWindow->GetRect()));
  EXPECT_TRUE(myWindow->IsResizable());
  EXPECT_EQ(ui::RESIZE_STAY_INSIDE, myWindow->GetResizeMode());
  EXPECT_EQ(2, log.CountOf("10, 10"));
}

TEST_F(CWindowTest, AMaximisedWindowShowsNoResizeCursorsAndKeepsItsSize) {
  CCursorRecorder cursor;
  myWindow->ToggleMaximize();
  // x 1 lies inside the left 3-pixel edge of the maximised window, yet hovering there asks for no
  // cursor and the press starts no border drag.
  Send(ui::event_mouse_move, 1, 300, 0);
  Send(ui::event_mouse_button_down, 1, 300);
  Send(ui::event_mouse_move, 300, 300, 1);
  Send(ui::event_mouse_button_up, 300, 300);
  EXPECT_TRUE(cursor.shapes.empty());
  EXPECT_FALSE(myWindow->IsBorderDragging());
  EXPECT_EQ(RectText(CRect(0, 0, 800, 600)), RectText(myWindow->GetRect()));
}

TEST_F(CWindowTest, DoubleClickingTheTitleBarMaximisesWithoutDraggingAfterwards) {
  // The manual clock sets the time between presses; the window is rebuilt after the clock exists.
  CManualTime time;
  delete myWindow;
  myWindow = new ui::CWindowWidget(ui::CDesktopWidget::GetSingletonPtr(), CRect(10, 10, 400, 200), false, "w", "");
  Send(ui::event_mouse_button_down, 100, 15);
  Send(ui::event_mouse_button_up, 100, 15);
  // Presses 100 apart on the manual clock count as a double click, which maximises on the second
  // press.
  time->Advance(100);
  Send(ui::event_mouse_button_down, 100, 15);
  EXPECT_TRUE(myWindow->IsMaximized());
  // The button is still held, but this move must not drag the maximised window.
  Send(ui::event_mouse_move, 300, 300, 1);
  Send(ui::event_mouse_button_up, 300, 300);
  EXPECT_EQ(RectText(CRect(0, 0, 800, 600)), RectText(myWindow->GetRect()));
  // After 1000, the next press is not paired with the last one, so two more presses are needed to
  // restore.
  time->Advance(1000);
  Send(ui::event_mouse_button_down, 100, 15);
  Send(ui::event_mouse_button_up, 100, 15);
  time->Advance(100);
  Send(ui::event_mouse_button_down, 100, 15);
  // Restoring on this press must not start a drag from the offset grabbed at (100, 15), so the
  // move leaves the window at (10, 10).
  Send(ui::event_mouse_move, 300, 300, 1);
  Send(ui::event_mouse_button_up, 300, 300);
  EXPECT_FALSE(myWindow->IsMaximized());
  EXPECT_EQ(RectText(CRect(10, 10, 400, 200)), RectText(myWindow->GetRect()))
      << "restored in place, not dragged from a stale offset";
}

TEST_F(CWindowTest, TheCloseButtonOnlyRaisesTheRequest) {
  const CRect close = myWindow->GetCloseButton()->GetRect();
  EXPECT_FALSE(myWindow->IsCloseRequested());
  // The click only raises the request: the desktop keeps its one child.
  Click(ui::CDesktopWidget::GetSingletonPtr(), close.x + 5, close.y + 5);
  EXPECT_TRUE(myWindow->IsCloseRequested());
  EXPECT_EQ(1u, ui::CDesktopWidget::GetSingletonPtr()->GetChildren().size());
}

}  // namespace
}  // namespace testing
}  // namespace vorn
