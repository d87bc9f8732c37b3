// Mouse events go to the deepest widget under the pointer that does not
// ignore their type, front children first, with mouse-out and mouse-over
// as the target changes; focus follows left presses on the desktop.

#include <map>
#include <memory>

#include "uifixture.h"

namespace vorn {
namespace testing {
namespace {

// A name that is looked up in myWidgets, and the event type that widget is set to ignore.
struct CIgnore {
  const char* widget;
  int type;
};

struct CMouseInput {
  int type, x, y, buttons;
};

// The expected journal lists "name:event" entries in the order the probes record them.
struct CRoutingCase {
  const char* what;
  std::vector<CIgnore> ignores;
  std::vector<CMouseInput> inputs;
  CJournal expected;
};

// R (0, 0, 100, 100) holds A (10, 10, 50, 50) and, in front of it and
// overlapping it, B (40, 40, 50, 50); A holds G (20, 20, 10, 10).
class CRoutingTest : public CUiTest {
 protected:
  // Rebuilt for every case. B is added after A, so B is in front of A. The rects are in root
  // coordinates: G covers 20 to 30, inside A's 10 to 60.
  void Build() {
    myRoot.reset(new CProbeWidget(nullptr, CRect(0, 0, 100, 100), "R", &myJournal));
    myWidgets["R"] = myRoot.get();
    myWidgets["A"] = new CProbeWidget(myRoot.get(), CRect(10, 10, 50, 50), "A", &myJournal);
    myWidgets["B"] = new CProbeWidget(myRoot.get(), CRect(40, 40, 50, 50), "B", &myJournal);
    myWidgets["G"] = new CProbeWidget(myWidgets["A"], CRect(20, 20, 10, 10), "G", &myJournal);
  }

