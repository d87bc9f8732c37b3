// The "ui" task: hub events become UI events for the desktop, with the
// mouse state kept on the way; stopping the task stops the listening.

#include "uifixture.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/ui/ctaskui.h"
#include "vorn/ui/cuimousestate.h"

namespace vorn {
namespace testing {
namespace {

// Writes the event with its position and buttons.
class CMouseProbe : public ui::CWidget {
 public:
  // Passes the flag false, an empty name and an empty file name, so the probe loads no sprite.
  CMouseProbe(ui::CWidget* parent, const CRect& rect, CJournal* journal)
      : ui::CWidget(parent, rect, false, "", ""), myJournal(journal) {}
  void OnEvent(ui::CUiEvent* event) override {
    // Events that are not mouse events are dropped, so only mouse traffic reaches the journal.
    const ui::CUiMouseEvent* mouse = dynamic_cast<const ui::CUiMouseEvent*>(event);
    if (mouse == nullptr) return;
    // One entry per event, in the form "type x,y bN", with " no state" added when the event
    // carries no mouse state; the expected journals below never show that suffix.
    myJournal->push_back(std::string(EventName(mouse->GetType())) + " " +
                         std::to_string(mouse->GetPosition().x) + "," +
                         std::to_string(mouse->GetPosition().y) + " b" +
                         std::to_string(mouse->GetButtons()) +
                         (mouse->GetMouseState() ? "" : " no state"));
  }

 private:
  CJournal* myJournal;
};

TEST_F(CUiTest, HubEventsReachTheDesktopAsUiEvents) {
  ui::CTaskUi task;
  ASSERT_TRUE(task.Init());
  CEventManager* hub = CEventManager::GetSingletonPtr();
  // The probe is left for the desktop's tree to delete, and it covers every position the test
  // moves to.
  new CMouseProbe(Desktop(), CRect(0, 0, 100, 100), &myJournal);
  // The first move into the probe produces "over" before "move", as the first two expected entries
  // show.
  hub->OnMouseMove(10, 20);
  hub->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
  hub->OnMouseMove(11, 21);
  // The right press reports b4 even though the left button is still held, so an event's button
  // field carries only the button that changed, not the held set.
  hub->OnMouseButtonDown(MOUSE_BUTTON_RIGHT);
  hub->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
  hub->OnMouseButtonUp(MOUSE_BUTTON_RIGHT);
  // Each up entry also names the button released (b1, then b4) rather than the buttons still held.
  EXPECT_EQ((CJournal{"over 10,20 b0", "move 10,20 b0", "down 10,20 b1", "move 11,21 b1",
                      "down 11,21 b4", "up 11,21 b1", "up 11,21 b4"}),
            myJournal);
  ui::CUiMouseState* state = task.GetMouseState();
  EXPECT_EQ(0, state->GetButtons());
  EXPECT_EQ(CVector2<int>(11, 21), state->GetPosition());
  // The last move went from (10,20) to (11,21), and the movement is expected as (-1,-1), so the
  // state stores previous minus new position.
  EXPECT_EQ(CVector2<int>(-1, -1), state->GetMovement());
  task.Exit();
}

TEST_F(CUiTest, TheDesktopFollowsTheWindowSize) {
  CEventManager* hub = CEventManager::GetSingletonPtr();
  // The size is set before Init, and the desktop created by Init must still match it.
  hub->OnResize(640, 480);
  ui::CTaskUi task;
  ASSERT_TRUE(task.Init());
  ui::CDesktopWidget* desktop = ui::CDesktopWidget::GetSingletonPtr();
  EXPECT_EQ(RectText(CRect(0, 0, 640, 480)), RectText(desktop->GetRect()));
  ui::CWidget* child = new ui::CWidget(desktop, CRect(64, 48, 64, 48), false, "", "");
  hub->OnResize(1024, 768);
  EXPECT_EQ(RectText(CRect(0, 0, 1024, 768)), RectText(desktop->GetRect()));
  // Children scale with the desktop and the result is truncated: 64*1024/640 = 102.4 gives 102,
  // and 48*768/480 = 76.8 gives 76.
  EXPECT_EQ(RectText(CRect(102, 76, 102, 76)), RectText(child->GetRect())) << "scaled with it";
  task.Exit();
  // Restores the 800x600 size so the hub's window size does not carry into later tests.
  hub->OnResize(800, 600);
}

TEST_F(CUiTest, ARestartedTaskHearsEachEventOnce) {
  CEventManager* hub = CEventManager::GetSingletonPtr();
  ui::CTaskUi task;
  // Two rounds on the same task object; if a second Init listened a second time, every entry would
  // appear twice.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    ASSERT_TRUE(task.Init());
    myJournal.clear();
    new CMouseProbe(Desktop(), CRect(0, 0, 100, 100), &myJournal);
    hub->OnMouseMove(5, 5);
    hub->OnMouseButtonDown(MOUSE_BUTTON_LEFT);
    hub->OnMouseButtonUp(MOUSE_BUTTON_LEFT);
    EXPECT_EQ((CJournal{"over 5,5 b0", "move 5,5 b0", "down 5,5 b1", "up 5,5 b1"}), myJournal);
    task.Exit();
    // Exit takes down the desktop's tree, and the hovered pointer into it must be cleared with it.
    EXPECT_EQ(nullptr, ui::GetHoveredWidget()) << "the tree went with the desktop";
  }
  myJournal.clear();
  // The probe goes onto the desktop again after the last Exit, and the move must not reach it.
  new CMouseProbe(Desktop(), CRect(0, 0, 100, 100), &myJournal);
  hub->OnMouseMove(6, 6);
  EXPECT_TRUE(myJournal.empty()) << "a stopped task hears nothing";
}

// Runs without the fixture and checks only that the factory knows the type name.
TEST(UiTaskType, IsRegisteredAsUi) { EXPECT_TRUE(CTaskFactory::GetSingletonPtr()->HasTaskType("ui")); }

}  // namespace
}  // namespace testing
}  // namespace vorn
