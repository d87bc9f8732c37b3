// Buttons: clicks, double clicks on the system timer, drags through the
// mouse capture, and buttons deleted by their own handlers.

#include <memory>

#include "support/manualtimesource.h"
#include "uifixture.h"
#include "vorn/ui/cbuttonwidget.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/ui/cwindowwidget.h"

namespace vorn {
namespace testing {
namespace {

// Counts a button's signals.
class CButtonProbe {
 public:
  // Each signal is connected to a member slot bound to this probe, so the probe must not be
  // destroyed while the button can still fire.
  explicit CButtonProbe(ui::CButtonWidget* button) : clicks(0), doubleClicks(0) {
    button->myClickedSignal.Connect(new CSlot(this, &CButtonProbe::OnClick));
    button->myDoubleClickedSignal.Connect(new CSlot(this, &CButtonProbe::OnDoubleClick));
    button->myDraggedSignal.Connect(new CSlot(this, &CButtonProbe::OnDrag));
  }
  void OnClick() { ++clicks; }
  void OnDoubleClick() { ++doubleClicks; }
  // Each drag is kept in order as its (dx, dy) pair, so a test can check both the count and each
  // offset.
  void OnDrag(int dx, int dy) { drags.push_back(CVector2<int>(dx, dy)); }
  CSlotList& GetSlotList() { return mySlots; }

  int clicks;
  int doubleClicks;
  std::vector<CVector2<int>> drags;

 private:
  CSlotList mySlots;
};

class CButtonTest : public CUiTest {
 protected:
  void SetUp() override {
    CUiTest::SetUp();
    // The button covers x 100 to 140 and y 50 to 70, so (110, 55) and (105, 52) fall inside it and
    // (300, 300) falls outside.
    myButton = new ui::CButtonWidget(Desktop(), CRect(100, 50, 40, 20), false, "", "");
    myProbe.reset(new CButtonProbe(myButton));
  }
  void TearDown() override {
    // The probe is dropped before the base fixture's TearDown runs.
    myProbe.reset();
    CUiTest::TearDown();
  }
  ui::CDesktopWidget* D() { return ui::CDesktopWidget::GetSingletonPtr(); }

