/*
 * Checks how CEventManager passes key, mouse, window, resize and cursor calls to its listeners.
 * Each test uses a hub of its own from the fixture, apart from one test that uses the shared
 * singleton. The recording listeners below push one string per call into the shared theCalls
 * vector, which SetUp clears, and each test compares that vector with the expected calls in order.
 * Among the cases are listeners added twice, resize targets in registration order, removal during
 * a dispatch, listeners destroyed while still registered, and cursor requests made with and
 * without a controller.
 */
#include "vorn/events/ceventmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vorn::CEventManager;

namespace {

// Global so that every probe type can write to it. Each entry is the listener's name, then the
// event, then its arguments.
std::vector<std::string> theCalls;

struct CKeys : public vorn::IKeyListener {
  explicit CKeys(const std::string& name) : myName(name) {}
  // GetChar comes from IKeyListener and gives the character of the event being sent. That is why
  // OnKeyDown(97, 'a') is recorded as "k down 97 97".
  void OnKeyDown(int key) override {
    theCalls.push_back(myName + " down " + std::to_string(key) + " " +
                       std::to_string(static_cast<int>(GetChar())));
  }
  void OnKeyUp(int key) override { theCalls.push_back(myName + " up " + std::to_string(key)); }
  std::string myName;
};

// myRemoveOnUp lets one mouse listener take itself, or another, out of the hub in the middle of a
// button-up dispatch.
struct CMouse : public vorn::IRawMouseListener {
  explicit CMouse(const std::string& name, CEventManager* hub = nullptr)
      : myName(name), myRemoveOnUp(nullptr), myHub(hub) {}
  void OnMouseMove(int x, int y) override {
    theCalls.push_back(myName + " move " + std::to_string(x) + "," + std::to_string(y));
  }
  void OnMouseButtonDown(int bit) override { theCalls.push_back(myName + " down " + std::to_string(bit)); }
  void OnMouseButtonUp(int bit) override {
    theCalls.push_back(myName + " up " + std::to_string(bit));
    // Runs after the call has been recorded, so the remover's own call always shows. myHub must be
    // set whenever myRemoveOnUp is.
    if (myRemoveOnUp) myHub->RemoveMouseListener(myRemoveOnUp);
  }
  std::string myName;
  vorn::IRawMouseListener* myRemoveOnUp;
  CEventManager* myHub;
};

struct CWindow : public vorn::IWindowListener {
  explicit CWindow(const std::string& name) : myName(name) {}
  void OnResize(int w, int h) override {
    theCalls.push_back(myName + " resize " + std::to_string(w) + "x" + std::to_string(h));
  }
  void OnActive(bool gain) override { theCalls.push_back(myName + (gain ? " gain" : " lose")); }
  std::string myName;
};

// Records each cursor request, so a test can see which requests got past the hub.
struct CCursorProbe : public vorn::ICursor {
  void ShowCursor() override { theCalls.push_back("show"); }
  void HideCursor() override { theCalls.push_back("hide"); }
  void SetCursor(int type) override { theCalls.push_back("set " + std::to_string(type)); }
  void GrabInput(bool on) override { theCalls.push_back(on ? "grab" : "release"); }
};

// A fresh hub per test (the shared one also holds the task manager's and
// the global timer's listeners).
class EventManagerTest : public ::testing::Test {
 protected:
  // theCalls outlives each test, so anything a previous test left in it has to be cleared first.
  void SetUp() override { theCalls.clear(); }
  CEventManager hub;
};

TEST_F(EventManagerTest, KeyListenerHeldOnceAndReadsTheEventCharacter) {
  CKeys keys("k");
  hub.AddKeyListener(&keys);
  // The second add must not lead to a second call: the expected vector has one down and one up.
  hub.AddKeyListener(&keys);
  hub.OnKeyDown(97, 'a');
  hub.OnKeyUp(97, 0);
  EXPECT_EQ(theCalls, (std::vector<std::string>{"k down 97 97", "k up 97"}));
  hub.RemoveKeyListener(&keys);
  hub.OnKeyDown(1, 0);
  // The count is still 2 after removal, so the last key-down reached no one.
  EXPECT_EQ(theCalls.size(), 2u);
}

TEST_F(EventManagerTest, WindowListenerAddedTwiceGetsOneFocusButTwoResizeCalls) {
  CWindow window("w");
  hub.AddWindowListener(&window);
  hub.AddWindowListener(&window);
  hub.OnActive(false);
  hub.OnResize(640, 480);
  // A listener added twice gets one call for the focus change but two for the resize.
  EXPECT_EQ(theCalls, (std::vector<std::string>{"w lose", "w resize 640x480", "w resize 640x480"}));
  // One removal is enough to stop both the focus calls and the resize calls.
  hub.RemoveWindowListener(&window);
  theCalls.clear();
  hub.OnActive(true);
  hub.OnResize(1, 2);
  EXPECT_TRUE(theCalls.empty());
  // The size is stored even when no listener is left to be told.
  EXPECT_EQ(hub.GetWindowWidth(), 1);
  EXPECT_EQ(hub.GetWindowHeight(), 2);
}

TEST_F(EventManagerTest, ResizeStoresTheSizeAndCallsTargetsInRegistrationOrder) {
  // A new hub reports a width of 0 until the first resize.
  EXPECT_EQ(hub.GetWindowWidth(), 0);
  hub.OnResize(800, 600);
  EXPECT_EQ(hub.GetWindowWidth(), 800);
  EXPECT_EQ(hub.GetWindowHeight(), 600);
  // A CRect can be registered as a resize target; its w and h take the new size.
  vorn::CRect screen(0, 0, 0, 0);
  CWindow second("second");
  CWindow first("first");
  hub.AddWindowListener(&second);
  hub.AddResizeListener(&screen);
  hub.AddWindowListener(&first);
  hub.OnResize(320, 200);
  EXPECT_EQ(screen.w, 320);
  EXPECT_EQ(screen.h, 200);
  // Only the window listeners record. They are called in the order they were added (second, then
  // first), not in the order of their names.
  EXPECT_EQ(theCalls, (std::vector<std::string>{"second resize 320x200", "first resize 320x200"}));
  hub.RemoveResizeListener(&screen);
  hub.OnResize(5, 6);
  // Once removed, the rect keeps 320 from the earlier resize and not the 5 from this one.
  EXPECT_EQ(screen.w, 320);
  hub.RemoveWindowListener(&first);
  hub.RemoveWindowListener(&second);
}

TEST_F(EventManagerTest, ListenerRemovedDuringDispatchIsNotCalledAgain) {
  CMouse a("a", &hub);
  CMouse b("b", &hub);
  hub.AddMouseListener(&a);
  hub.AddMouseListener(&b);
  // The one first in address order removes itself during the dispatch.
  CMouse* low = &a < &b ? &a : &b;
  // The stack addresses of a and b decide which of them counts as first, so both roles are worked
  // out at run time.
  CMouse* high = low == &a ? &b : &a;
  low->myRemoveOnUp = low;
  high->myRemoveOnUp = nullptr;
  // low takes itself out while it is being called. high is still called in the same dispatch, so
  // the walk over the listeners survives a removal.
  hub.OnMouseButtonUp(1);
  EXPECT_EQ(theCalls, (std::vector<std::string>{low->myName + " up 1", high->myName + " up 1"}));
  theCalls.clear();
  hub.OnMouseButtonUp(4);
  // On the next dispatch only high is left.
  EXPECT_EQ(theCalls, (std::vector<std::string>{high->myName + " up 4"}));

  // Now the one in front removes the other before its turn.
  hub.AddMouseListener(low);
  // low is added again and is first again. This time it removes high before high's turn, so high
  // gets no call for button 2.
  low->myRemoveOnUp = high;
  theCalls.clear();
  hub.OnMouseButtonUp(2);
  EXPECT_EQ(theCalls, (std::vector<std::string>{low->myName + " up 2"}));
  hub.RemoveMouseListener(low);
}

TEST_F(EventManagerTest, ResizeCallbackRemovedDuringDispatchIsNotCalled) {
  // Registered ahead of the victim, it takes the victim out during the first resize call, so the
  // victim's own resize never runs.
  struct CRemover : public vorn::IWindowListener {
    CRemover(CEventManager* hub, vorn::IWindowListener* other) : myHub(hub), myOther(other) {}
    void OnResize(int, int) override {
      theCalls.push_back("remover");
      myHub->RemoveWindowListener(myOther);
    }
    void OnActive(bool) override {}
    CEventManager* myHub;
    vorn::IWindowListener* myOther;
  };
  CWindow victim("victim");
  CRemover remover(&hub, &victim);
  hub.AddWindowListener(&remover);
  hub.AddWindowListener(&victim);
  hub.OnResize(10, 10);
  EXPECT_EQ(theCalls, (std::vector<std::string>{"remover"}));
  hub.RemoveWindowListener(&remover);
}

TEST_F(EventManagerTest, DestroyedListenersLeaveTheSharedHub) {
  // The shared hub is used here because destruction is meant to unregister from it. If it did not,
  // the calls below would reach objects that no longer exist.
  CEventManager* shared = CEventManager::GetSingletonPtr();
  {
    CKeys keys("k");
    CMouse mouse("m");
    CWindow window("w");
    shared->AddKeyListener(&keys);
    shared->AddMouseListener(&mouse);
    shared->AddWindowListener(&window);
  }
  shared->OnKeyDown(1, 0);
  shared->OnMouseMove(1, 1);
  shared->OnResize(3, 3);
  EXPECT_TRUE(theCalls.empty());
}

TEST_F(EventManagerTest, CursorRequestsReachTheControllerOnlyWhileOneIsSet) {
  // With no controller set, these requests are dropped.
  hub.ShowCursor();
  hub.SetCursor(2);
  EXPECT_TRUE(theCalls.empty());
  CCursorProbe cursor;
  hub.SetCursorController(&cursor);
  hub.ShowCursor();
  hub.HideCursor();
  hub.SetCursor(3);
  hub.GrabInput(true);
  hub.GrabInput(false);
  hub.ClearCursorController();
  // After ClearCursorController this hide is dropped too, so "hide" appears only once in the list.
  hub.HideCursor();
  EXPECT_EQ(theCalls, (std::vector<std::string>{"show", "hide", "set 3", "grab", "release"}));
}

}  // namespace
