/*
 * Exercises a keyboard device that queues key presses and releases from an event hub and acts on
 * them only in Update. There it sets a per-key state table and hands each key to the events bound
 * to it and to constant listeners, in ascending priority order. A shared call log records what
 * each probe receives and when it is asked whether to stop propagation, so each test compares that
 * log with an expected sequence. The tests cover ordering, stopping, key-up filtering,
 * combinations, codes outside the state table, null input, the binding limit with its error line,
 * listeners changed mid-delivery and the device's lifetime on the hub.
 */
#include "vorn/inputdevice/ckeyboard.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "vorn/inputdevice/ckeyboardimpl.h"
#include "vorn/inputdevice/keynames.h"
#include "vorn/events/ceventmanager.h"

namespace vorn {
namespace {

// Shared by every probe so one vector shows the interleaving across listeners; it outlives single
// tests, so each test clears it before the calls it checks.
std::vector<std::string> theCalls;

// Notes "name down key" / "name up key"; can stop propagation, refuse keys
// and run an action on its call.
class CProbe : public IKeyboardEvent {
 public:
  // The defaults give a probe that takes key-downs, ignores key-ups and lets delivery go on, the
  // same settings Bind uses.
  explicit CProbe(const std::string& name, bool wantsDown = true, bool wantsUp = false,
                  bool stops = false)
      : myName(name), myWantsDown(wantsDown), myWantsUp(wantsUp), myStops(stops) {}

  void Execute(int key) override { theCalls.push_back(myName + " execute " + std::to_string(key)); }
  void OnKeyDown(int key) override {
    theCalls.push_back(myName + " down " + std::to_string(key));
    if (myAction) myAction();
  }
  void OnKeyUp(int key) override {
    theCalls.push_back(myName + " up " + std::to_string(key));
    if (myAction) myAction();
  }
  bool WantsKeyDown() override { return myWantsDown; }
  bool WantsKeyUp() override { return myWantsUp; }
  // Logging "asked" here shows that the keyboard queries propagation only after handing a key to a
  // listener, and never for a listener it passed over.
  bool StopsPropagation() override {
    theCalls.push_back(myName + " asked");
    return myStops;
  }

  // Runs after the call is logged, so a test can change the keyboard's listeners or bindings in
  // the middle of a delivery.
  std::function<void()> myAction;

 private:
  std::string myName;
  bool myWantsDown;
  bool myWantsUp;
  bool myStops;
};

// The bindings hold their events through smart pointers, so probes that
// are bound are made with new; constant listeners live on the stack.
class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    theCalls.clear();
    // Registering with the hub comes first, because Press and Release reach the keyboard's queue
    // only through it.
    hub.AddKeyListener(&keyboard);
  }

  // The probe pointer is returned so a test can attach an action; the smart pointer in the binding
  // takes it over, so the test never deletes it.
  CProbe* Bind(int key, const std::string& name, int priority) {
    CProbe* probe = new CProbe(name, true, false, false);
    keyboard.BindKeyEvent(key, CSmartPtr<IKeyboardEvent>(probe), priority);
    return probe;
  }
  void Press(int key) { hub.OnKeyDown(key, 0); }
  void Release(int key) { hub.OnKeyUp(key, 0); }

  CEventManager hub;
  CKeyboardImpl keyboard;
};

TEST_F(KeyboardTest, KeysWaitForTheUpdateThenSetTheStateAndReachTheirBindings) {
  Bind(27, "esc", 10);
  Press(27);
  EXPECT_FALSE(keyboard.IsKeyDown(27));
  EXPECT_TRUE(theCalls.empty());
  // Before Update the press only sits in the queue: neither the state table nor any binding has
  // seen it.
  keyboard.Update();
  EXPECT_TRUE(keyboard.IsKeyDown(27));
  EXPECT_EQ(theCalls, (std::vector<std::string>{"esc down 27", "esc asked"}));

  theCalls.clear();
  Release(27);
  keyboard.Update();
  EXPECT_FALSE(keyboard.IsKeyDown(27));
  // Bind creates probes with wantsUp false, so the release only clears the state.
  EXPECT_TRUE(theCalls.empty()) << "bindings do not want key-ups";

  // A key without bindings only changes its state.
  Press(97);
  keyboard.Update();
  EXPECT_TRUE(keyboard.IsKeyDown(97));
  EXPECT_TRUE(theCalls.empty());
}

