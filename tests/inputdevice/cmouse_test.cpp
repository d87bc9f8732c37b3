/*
 * Tests how the mouse device routes moves and button presses from the event hub to plain and area
 * listeners, how it stores the pointer position, how its point-in-rectangle test behaves, and
 * where its cursor requests go. CListener writes each call it gets into the shared theCalls list
 * and can run an action after a call, so a test can remove or delete listeners in the middle of a
 * dispatch. Each check then compares theCalls with the exact sequence expected. Send turns a short
 * text event into a hub call, the same entry the SDL event task uses. All fixture tests share the
 * singleton device, so its position, hovered and pressed state carry over from one test to the
 * next.
 */
#include "vorn/inputdevice/cmouse.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vorn {
namespace {

// Every listener and cursor call lands here in the order made; tests compare the whole list, so an
// extra or a missing call fails as surely as a wrong one.
std::vector<std::string> theCalls;

// Notes every call as "name what ..."; can run an action after any call.
class CListener : public IMouseListener {
 public:
  // Z defaults to 0; the routing table gives differing Z values only to show that the device never
  // asks for them.
  CListener(const std::string& name, const CRect& rect, bool exclusive, int z = 0)
      : myRect(rect), myName(name), myExclusive(exclusive), myZ(z) {}

  void OnMouseMove(int x, int y) override { Note("move " + Pos(x, y)); }
  void OnMouseLeave(int x, int y) override { Note("leave " + Pos(x, y)); }
  void OnMouseButtonDown(int button) override { Note("down " + std::to_string(button)); }
  void OnMouseButtonUp(int button) override { Note("up " + std::to_string(button)); }
  bool IsExclusive() override { return myExclusive; }
  CRect GetRect() override { return myRect; }
  int GetZ() override {
    // Logged so that any use of Z shows up; no expected list holds an "asked for Z" line.
    theCalls.push_back(myName + " asked for Z");
    return myZ;
  }

  // Public so a "rect" step can move the rectangle between events without the device being told.
  CRect myRect;
  // Runs after the call it names ("move", "leave", "down", "up").
  std::map<std::string, std::function<void()>> myActions;

 private:
  static std::string Pos(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  void Note(const std::string& what) {
    theCalls.push_back(myName + " " + what);
    // The action key is the note's first word, so "move 5,5" runs the "move" action; the line is
    // logged before the action runs.
    const std::string kind = what.substr(0, what.find(' '));
    // Checking count first keeps operator[] from inserting an empty std::function, which would
    // throw bad_function_call when called.
    if (myActions.count(kind)) myActions[kind]();
  }

  std::string myName;
  bool myExclusive;
  int myZ;
};

// One listener of a routing case; area chooses AddMouseAreaListener over AddMouseListener, and
// plain listeners get an empty rectangle because they hear every event.
struct ListenerSpec {
  const char* name;
  bool area;  // false: a plain listener
  CRect rect;
  bool exclusive;
  int z;
};

// One table row; what labels the trace, and calls is the exact theCalls expected after the events,
// an empty list meaning no listener was called.
struct RoutingCase {
  const char* what;
  std::vector<ListenerSpec> listeners;  // added in this order
  // "move x y", "down bit", "up bit", or "rect name x y w h" (moves a
  // listener's rectangle without a move event)
  std::vector<std::string> events;
  std::vector<std::string> calls;
};

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The singleton is used, not a fresh device, because Send reaches the device only through the
    // hub.
    mouse = CMouse::GetSingletonPtr();
    theCalls.clear();
  }
  void TearDown() override { theCalls.clear(); }