  CManualTime myTime;
  ui::CButtonWidget* myButton;
  std::unique_ptr<CButtonProbe> myProbe;
};

TEST_F(CButtonTest, PressAndReleaseClickOnceAMouseOutInBetweenCancels) {
  // A press and release inside the button is one click. A press that leaves the button before its
  // release gives none.
  Click(D(), 110, 55);
  EXPECT_EQ(1, myProbe->clicks);
  Press(D(), 110, 55);
  Move(D(), 300, 300);  // out
  Release(D(), 300, 300);
  EXPECT_EQ(1, myProbe->clicks);
  // Once only MOUSE_BUTTON_RIGHT clicks, a button-1 click is ignored and a button-4 click counts,
  // so these helpers use 4 for the right button.
  myButton->SetClickButtons(MOUSE_BUTTON_RIGHT);
  Click(D(), 110, 55, 1);
  EXPECT_EQ(1, myProbe->clicks);
  Click(D(), 110, 55, 4);
  EXPECT_EQ(2, myProbe->clicks);
}

// The gap is measured from one press to the next and must be under 300 ticks: 299 counts and 300
// does not. With gaps of 400 then 100, the late second press does not open a new window for the
// third. With gaps of 100 then 100, the pair at 0 and 100 is one double click and the press at 200
// only starts a new first click.
TEST_F(CButtonTest, DoubleClicksNeedTwoPressesWithin300Ms) {
  const struct {
    const char* what;
    // Each entry is a mouse button code and the number of ticks to advance after that press's
    // release.
    std::vector<std::pair<int, types::ticks>> presses;  // button, then wait after it
    int doubleClicks;
  } cases[] = {
      {"200 ms apart", {{1, 200}, {1, 0}}, 1},
      {"400 ms apart", {{1, 400}, {1, 0}}, 0},
      {"299 ms is in time", {{1, 299}, {1, 0}}, 1},
      {"300 ms is too late", {{1, 300}, {1, 0}}, 0},
      {"a slow second press only clears the first click", {{1, 400}, {1, 100}, {1, 0}}, 0},
      {"a third press after a pair starts a new first click", {{1, 100}, {1, 100}, {1, 0}}, 1},
      {"a right press in between clears the first click", {{1, 50}, {4, 50}, {1, 0}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A button with no parent at (0, 0), 10 x 10. Presses at (5, 5) go straight to it without any
    // desktop routing.
    ui::CButtonWidget button(nullptr, CRect(0, 0, 10, 10), false, "", "");
    CButtonProbe probe(&button);
    for (const auto& p : c.presses) {
      Press(&button, 5, 5, p.first);
      Release(&button, 5, 5, p.first);
      myTime->Advance(p.second);
    }
    EXPECT_EQ(c.doubleClicks, probe.doubleClicks);
  }
}

// The drag offset is the button's origin minus the press point: 100 - 105 = -5 and 50 - 52 = -2.
// Each drag reports the pointer minus the press point. The move to (120, 60) gives 15, 8 and
// arrives twice, once through the capture and once through routing. The move to (500, 400) gives
// 395, 348. After the release the capture is gone and a further move adds nothing.
TEST_F(CButtonTest, DragsReportTheOffsetToFollowThePointer) {
  Press(D(), 105, 52);
  EXPECT_TRUE(myButton->IsDragging());
  EXPECT_EQ(CVector2<int>(-5, -2), myButton->GetDragOffset());
  EXPECT_TRUE(ui::IsMouseCaptured(myButton));
  Move(D(), 120, 60);
  Move(D(), 500, 400);  // outside: the capture still delivers it
  ASSERT_EQ(3u, myProbe->drags.size()) << "the first move also reaches it by routing";
  EXPECT_EQ(CVector2<int>(15, 8), myProbe->drags[0]);
  EXPECT_EQ(CVector2<int>(15, 8), myProbe->drags[1]);
  EXPECT_EQ(CVector2<int>(395, 348), myProbe->drags[2]);
  Release(D(), 500, 400);
  EXPECT_FALSE(myButton->IsDragging());
  EXPECT_FALSE(ui::IsMouseCaptured(myButton));
  Move(D(), 510, 400);
  EXPECT_EQ(3u, myProbe->drags.size());
}

// A press 100 ticks after a click completes a double click. That press neither starts a drag nor
// captures the mouse, so the following move reports nothing.
TEST_F(CButtonTest, ThePressCompletingADoubleClickStartsNoDrag) {
  Click(D(), 105, 52);
  myTime->Advance(100);
  Press(D(), 105, 52);
  EXPECT_EQ(1, myProbe->doubleClicks);
  EXPECT_FALSE(myButton->IsDragging());
  EXPECT_FALSE(ui::IsMouseCaptured(myButton));
  Move(D(), 120, 60);
  EXPECT_TRUE(myProbe->drags.empty());
}

// With both features off, the second press is a plain press: no double click, no capture and no
// drag.
TEST_F(CButtonTest, DisabledDragsAndDoubleClicks) {
  myButton->SetDragEnabled(false);
  myButton->SetDoubleClickEnabled(false);
  Click(D(), 105, 52);
  Press(D(), 105, 52);
  Move(D(), 120, 60);
  EXPECT_EQ(0, myProbe->doubleClicks);
  EXPECT_TRUE(myProbe->drags.empty());
  EXPECT_FALSE(ui::IsMouseCaptured(myButton));
}

// Deletes what it is told to when the button's signal fires.
class CDeleter {
 public:
  // Holds a raw pointer to the widget it deletes.
  explicit CDeleter(ui::CWidget* victim) : myVictim(victim) {}
  // Clearing the pointer after the delete makes a second call delete a null pointer, which does
  // nothing. The "two slots" case relies on this.
  void Delete() {
    delete myVictim;
    myVictim = nullptr;
  }
  // Adapts the drag signal's (dx, dy) form to Delete; the offsets are not used.
  void DeleteOnDrag(int, int) { Delete(); }
  CSlotList& GetSlotList() { return mySlots; }

 private:
  ui::CWidget* myVictim;
  CSlotList mySlots;
};

// In each case a handler on the window's own close button or title bar deletes the whole window.
// Afterwards the desktop must have no children, the hover must not point at a deleted widget, and
// further moves and clicks must still work.
TEST_F(CUiTest, AButtonMayDeleteItsWindowFromItsOwnHandlers) {
  CManualTime time;
  ui::CDesktopWidget* desktop = Desktop();
  const struct {
    const char* what;
    int signal;  // 0 click, 1 double click, 2 drag, 3 two slots on the click
  } cases[] = {{"click", 0}, {"double click", 1}, {"drag", 2}, {"two slots", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::CWindowWidget* window = new ui::CWindowWidget(desktop, CRect(10, 10, 400, 200), false, "", "");
    ui::CButtonWidget* close = window->GetCloseButton();
    ui::CButtonWidget* title = window->GetTitleBar();
    CDeleter deleter(window);
    // The probe's slots are connected before the deleter's, so the firing signal has other slots
    // besides the one that deletes the window.
    CButtonProbe probe(close);
    switch (c.signal) {
      case 0:
        close->myClickedSignal.Connect(new CSlot(&deleter, &CDeleter::Delete));
        break;
      case 1:
        title->myDoubleClickedSignal.Connect(new CSlot(&deleter, &CDeleter::Delete));
        break;
      case 2:
        title->myDraggedSignal.Connect(new CSlot(&deleter, &CDeleter::DeleteOnDrag));
        break;
      default:
        close->myClickedSignal.Connect(new CSlot(&deleter, &CDeleter::Delete));
        close->myClickedSignal.Connect(new CSlot(&deleter, &CDeleter::Delete));
        break;
    }
    // The close button's rect is read before the click, because the click may delete the button.
    const CRect closeRect = close->GetRect();
    if (c.signal == 0 || c.signal == 3) {
      Click(desktop, closeRect.x + 5, closeRect.y + 5);
    } else if (c.signal == 1) {
      // The test takes (100, 15) to lie on the title bar. The press 50 ticks after the click
      // completes the double click.
      Click(desktop, 100, 15);
      time->Advance(50);
      Press(desktop, 100, 15);
    } else {
      Press(desktop, 100, 15);
      Move(desktop, 120, 30);
    }
    EXPECT_TRUE(desktop->GetChildren().empty());
    EXPECT_TRUE(ui::GetHoveredWidget() == nullptr || ui::GetHoveredWidget() == desktop);
    // The desktop goes on working afterwards.
    Move(desktop, 5, 5);
    Click(desktop, 15, 15);
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