TEST_F(KeyboardTest, BindingsRunInPriorityOrderLaterFirstOnEqualPriority) {
  Bind(13, "p20", 20);
  Bind(13, "p10", 10);
  Bind(13, "p10-later", 10);
  Bind(13, "p15", 15);
  Press(13);
  keyboard.Update();
  // Priority 10 runs before 15 and 20; of the two priority-10 bindings, the one bound later runs
  // first.
  EXPECT_EQ(theCalls,
            (std::vector<std::string>{"p10-later down 13", "p10-later asked", "p10 down 13",
                                      "p10 asked", "p15 down 13", "p15 asked", "p20 down 13",
                                      "p20 asked"}));
}

// One probe of a delivery case; the list it sits in decides whether it is bound to key 32 or added
// as a constant listener.
struct ListenerSpec {
  const char* name;
  int priority;
  bool wantsDown;
  bool wantsUp;
  bool stops;
};

struct DeliveryCase {
  const char* what;
  std::vector<ListenerSpec> bindings;   // bound to key 32, in this order
  std::vector<ListenerSpec> constants;  // added in this order
  bool release;                         // deliver a key-up after the key-down
  std::vector<std::string> calls;       // what the key-up (or else the key-down) causes
};

TEST(KeyboardDeliveryTest, ConstantListenersMergeIntoThePriorityOrder) {
  const std::vector<DeliveryCase> cases = {
      {"a stopping listener ahead of the binding: the binding never runs",
       {{"b", 10, true, false, false}},
       {{"c", 5, true, false, true}},
       false,
       {"c down 32", "c asked"}},
      {"a binding ahead of the listener runs first and is not stopped",
       {{"b", 1, true, false, false}},
       {{"c", 5, true, false, true}},
       false,
       {"b down 32", "b asked", "c down 32", "c asked"}},
      {"on equal priority the listener comes first",
       {{"b", 5, true, false, false}},
       {{"c", 5, true, false, false}},
       false,
       {"c down 32", "c asked", "b down 32", "b asked"}},
      {"listeners sort stably among themselves and between bindings",
       {{"b1", 1, true, false, false}, {"b9", 9, true, false, false}},
       {{"c7", 7, true, false, false}, {"c3", 3, true, false, false},
        {"c7b", 7, true, false, false}, {"c20", 20, true, false, false}},
       false,
       {"b1 down 32", "b1 asked", "c3 down 32", "c3 asked", "c7 down 32", "c7 asked",
        "c7b down 32", "c7b asked", "b9 down 32", "b9 asked", "c20 down 32", "c20 asked"}},
      {"a stopping binding ends the delivery, also for the listeners after it",
       {{"b1", 1, true, false, true}, {"b2", 2, true, false, false}},
       {{"c", 5, true, false, false}},
       false,
       {"b1 down 32", "b1 asked"}},
      {"a listener that does not want the key is passed over and not asked",
       {{"b", 10, true, false, false}},
       {{"c", 5, false, false, true}},
       false,
       {"b down 32", "b asked"}},
      {"a key without bindings reaches no listener",
       {},
       {{"c", 5, true, true, false}},
       false,
       {}},
      {"key-ups reach only the listeners that want them",
       {{"b", 10, true, false, false}},
       {{"c", 5, true, true, false}, {"d", 6, true, false, true}},
       true,
       {"c up 32", "c asked"}},
      {"a stopping listener ends a key-up too",
       {{"b", 10, true, true, false}},
       {{"c", 5, false, true, true}},
       true,
       {"c up 32", "c asked"}},
  };
  // Each case gets a fresh hub and keyboard, so bindings and listeners from one case cannot leak
  // into the next.
  for (const DeliveryCase& c : cases) {
    SCOPED_TRACE(c.what);
    CEventManager hub;
    CKeyboardImpl keyboard;
    hub.AddKeyListener(&keyboard);
    for (const ListenerSpec& b : c.bindings) {
      keyboard.BindKeyEvent(
          32, CSmartPtr<IKeyboardEvent>(new CProbe(b.name, b.wantsDown, b.wantsUp, b.stops)),
          b.priority);
    }
    std::vector<CProbe*> constants;
    for (const ListenerSpec& l : c.constants) {
      constants.push_back(new CProbe(l.name, l.wantsDown, l.wantsUp, l.stops));
      keyboard.AddConstantListener(constants.back(), l.priority);
    }
    hub.OnKeyDown(32, ' ');
    // In a release case the key-down is delivered by its own Update and its calls discarded, so
    // only the key-up's effects are compared.
    if (c.release) {
      keyboard.Update();
      theCalls.clear();
      hub.OnKeyUp(32, ' ');
    } else {
      theCalls.clear();
    }
    keyboard.Update();
    EXPECT_EQ(theCalls, c.calls);
    // Constant listeners are not held by smart pointers like bindings, so the test removes each
    // one before deleting it.
    for (CProbe* probe : constants) {
      keyboard.RemoveConstantListener(probe);
      delete probe;
    }
  }
}