  // Drives the mouse the way the SDL event task does: through the hub.
  static void Send(const std::string& event) {
    // The first word picks the kind, then one or two ints follow; a number that fails to parse
    // stays 0.
    std::istringstream in(event);
    std::string kind;
    in >> kind;
    CEventManager* hub = CEventManager::GetSingletonPtr();
    int a = 0;
    int b = 0;
    if (kind == "move") {
      in >> a >> b;
      hub->OnMouseMove(a, b);
    } else if (kind == "down") {
      in >> a;
      hub->OnMouseButtonDown(a);
    } else if (kind == "up") {
      in >> a;
      hub->OnMouseButtonUp(a);
    } else {
      // FAIL returns from Send alone, but the test is still marked failed.
      FAIL() << "unknown event " << event;
    }
  }

  CMouse* mouse;
};

TEST_F(MouseTest, EventsAreRoutedByAreaExclusivityAndOrderAdded) {
  const CRect a(0, 0, 10, 10);
  const CRect b(5, 5, 10, 10);  // overlaps a in 5..9
  // Worked example for the first row: CRect(10, 10, 5, 5) holds x and y from 10 to 14, so 10,10
  // and 14,14 are moves, 15,12 is a leave, and 12,15 and 9,12 find nothing hovered and call no
  // one. In the release-outside row A stays pressed after the pointer moves to B, so the up goes
  // to P, then to B under the pointer, then to A.
  const std::vector<RoutingCase> cases = {
      {"the right and bottom edges are outside, the top-left corner inside",
       {{"A", true, CRect(10, 10, 5, 5), true, 0}},
       {"move 10 10", "move 14 14", "move 15 12", "move 12 15", "move 9 12"},
       {"A move 10,10", "A move 14,14", "A leave 15,12"}},
      {"a rectangle without width or height holds no point",
       {{"W", true, CRect(0, 0, 0, 10), false, 0}, {"H", true, CRect(0, 0, 10, 0), false, 0}},
       {"move 0 0", "down 1", "up 1"},
       {}},
      {"plain listeners hear everything, before the area listeners",
       {{"A", true, a, true, 0}, {"P", false, CRect(), false, 0}},
       {"move 50 50", "down 1", "up 1", "move 1 1", "down 4"},
       {"P move 50,50", "P down 1", "P up 1", "P move 1,1", "A move 1,1", "P down 4",
        "A down 4"}},
      {"of two overlapping exclusive listeners the one added first takes the overlap",
       {{"A", true, a, true, 0}, {"B", true, b, true, 0}},
       {"move 7 7", "down 1", "up 1", "move 12 12", "down 2", "up 2"},
       {"A move 7,7", "A down 1", "A up 1", "B move 12,12", "A leave 12,12", "B down 2",
        "B up 2"}},
      {"a non-exclusive listener added before an exclusive one hears the event too",
       {{"N", true, a, false, 0}, {"A", true, b, true, 0}},
       {"move 7 7", "down 1", "up 1"},
       {"N move 7,7", "A move 7,7", "N down 1", "A down 1", "N up 1", "A up 1"}},
      {"an exclusive listener hides those added after it",
       {{"A", true, a, true, 0}, {"N", true, b, false, 0}},
       {"move 7 7", "down 1", "up 1", "move 12 12"},
       {"A move 7,7", "A down 1", "A up 1", "N move 12,12", "A leave 12,12"}},
      {"Z plays no part: the order added decides and Z is never asked",
       {{"Low", true, a, true, 1}, {"High", true, a, true, 100}},
       {"move 3 3", "down 1", "up 1"},
       {"Low move 3,3", "Low down 1", "Low up 1"}},
      {"moving from A to B and on to empty space: enter by move, then leave",
       {{"A", true, CRect(0, 0, 10, 10), true, 0}, {"B", true, CRect(10, 0, 10, 10), true, 0}},
       {"move 5 5", "move 6 5", "move 15 5", "move 30 30", "move 40 40"},
       {"A move 5,5", "A move 6,5", "B move 15,5", "A leave 15,5", "B leave 30,30"}},
      {"non-exclusive listeners are never left",
       {{"N", true, a, false, 0}},
       {"move 5 5", "move 50 50"},
       {"N move 5,5"}},
      {"press on A, release outside: A's release comes after those under the pointer",
       {{"A", true, a, true, 0}, {"B", true, CRect(20, 0, 10, 10), true, 0},
        {"P", false, CRect(), false, 0}},
       {"move 5 5", "down 1", "move 25 5", "up 1", "down 1", "up 1"},
       {"P move 5,5", "A move 5,5", "P down 1", "A down 1", "P move 25,5", "B move 25,5",
        "A leave 25,5", "P up 1", "B up 1", "A up 1", "P down 1", "B down 1", "P up 1",
        "B up 1"}},
      {"press and release on A keep A as pressed: a release elsewhere reaches it once more",
       {{"A", true, a, true, 0}},
       {"move 5 5", "down 1", "up 1", "move 50 50", "down 1", "up 1", "down 1", "up 1"},
       {"A move 5,5", "A down 1", "A up 1", "A leave 50,50", "A up 1"}},
      {"a press on a non-exclusive listener is not remembered",
       {{"N", true, a, false, 0}},
       {"move 5 5", "down 1", "move 50 50", "up 1"},
       {"N move 5,5", "N down 1"}},
      {"buttons test the last stored position, not a rectangle moved since",
       {{"A", true, a, true, 0}},
       {"move 5 5", "rect A 100 100 10 10", "down 1", "rect A 0 0 10 10", "up 1"},
       {"A move 5,5", "A up 1"}},
  };
  for (const RoutingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The pointer still sits where the last case left it; a far-off move first ensures no
    // rectangle in the table holds it, and no listener exists yet to hear this move.
    Send("move -1000 -1000");
    // Keyed by name so a "rect" step can find its listener; each unique_ptr ends its listener when
    // this iteration ends.
    std::map<std::string, std::unique_ptr<CListener>> listeners;
    for (const ListenerSpec& spec : c.listeners) {
      CListener* listener = new CListener(spec.name, spec.rect, spec.exclusive, spec.z);
      // Ownership passes to the map at once; the raw pointer is only used for registration.
      listeners[spec.name].reset(listener);
      if (spec.area) {
        mouse->AddMouseAreaListener(listener);
      } else {
        mouse->AddMouseListener(listener);
      }
    }
    // Only calls caused by the case's own events are compared.
    theCalls.clear();
    for (const std::string& event : c.events) {
      // A step that begins with "rect " changes a rectangle directly, so the device sees the new
      // rectangle only at the next event.
      if (event.compare(0, 5, "rect ") == 0) {
        std::istringstream in(event.substr(5));
        std::string name;
        CRect r;
        in >> name >> r.x >> r.y >> r.w >> r.h;
        // The name in a "rect" step must be a listener of the same case, or the map lookup yields
        // a null pointer.
        listeners[name]->myRect = r;
      } else {
        Send(event);
      }
    }
    EXPECT_EQ(theCalls, c.calls);
    // Destroying the listeners takes them out of the device.
  }
  // Every case's listeners are gone by now, so the device must have cleared its hovered and
  // pressed pointers when they were destroyed.
  EXPECT_EQ(mouse->GetHovered(), nullptr);
  EXPECT_EQ(mouse->GetPressed(), nullptr);
}