  // Resetting myRoot deletes the whole tree, which each case then uses to check that the hovered
  // widget is cleared.
  std::unique_ptr<CProbeWidget> myRoot;
  std::map<std::string, ui::CWidget*> myWidgets;
};

const int M = ui::event_mouse_move, D = ui::event_mouse_button_down, U = ui::event_mouse_button_up;

// The point (45, 45) lies in both A (10 to 60) and B (40 to 90). The point (25, 25) lies in G. For
// the edges: x 59 is inside A, while x 60 at y 20 misses both A and B, so it falls to R.
TEST_F(CRoutingTest, TargetAndEventSequenceTable) {
  const CRoutingCase cases[] = {
      {"the front child takes the overlap", {}, {{D, 45, 45, 1}}, {"B:over", "B:down"}},
      {"a child that ignores the type lets it fall to the next child",
       {{"B", D}},
       {{D, 45, 45, 1}},
       {"A:over", "A:down"}},
      {"then to the parent", {{"B", D}, {"A", D}}, {{D, 45, 45, 1}}, {"R:over", "R:down"}},
      {"a parent that ignores it too leaves it unhandled",
       {{"B", D}, {"A", D}, {"R", D}},
       {{D, 45, 45, 1}},
       {}},
      {"an ignoring child still passes it to its own children",
       {{"A", D}},
       {{D, 25, 25, 1}},
       {"G:over", "G:down"}},
      {"the deepest widget takes it", {}, {{U, 25, 25, 1}}, {"G:over", "G:up"}},
      {"from A to B: out, over, then the move; moving within B: moves only",
       {},
       {{M, 15, 15, 0}, {M, 85, 85, 0}, {M, 86, 86, 0}},
       {"A:over", "A:move", "A:out", "B:over", "B:move", "B:move"}},
      {"a widget ignoring out and over gets neither",
       {{"G", ui::event_mouse_out}, {"G", ui::event_mouse_over}},
       {{M, 25, 25, 0}, {M, 15, 15, 0}},
       {"G:move", "A:over", "A:move"}},
      {"outside the root nothing happens", {}, {{M, 150, 150, 0}, {M, -1, 5, 0}}, {}},
      {"edges are half-open",
       {},
       {{D, 10, 10, 1}, {D, 59, 20, 0}, {D, 60, 20, 0}},
       {"A:over", "A:down", "A:down", "A:out", "R:over", "R:down"}},
      {"a press and a release in one place: one over",
       {},
       {{D, 15, 15, 1}, {U, 15, 15, 1}},
       {"A:over", "A:down", "A:up"}},
  };
  for (const CRoutingCase& c : cases) {
    SCOPED_TRACE(c.what);
    myJournal.clear();
    myWidgets.clear();
    Build();
    // The hover is reset so that a widget left hovered by the previous case produces no mouse-out
    // here.
    ui::SetHoveredWidget(nullptr);
    for (const CIgnore& ignore : c.ignores) myWidgets[ignore.widget]->SetEventIgnored(ignore.type, true);
    for (const CMouseInput& in : c.inputs) SendMouse(myRoot.get(), in.type, in.x, in.y, in.buttons);
    EXPECT_EQ(c.expected, myJournal);
    myRoot.reset();
    EXPECT_EQ(nullptr, ui::GetHoveredWidget());
  }
}

// After BringToFront, A is ahead of B, so A takes the press in the overlap.
TEST_F(CRoutingTest, BringToFrontChangesWhoTakesTheOverlap) {
  Build();
  myWidgets["A"]->BringToFront();
  Press(myRoot.get(), 45, 45);
  EXPECT_EQ((CJournal{"A:over", "A:down"}), myJournal);
}

// Entering a widget at its top-left corner counts, so (10, 10) already reaches 1. Once 2 ignores
// moves, outs and overs, the move to (20, 20) stops at 1, yet the press there still reaches 2 with
// no over. That press makes 2 the hovered widget, so after un-ignoring, the next move gives only
// "2:move".
TEST_F(CRoutingTest, SelfTestTreeWithIgnoredMoves) {
  // The tree of the built-in routing group: child 1 (10, 10, 80, 80) and
  // grandchild 2 (20, 20, 10, 10).
  CProbeWidget root(nullptr, CRect(0, 0, 100, 100), "root", &myJournal);
  CProbeWidget* child = new CProbeWidget(&root, CRect(10, 10, 80, 80), "1", &myJournal);
  CProbeWidget* grandchild = new CProbeWidget(child, CRect(20, 20, 10, 10), "2", &myJournal);
  Move(&root, 5, 5);
  Move(&root, 10, 10);
  Move(&root, 20, 20);
  Move(&root, 5, 5);
  EXPECT_EQ((CJournal{"root:over", "root:move", "root:out", "1:over", "1:move", "1:out", "2:over",
                      "2:move", "2:out", "root:over", "root:move"}),
            myJournal);
  myJournal.clear();
  for (int type : {M, int(ui::event_mouse_out), int(ui::event_mouse_over)}) {
    grandchild->SetEventIgnored(type, true);
  }
  Move(&root, 20, 20);
  SendMouse(&root, D, 20, 20, 0);
  EXPECT_EQ((CJournal{"root:out", "1:over", "1:move", "1:out", "2:down"}), myJournal)
      << "2 takes the press but not the mouse-over";
  myJournal.clear();
  for (int type : {M, int(ui::event_mouse_out), int(ui::event_mouse_over)}) {
    grandchild->SetEventIgnored(type, false);
  }
  Move(&root, 20, 20);
  EXPECT_EQ((CJournal{"2:move"}), myJournal) << "2 was already the hovered widget";
}

// A new widget ignores focus and blur by default but not button up. Setting the same type twice
// stores it once, so a single clear removes it.
TEST_F(CUiTest, IgnoredTypesAreASetOfTypes) {
  ui::CWidget widget;
  EXPECT_TRUE(widget.IsEventIgnored(ui::event_focus));
  EXPECT_TRUE(widget.IsEventIgnored(ui::event_blur));
  EXPECT_FALSE(widget.IsEventIgnored(ui::event_mouse_button_up));
  widget.SetEventIgnored(ui::event_focus, true);
  widget.SetEventIgnored(ui::event_focus, true);
  widget.SetEventIgnored(ui::event_focus, false);
  EXPECT_FALSE(widget.IsEventIgnored(ui::event_focus)) << "added once, so one removal clears it";
  widget.SetEventIgnored(ui::event_mouse_button_up, false);
  EXPECT_FALSE(widget.IsEventIgnored(ui::event_mouse_button_up));
  EXPECT_TRUE(widget.IsEventIgnored(ui::event_blur));
}

// --- focus ----------------------------------------------------------------------

TEST_F(CUiTest, LeftPressesMoveTheFocusWithBlurAndFocusEvents) {
  // A covers x 0 to 100, B 200 to 300 and plain 400 to 500, with every press at y 50. In each step
  // the routing events come first, then the old widget's blur, then the new widget's focus. A
  // press on a widget that cannot take focus clears the focus. At x 700 only the desktop is hit,
  // so the only event is plain's mouse-out.
  ui::CDesktopWidget* desktop = Desktop();
  CProbeWidget* a = (new CProbeWidget(desktop, CRect(0, 0, 100, 100), "A", &myJournal))->Focusable();
  CProbeWidget* b = (new CProbeWidget(desktop, CRect(200, 0, 100, 100), "B", &myJournal))->Focusable();
  new CProbeWidget(desktop, CRect(400, 0, 100, 100), "plain", &myJournal);

  struct CStep {
    int x, button;
    ui::CWidget* focused;
    CJournal events;
  } const steps[] = {
      {10, 1, a, {"A:over", "A:down", "A:focus"}},
      {20, 1, a, {"A:down"}},                               // clicking it again changes nothing
      {210, 1, b, {"A:out", "B:over", "B:down", "A:blur", "B:focus"}},
      {10, 4, b, {"B:out", "A:over", "A:down"}},            // a right press never moves it
      {410, 1, nullptr, {"A:out", "plain:over", "plain:down", "B:blur"}},  // nobody takes it
      {700, 1, nullptr, {"plain:out"}},                     // empty desktop, nothing focused
  };
  for (const CStep& s : steps) {
    SCOPED_TRACE(s.x);
    myJournal.clear();
    Press(desktop, s.x, 50, s.button);
    EXPECT_EQ(s.events, myJournal);
    EXPECT_EQ(s.focused, ui::GetFocusedWidget());
    // The keyboard focus matches the focused widget in every step, including when there is none.
    EXPECT_TRUE(ui::HasKeyboardFocus(s.focused));
  }
}

// A press on deep (20 to 30) focuses it directly. A press at (15, 15) hits plain, which cannot
// take focus, so its parent P takes it. Deleting P clears the focus.
TEST_F(CUiTest, FocusSearchTriesFrontChildrenAndTheirSubtreesFirst) {
  ui::CDesktopWidget* desktop = Desktop();
  CProbeWidget* parent = new CProbeWidget(desktop, CRect(0, 0, 100, 100), "P", nullptr);
  parent->Focusable();
  CProbeWidget* plain = new CProbeWidget(parent, CRect(10, 10, 50, 50), "plain", nullptr);
  CProbeWidget* deep = (new CProbeWidget(plain, CRect(20, 20, 10, 10), "deep", nullptr))->Focusable();
  Press(desktop, 25, 25);
  EXPECT_EQ(deep, ui::GetFocusedWidget()) << "through a child that does not take focus";
  Press(desktop, 15, 15);
  EXPECT_EQ(parent, ui::GetFocusedWidget()) << "then the parent itself";
  delete parent;
  EXPECT_EQ(nullptr, ui::GetFocusedWidget());
  EXPECT_TRUE(ui::HasKeyboardFocus(nullptr));
}

// Without a keyboard focus, a key event reaches nobody, even the widget under nothing. After
// SetKeyboardFocus, both the key down and the key up reach A.
TEST_F(CUiTest, KeyEventsGoToTheKeyboardFocusOnly) {
  ui::CDesktopWidget* desktop = Desktop();
  CProbeWidget* a = new CProbeWidget(desktop, CRect(0, 0, 100, 100), "A", &myJournal);
  new CProbeWidget(desktop, CRect(200, 0, 100, 100), "B", &myJournal);
  SendKey(desktop, 'x', 'x');
  EXPECT_TRUE(myJournal.empty());
  ui::SetKeyboardFocus(a);
  SendKey(desktop, 'x', 'x');
  SendKey(desktop, 'x', 'x', ui::event_key_up);
  EXPECT_EQ((CJournal{"A:key", "A:keyup"}), myJournal);
}

// --- mouse capture --------------------------------------------------------------

// Captures the mouse and, on its first event, deletes a victim and
// releases itself.
class CGreedyWidget : public CProbeWidget {
 public:
  CGreedyWidget(ui::CWidget* parent, const CRect& rect, const std::string& name, CJournal* journal)
      : CProbeWidget(parent, rect, name, journal), myVictim(nullptr) {}
  // On its first event while it holds a capture, the widget releases the capture and deletes its
  // victim. Every later event is only recorded.
  void OnEvent(ui::CUiEvent* event) override {
    CProbeWidget::OnEvent(event);
    if (!ui::IsMouseCaptured(this)) return;
    ui::RemoveMouseCapture(this);
    delete myVictim;
    myVictim = nullptr;
  }
  ui::CWidget* myVictim;
};

// B is added twice but is heard once, in the order of its first addition, so the captures give B
// then A. Normal routing then sends the move to B again, under the pointer, with an over. Deleting
// A drops its capture, and removing B twice is harmless.
TEST_F(CUiTest, CapturesGetMouseEventsFirstInTheOrderAdded) {
  ui::CDesktopWidget* desktop = Desktop();
  CProbeWidget* a = new CProbeWidget(desktop, CRect(0, 0, 10, 10), "A", &myJournal);
  CProbeWidget* b = new CProbeWidget(desktop, CRect(20, 0, 10, 10), "B", &myJournal);
  ui::AddMouseCapture(b);
  ui::AddMouseCapture(a);
  ui::AddMouseCapture(b);
  Move(desktop, 25, 5);
  EXPECT_EQ((CJournal{"B:move", "A:move", "B:over", "B:move"}), myJournal)
      << "a capture under the pointer hears a move twice";
  myJournal.clear();
  SendKey(desktop, 1, 'a');
  EXPECT_TRUE(myJournal.empty()) << "keys are not captured";
  delete a;
  EXPECT_FALSE(ui::IsMouseCaptured(a));
  ui::RemoveMouseCapture(b);
  ui::RemoveMouseCapture(b);
  EXPECT_FALSE(ui::IsMouseCaptured(b));
}

// The point (100, 100) is outside all three widgets, so only the captures hear the move. Greedy
// deletes the victim while the capture list is being walked. The victim is never called, and last
// still gets the move. The desktop is left with two children, and last's capture is removed by
// hand.
TEST_F(CUiTest, ACaptureMayReleaseItselfAndDeleteTheNextOne) {
  ui::CDesktopWidget* desktop = Desktop();
  CGreedyWidget* greedy = new CGreedyWidget(desktop, CRect(0, 0, 10, 10), "greedy", &myJournal);
  CProbeWidget* victim = new CProbeWidget(desktop, CRect(20, 0, 10, 10), "victim", &myJournal);
  CProbeWidget* last = new CProbeWidget(desktop, CRect(40, 0, 10, 10), "last", &myJournal);
  greedy->myVictim = victim;
  ui::AddMouseCapture(greedy);
  ui::AddMouseCapture(victim);
  ui::AddMouseCapture(last);
  Move(desktop, 100, 100);
  EXPECT_EQ((CJournal{"greedy:move", "last:move"}), myJournal);
  EXPECT_FALSE(ui::IsMouseCaptured(greedy));
  EXPECT_EQ(2u, desktop->GetChildren().size());
  ui::RemoveMouseCapture(last);
}

}  // namespace
}  // namespace testing
}  // namespace vorn