TEST_F(KeyboardTest, DownsOfAPassAreProcessedBeforeItsUps) {
  Bind(9, "tab", 10);
  // down then up: delivered in that order, the key ends up
  Press(9);
  Release(9);
  keyboard.Update();
  // Downs of a pass are handled before its ups, so the press is delivered and the release then
  // clears the state.
  EXPECT_FALSE(keyboard.IsKeyDown(9));
  EXPECT_EQ(theCalls, (std::vector<std::string>{"tab down 9", "tab asked"}));

  // up then down of a held key: still up afterwards
  Press(9);
  keyboard.Update();
  ASSERT_TRUE(keyboard.IsKeyDown(9));
  Release(9);
  Press(9);
  keyboard.Update();
  // Release and press land in one pass; the down is processed first and the up last, leaving the
  // key up.
  EXPECT_FALSE(keyboard.IsKeyDown(9));
}

TEST_F(KeyboardTest, ACombinationRunsWhenItsLastMissingKeyGoesDown) {
  const int ctrl = NameToKey("left_ctrl");
  const int s = NameToKey("s");
  // A combination event that notes when all its keys are down.
  class CComboProbe : public CKeyComboEvent {
   public:
    explicit CComboProbe(const std::vector<int>& keys) : CKeyComboEvent(keys) {}
    // Logs the key that triggered the call and whether every key of the combination was down at
    // that moment.
    void Execute(int key) override {
      theCalls.push_back(std::to_string(key) + (AllKeysDown() ? " all" : " some"));
    }
  };
  keyboard.BindComboEvent({ctrl, s}, CSmartPtr<IKeyboardEvent>(new CComboProbe({ctrl, s})), 10);

  Press(s);
  Release(s);
  keyboard.Update();
  Press(ctrl);
  keyboard.Update();
  Press(s);
  keyboard.Update();
  Press(s);  // a repeat while both are held runs it again
  keyboard.Update();
  Release(ctrl);
  Press(s);  // downs first: ctrl is still down when s arrives
  keyboard.Update();
  Press(s);
  keyboard.Update();
  const std::string c = std::to_string(ctrl);
  const std::string k = std::to_string(s);
  // The combination runs on each down of either key, with "all" only while both are held: s alone,
  // then ctrl alone give "some"; s with ctrl held gives "all", as does its repeat; the pass that
  // also releases ctrl still sees ctrl down when s arrives; the last s, after that release was
  // applied, gives "some".
  EXPECT_EQ(theCalls, (std::vector<std::string>{k + " some", c + " some", k + " all", k + " all",
                                                k + " all", k + " some"}));
}