TEST_F(MouseTest, KeepsTheLastPositionAndStartsOffTheWindow) {
  {
    // A device of its own, never moved, so both coordinates still hold NO_POSITION.
    CMouse fresh;
    EXPECT_EQ(fresh.GetX(), CMouse::NO_POSITION);
    EXPECT_EQ(fresh.GetY(), CMouse::NO_POSITION);
    CListener whole("W", CRect(0, 0, 800, 600), true);
    fresh.AddMouseAreaListener(&whole);
    // Called on the device directly, not through the hub; the press is tested at the stored
    // NO_POSITION point, which the 800x600 rectangle does not hold.
    fresh.OnMouseButtonDown(1);
    EXPECT_TRUE(theCalls.empty()) << "a press before any move is off the window";
    // whole is declared after fresh and so destroyed first; removing it here leaves fresh with no
    // pointer to it.
    fresh.RemoveMouseAreaListener(&whole);
  }
  // A negative coordinate is stored as given.
  Send("move 123 -45");
  EXPECT_EQ(mouse->GetX(), 123);
  EXPECT_EQ(mouse->GetY(), -45);
  // A button event leaves the stored position as it was.
  Send("down 1");
  EXPECT_EQ(mouse->GetX(), 123);
}

TEST(PointInsideTest, IsHalfOpenAndExactAtTheIntLimits) {
  struct Case {
    CRect r;
    int x, y;
    bool inside;
  };
  // Half-open: CRect(10, 20, 5, 6) holds x 10..14 and y 20..25, so 15 and 26 fall outside. For
  // CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX) the last point inside is INT_MIN + INT_MAX - 1 = -2,
  // so -1 is out; CRect(INT_MAX - 1, 0, 10, 10) holds INT_MAX even though x + w passes the int
  // range.
  const std::vector<Case> cases = {
      {CRect(10, 20, 5, 6), 10, 20, true},    {CRect(10, 20, 5, 6), 14, 25, true},
      {CRect(10, 20, 5, 6), 15, 20, false},   {CRect(10, 20, 5, 6), 10, 26, false},
      {CRect(10, 20, 5, 6), 9, 20, false},    {CRect(10, 20, 5, 6), 10, 19, false},
      {CRect(10, 20, 0, 6), 10, 20, false},   {CRect(10, 20, 5, 0), 10, 20, false},
      {CRect(10, 20, -5, 6), 8, 20, false},   {CRect(-10, -10, 5, 5), -6, -6, true},
      // r.x + r.w beyond INT_MAX must not wrap around to a negative bound
      {CRect(INT_MAX - 1, 0, 10, 10), INT_MAX, 5, true},
      {CRect(0, INT_MAX - 1, 10, 10), 5, INT_MAX, true},
      {CRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX), INT_MAX, INT_MAX, true},
      {CRect(1, 1, INT_MAX, INT_MAX), INT_MAX, INT_MAX, true},
      {CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), -2, -2, true},
      {CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), -1, -1, false},
      {CRect(INT_MIN, 0, 1, 1), INT_MIN, 0, true},
      {CRect(INT_MIN, INT_MIN, -1, -1), INT_MIN, INT_MIN, false},
      {CRect(0, 0, INT_MIN, INT_MIN), 0, 0, false},
  };
  for (const Case& c : cases) {
    // The message prints the rectangle and the point so a failing row can be found.
    EXPECT_EQ(IsPointInside(c.r, c.x, c.y), c.inside)
        << c.r.x << "," << c.r.y << " " << c.r.w << "x" << c.r.h << " at " << c.x << "," << c.y;
  }
}

TEST_F(MouseTest, RemoveErasesOneOccurrenceAndAreaRemovalLeavesBothLists) {
  Send("move 5 5");
  CListener twice("T", CRect(0, 0, 10, 10), false);
  mouse->AddMouseListener(&twice);
  // Adding the same listener twice is allowed, and it then hears each event twice.
  mouse->AddMouseListener(&twice);
  Send("down 1");
  EXPECT_EQ(theCalls, (std::vector<std::string>{"T down 1", "T down 1"}));
  // One removal erases only one of the two entries, so the next press is heard once.
  mouse->RemoveMouseListener(&twice);
  theCalls.clear();
  Send("down 1");
  EXPECT_EQ(theCalls, (std::vector<std::string>{"T down 1"}));

  // Registered as plain and as area listener, one area removal takes it out
  // of both lists (the plain one already held it once).
  mouse->AddMouseAreaListener(&twice);
  mouse->RemoveMouseAreaListener(&twice);
  theCalls.clear();
  // The point 6,6 lies inside T's rectangle, so any area or plain entry still left would log a
  // call.
  Send("move 6 6");
  Send("down 1");
  EXPECT_TRUE(theCalls.empty());
  // Removing what is not there does nothing.
  mouse->RemoveMouseListener(&twice);
  // Both lists are empty of T by now; these removals must change nothing.
  mouse->RemoveMouseAreaListener(&twice);
}