TEST(KeyComboEventTest, AllKeysDownNeedsATableAndEveryKeyInIt) {
  // Only codes 5 and 322 are marked down; 322 is the last index the table holds, since 323 counts
  // as out of range below.
  unsigned char states[KEY_CODE_COUNT] = {};
  states[5] = 1;
  states[322] = 1;
  struct Case {
    std::vector<int> keys;
    bool withTable;
    bool expected;
  };
  // Without a table every list is false, even an empty one; with a table an empty list is true,
  // and any key that is up or lies outside 0 to KEY_CODE_COUNT - 1, such as -1, 323, INT_MAX or
  // INT_MIN, makes the result false.
  const std::vector<Case> cases = {
      {{5}, false, false},        {{}, false, false},     {{}, true, true},
      {{5, 322}, true, true},     {{5, 6}, true, false},  {{0}, true, false},
      {{5, -1}, true, false},     {{5, 323}, true, false}, {{INT_MAX}, true, false},
      {{INT_MIN, 5}, true, false},
  };
  for (const Case& c : cases) {
    CKeyComboEvent event(c.keys);
    if (c.withTable) event.SetKeyStates(states);
    EXPECT_EQ(event.AllKeysDown(), c.expected) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(KeyboardTest, CodesOutsideTheTableAreDeliveredButKeepNoState) {
  // ASan reports any write outside the state table here.
  Bind(-1, "minus", 10);
  Bind(KEY_CODE_COUNT, "count", 10);
  Bind(INT_MAX, "max", 10);
  // INT_MIN has no binding, so it produces no call and is only checked for state.
  for (int key : {-1, KEY_CODE_COUNT, INT_MAX, INT_MIN}) {
    Press(key);
    Release(key);
  }
  keyboard.Update();
  for (int key : {-1, KEY_CODE_COUNT, INT_MAX, INT_MIN}) EXPECT_FALSE(keyboard.IsKeyDown(key));
  EXPECT_EQ(theCalls, (std::vector<std::string>{"minus down -1", "minus asked", "count down 323",
                                                "count asked", "max down 2147483647", "max asked"}));
  // Sweeps the whole table to show that no out-of-range code was written into an in-range slot.
  for (int key = 0; key < KEY_CODE_COUNT; ++key) ASSERT_FALSE(keyboard.IsKeyDown(key)) << key;
}

TEST_F(KeyboardTest, NullEventsAndListenersAreIgnored) {
  keyboard.BindKeyEvent(27, CSmartPtr<IKeyboardEvent>(), 10);
  keyboard.BindComboEvent({27, 28}, CSmartPtr<IKeyboardEvent>(), 10);
  // A null listener is accepted and removed without effect.
  keyboard.AddConstantListener(nullptr, 1);
  keyboard.RemoveConstantListener(nullptr);
  CProbe constant("c");
  keyboard.AddConstantListener(&constant, 1);
  Press(27);
  keyboard.Update();
  // Key 27 has no binding, so the constant listener is not offered it.
  EXPECT_TRUE(theCalls.empty());
  keyboard.RemoveConstantListener(&constant);
}

TEST_F(KeyboardTest, BindingsStopAtTheLimitWithOneErrorLinePerUpdate) {
  const std::string refused =
      "CKeyboard - the limit of 10000 key bindings is reached, no more keys are bound";
  // 9999 bindings leave room for exactly one more entry.
  for (int i = 0; i < 9999; ++i) Bind(i % KEY_CODE_COUNT, "p", 10);
  testing::CLogCapture log;
  // A combination that does not fit is not half bound.
  keyboard.BindComboEvent({30, 31}, CSmartPtr<IKeyboardEvent>(new CProbe("combo")), 10);
  // The two-key combination needs two entries with one left, so none of it is bound and the count
  // stays at 9999.
  EXPECT_EQ(keyboard.GetBindingCount(), 9999u);
  Bind(30, "last", 10);
  EXPECT_EQ(keyboard.GetBindingCount(), 10000u);
  Bind(30, "refused", 10);
  Bind(31, "refused", 10);
  // The combination's refusal logged the line; the two refusals after "last" in the same pass add
  // no further line.
  EXPECT_EQ(log.lines, std::vector<std::string>{refused});
  EXPECT_EQ(log.levels, std::vector<int>{CLogger::LEVEL_ERROR});
  keyboard.Update();
  // After an Update the next refusal logs the line again, so the error appears at most once per
  // Update.
  Bind(31, "refused", 10);
  EXPECT_EQ(log.lines, (std::vector<std::string>{refused, refused}));
  EXPECT_EQ(keyboard.GetBindingCount(), 10000u);

  theCalls.clear();
  Press(30);
  keyboard.Update();
  // The last bound probe comes first on key 30 because, on equal priority, the later binding runs
  // first; no refused probe appears anywhere.
  EXPECT_EQ(theCalls.front(), "last down 30");
  for (const std::string& call : theCalls) EXPECT_EQ(call.find("refused"), std::string::npos);
}

// A combination takes one entry per key it binds: it is bound while the
// entries left hold all its keys, and refused whole with the limit's line
// when one is missing.
TEST(KeyboardLimit, ACombinationCountsOneBindingEntryPerKey) {
  const std::string refused =
      "CKeyboard - the limit of 10000 key bindings is reached, no more keys are bound";
  const struct {
    std::size_t left;
    std::vector<int> keys;
    bool bound;
  } cases[] = {
      {1, {40}, true},           {2, {40, 41}, true},     {2, {40, 41, 42}, false},
      {3, {40, 41, 42}, true},   {3, {40, 41, 42, 43}, false}, {5, {40, 41, 42, 43}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("left " + std::to_string(c.left) + ", keys " + std::to_string(c.keys.size()));
    CKeyboardImpl keyboard;
    // Fills the table up to the given number of free entries, spreading the bindings over keys 0
    // to 19.
    for (std::size_t i = 0; i < CKeyboard::MAX_KEY_BINDINGS - c.left; ++i) {
      keyboard.BindKeyEvent(static_cast<int>(i % 20), CSmartPtr<IKeyboardEvent>(new CProbe("p")), 10);
    }
    testing::CLogCapture log;
    keyboard.BindComboEvent(c.keys, CSmartPtr<IKeyboardEvent>(new CProbe("combo")), 10);
    // A combination of k keys takes k entries when bound and none when refused; with 3 left and 4
    // keys it is refused and the count stays at 9997.
    const std::size_t taken = c.bound ? c.keys.size() : 0;
    EXPECT_EQ(CKeyboard::MAX_KEY_BINDINGS - c.left + taken, keyboard.GetBindingCount());
    EXPECT_EQ(c.bound ? std::vector<std::string>{} : std::vector<std::string>{refused}, log.lines);
  }
}

TEST_F(KeyboardTest, ListenersChangedDuringADeliveryAreSafe) {
  CProbe first("first");
  CProbe second("second");
  CProbe* binding = Bind(50, "bound", 10);
  keyboard.AddConstantListener(&first, 1);
  keyboard.AddConstantListener(&second, 2);
  // The first listener removes the second, and binds a new event on the
  // same key and on another; keys that arrive meanwhile wait.
  first.myAction = [&]() {
    keyboard.RemoveConstantListener(&second);
    Bind(51, "other", 10);
    // This press arrives during Update and is queued; only the next Update delivers it.
    Press(51);
  };
  binding->myAction = [&]() { keyboard.RemoveConstantListener(&first); };
  Press(50);
  keyboard.Update();
  // The second listener, removed before its turn, is never called; the binding's removal of the
  // first, already called, does not change this delivery.
  EXPECT_EQ(theCalls, (std::vector<std::string>{"first down 50", "first asked", "bound down 50",
                                                "bound asked"}));
  theCalls.clear();
  // The queued key 51 reaches the new binding; the first listener was removed by then and is not
  // called.
  keyboard.Update();
  EXPECT_EQ(theCalls, (std::vector<std::string>{"other down 51", "other asked"}));
}

TEST(KeyboardDeviceTest, HearsTheHubFromConstructionUntilDestruction) {
  theCalls.clear();
  class CCountedProbe : public CProbe {
   public:
    explicit CCountedProbe(bool* deleted) : CProbe("p"), myDeleted(deleted) {}
    ~CCountedProbe() override { *myDeleted = true; }
    bool* myDeleted;
  };
  bool deleted = false;
  CProbe* probe = new CCountedProbe(&deleted);
  {
    // Unlike the CKeyboardImpl instances above, a CKeyboard adds itself to the singleton hub when
    // built and leaves it when destroyed.
    CKeyboard keyboard;
    keyboard.BindKeyEvent(300, CSmartPtr<IKeyboardEvent>(probe), 3);
    // Binding gives the event the priority it was bound with.
    EXPECT_EQ(probe->GetPriority(), 3);
    CEventManager::GetSingletonPtr()->OnKeyDown(300, 0);
    keyboard.Update();
    EXPECT_TRUE(keyboard.IsKeyDown(300));
    EXPECT_EQ(theCalls, (std::vector<std::string>{"p down 300", "p asked"}));
  }
  EXPECT_TRUE(deleted) << "the bindings own their events";
  // The device is gone from the hub: a key now reaches nothing.
  CEventManager::GetSingletonPtr()->OnKeyDown(300, 0);
  // Only the two calls from inside the scope remain, because the hub no longer forwards keys to
  // the destroyed keyboard.
  EXPECT_EQ(theCalls.size(), 2u);
}

}  // namespace
}  // namespace vorn