TEST_F(MouseTest, ListenersRemovedOrDestroyedDuringADispatchAreNotCalledAgain) {
  Send("move 5 5");
  const CRect all(0, 0, 100, 100);

  // A plain listener that leaves during a press ends the plain step only.
  {
    CListener p1("P1", all, false);
    CListener p2("P2", all, false);
    CListener a("A", all, true);
    mouse->AddMouseListener(&p1);
    mouse->AddMouseListener(&p2);
    mouse->AddMouseAreaListener(&a);
    // P1 removes itself inside its own down; P2 is skipped, yet A still hears the press and is
    // recorded as pressed.
    p1.myActions["down"] = [&]() { mouse->RemoveMouseListener(&p1); };
    theCalls.clear();
    Send("down 1");
    EXPECT_EQ(theCalls, (std::vector<std::string>{"P1 down 1", "A down 1"}));
    EXPECT_EQ(mouse->GetPressed(), &a);
  }
  // The end of the block destroyed a, and the device dropped it as pressed.
  EXPECT_EQ(mouse->GetPressed(), nullptr);

  // An area listener destroyed by its own press ends the whole dispatch and
  // is not recorded as pressed.
  {
    CListener* doomed = new CListener("D", all, true);
    CListener after("After", all, true);
    mouse->AddMouseAreaListener(doomed);
    mouse->AddMouseAreaListener(&after);
    // The lambda captures doomed by reference and deletes the listener inside its own down
    // callback; After is not told of that press.
    doomed->myActions["down"] = [&]() { delete doomed; };
    theCalls.clear();
    Send("down 1");
    EXPECT_EQ(theCalls, (std::vector<std::string>{"D down 1"}));
    EXPECT_EQ(mouse->GetPressed(), nullptr);
    theCalls.clear();
    Send("up 1");
    // The up still reaches After, the exclusive listener now under the pointer.
    EXPECT_EQ(theCalls, (std::vector<std::string>{"After up 1"}));
  }

  // A listener that removes one added after it during a move: that one is
  // skipped, and a listener removing itself ends the move.
  {
    CListener first("First", all, false);
    CListener second("Second", all, false);
    CListener third("Third", all, true);
    mouse->AddMouseAreaListener(&first);
    mouse->AddMouseAreaListener(&second);
    mouse->AddMouseAreaListener(&third);
    // First and Second are non-exclusive, so without this removal all three would hear the move;
    // Second, added after First, is skipped, while Third still hears it and becomes hovered.
    first.myActions["move"] = [&]() { mouse->RemoveMouseAreaListener(&second); };
    theCalls.clear();
    Send("move 6 6");
    EXPECT_EQ(theCalls, (std::vector<std::string>{"First move 6,6", "Third move 6,6"}));
    EXPECT_EQ(mouse->GetHovered(), &third);
    // Third removes itself inside its move, so the device holds no hovered listener afterwards.
    third.myActions["move"] = [&]() { mouse->RemoveMouseAreaListener(&third); };
    theCalls.clear();
    Send("move 7 7");
    EXPECT_EQ(theCalls, (std::vector<std::string>{"First move 7,7", "Third move 7,7"}));
    EXPECT_EQ(mouse->GetHovered(), nullptr);
  }

  // A plain listener that leaves during a move ends the move.
  {
    CListener plain("Plain", all, false);
    CListener area("Area", all, false);
    mouse->AddMouseListener(&plain);
    mouse->AddMouseAreaListener(&area);
    plain.myActions["move"] = [&]() { mouse->RemoveMouseListener(&plain); };
    theCalls.clear();
    Send("move 8 8");
    Send("move 9 9");
    // Plain removes itself at 8,8, so Area misses that move; at 9,9 only Area remains to hear it.
    EXPECT_EQ(theCalls, (std::vector<std::string>{"Plain move 8,8", "Area move 9,9"}));
  }

  // Hovered and pressed listeners that die are never called afterwards.
  {
    CListener* hovered = new CListener("H", CRect(0, 0, 10, 10), true);
    mouse->AddMouseAreaListener(hovered);
    Send("move 3 3");
    Send("down 1");
    ASSERT_EQ(mouse->GetHovered(), hovered);
    ASSERT_EQ(mouse->GetPressed(), hovered);
    // Deleting a listener that is both hovered and pressed clears both pointers, so the later move
    // gives no leave and the up reaches no one.
    delete hovered;
    EXPECT_EQ(mouse->GetHovered(), nullptr);
    EXPECT_EQ(mouse->GetPressed(), nullptr);
    theCalls.clear();
    Send("move 50 50");
    Send("up 1");
    EXPECT_TRUE(theCalls.empty());
  }

  // A released listener that removes itself ends the release: the pressed
  // one outside the pointer is then not told.
  {
    CListener pressed("Pressed", CRect(0, 0, 10, 10), true);
    CListener under("Under", CRect(20, 0, 10, 10), true);
    mouse->AddMouseAreaListener(&pressed);
    mouse->AddMouseAreaListener(&under);
    Send("move 5 5");
    Send("down 1");
    Send("move 25 5");
    // Without this removal the up would go to Under and then to Pressed, as in the release-outside
    // row of the table.
    under.myActions["up"] = [&]() { mouse->RemoveMouseAreaListener(&under); };
    theCalls.clear();
    Send("up 1");
    EXPECT_EQ(theCalls, (std::vector<std::string>{"Under up 1"}));
  }
}

TEST_F(MouseTest, ALeaveMayChangeTheListenersSafely) {
  // The listener left removes the one just entered; nothing keeps
  // pointing at it.
  CListener* entered = new CListener("B", CRect(10, 0, 10, 10), true);
  CListener left("A", CRect(0, 0, 10, 10), true);
  mouse->AddMouseAreaListener(&left);
  mouse->AddMouseAreaListener(entered);
  // A's leave deletes B, which became hovered just before, because the entered listener hears its
  // move before the old one hears its leave.
  left.myActions["leave"] = [&]() { delete entered; };
  Send("move 5 5");
  theCalls.clear();
  Send("move 15 5");
  EXPECT_EQ(theCalls, (std::vector<std::string>{"B move 15,5", "A leave 15,5"}));
  EXPECT_EQ(mouse->GetHovered(), nullptr);
  // The new position is stored even though the listener it entered is gone.
  EXPECT_EQ(mouse->GetX(), 15);
}

// Logs each cursor request as a short word in theCalls.
class CCursorProbe : public ICursor {
 public:
  void ShowCursor() override { theCalls.push_back("show"); }
  void HideCursor() override { theCalls.push_back("hide"); }
  void SetCursor(int type) override { theCalls.push_back("set " + std::to_string(type)); }
  void GrabInput(bool on) override { theCalls.push_back(on ? "grab" : "release"); }
};

TEST_F(MouseTest, CursorRequestsGoToTheHubsController) {
  CCursorProbe probe;
  CEventManager* hub = CEventManager::GetSingletonPtr();
  ICursor* before = hub->GetCursorController();
  hub->SetCursorController(&probe);
  mouse->HideCursor();
  mouse->ShowCursor();
  // After clearing, the third HideCursor reaches no probe, so only two requests appear.
  hub->ClearCursorController();
  mouse->HideCursor();
  // Puts back the controller the hub had before, so later tests keep it.
  if (before != nullptr) hub->SetCursorController(before);
  EXPECT_EQ(theCalls, (std::vector<std::string>{"hide", "show"}));
}

}  // namespace
}  // namespace vorn
