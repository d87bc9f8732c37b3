// Signals and slots: emission, lifetimes of senders, receivers and slots,
// named objects and saved connections.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/tempdir.h"
#include "vorn/utils/signalslot/csignal.h"
#include "vorn/utils/signalslot/cslot.h"
#include "vorn/utils/signalslot/cssobject.h"

namespace vorn {
namespace {

using testing::CTempDir;
using testing::ReadFile;
using testing::WriteFile;

// The log is a function-local static shared by every receiver and free function, so the tests can
// check call order across objects; SetUp clears it before each test.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// The lifetime tests read the count of this receiver's slot list to see which connections still
// reach it.
class CReceiver {
 public:
  explicit CReceiver(const std::string& name = "r") : myName(name) {}
  CSlotList& GetSlotList() { return mySlotList; }

  void Ping() { Calls().push_back(myName + ".Ping"); }
  void Pong() { Calls().push_back(myName + ".Pong"); }
  void Take(int v) { Calls().push_back(myName + ".Take " + std::to_string(v)); }
  void TakeText(const std::string& s) { Calls().push_back(myName + ".TakeText " + s); }
  void Pair(int a, int b) {
    Calls().push_back(myName + ".Pair " + std::to_string(a) + " " + std::to_string(b));
  }

  std::string myName;
  CSlotList mySlotList;
};

void FreePair(int a, int b) {
  Calls().push_back("FreePair " + std::to_string(a) + " " + std::to_string(b));
}

class SignalSlot : public ::testing::Test {
 protected:
  void SetUp() override { Calls().clear(); }
};

// Slots run in the order they were connected, so b.Ping comes before a.Ping. Connecting nullptr
// adds nothing and does not fail. Each emitted value reaches slots of other argument types as
// text: 7 arrives at TakeText as "7", and "12" arrives at Take as 12.
TEST_F(SignalSlot, EmitCallsSlotsInConnectionOrderWithTheirArguments) {
  CReceiver a("a"), b("b");
  CSignal none;
  none.Emit();

  CSignal zero;
  zero.Connect(new CSlot(&b, &CReceiver::Ping));
  zero.Connect(new CSlot(&a, &CReceiver::Ping));
  zero.Connect(new CSlot(&a, &CReceiver::Pong));
  zero.Connect(nullptr);
  zero.Emit();

  CSignal one;
  one.Connect(new CSlot(&a, &CReceiver::Take));
  one.Connect(new CSlot(&b, &CReceiver::TakeText));
  one.Emit(7);
  one.Emit(std::string("12"));  // converted through text for the int slot

  CSignal two;
  two.Connect(new CSlot(&a, &CReceiver::Pair));
  two.Connect(new CSlot(&FreePair));
  two.Emit(1, 2);
  // Wrong number of arguments: nothing happens.
  two.Emit();
  two.Emit(5);
  zero.Emit(1, 2);

  const std::vector<std::string> expected = {
      "b.Ping", "a.Ping", "a.Pong", "a.Take 7", "b.TakeText 7", "a.Take 12", "b.TakeText 12",
      "a.Pair 1 2", "FreePair 1 2"};
  EXPECT_EQ(expected, Calls());
}

TEST_F(SignalSlot, ReceiverDyingFirstIsNeverCalledAgain) {
  CSignal signal;
  CReceiver kept("kept");
  signal.Connect(new CSlot(&kept, &CReceiver::Ping));
  {
    CReceiver gone("gone");
    signal.Connect(new CSlot(&gone, &CReceiver::Ping));
    signal.Connect(new CSlot(&gone, &CReceiver::Pong));
    // The signal holds three slots, and the receiver's list holds only the two that target it.
    EXPECT_EQ(3, signal.GetSlotCount());
    EXPECT_EQ(2, gone.GetSlotList().GetSlotCount());
  }
  // Its slots are gone from the signal (and freed: the sanitizer build
  // reports them otherwise).
  EXPECT_EQ(1, signal.GetSlotCount());
  // When gone was destroyed, both of its slots were removed from the signal, so only kept.Ping
  // runs.
  signal.Emit();
  EXPECT_EQ((std::vector<std::string>{"kept.Ping"}), Calls());
}

TEST_F(SignalSlot, SignalDyingFirstEmptiesTheReceiversList) {
  CReceiver receiver;
  CSignal other;
  other.Connect(new CSlot(&receiver, &CReceiver::Pong));
  {
    CSignal signal;
    signal.Connect(new CSlot(&receiver, &CReceiver::Ping));
    signal.Connect(new CSlot(&receiver, &CReceiver::Ping));
    // The receiver's list counts slots from every signal: one from other and two from signal. When
    // signal is destroyed, only its own two leave.
    EXPECT_EQ(3, receiver.GetSlotList().GetSlotCount());
  }
  EXPECT_EQ(1, receiver.GetSlotList().GetSlotCount());
  other.Emit();
  EXPECT_EQ((std::vector<std::string>{"r.Pong"}), Calls());
}

// Owns a signal and deletes itself (and so the signal) when told to, as a
// button deleting its window from a click handler does.
class CSelfDeleting {
 public:
  CSelfDeleting() {}
  CSlotList& GetSlotList() { return mySlotList; }
  void Die() {
    Calls().push_back("Die");
    // This destroys mySignal while mySignal is still emitting, which is the case the next tests
    // examine.
    delete this;
  }
  void DieWith(int) { Die(); }
  void DieWith2(int, int) { Die(); }
  // Emits the owned signal again from inside its own emission.
  void Nest() {
    Calls().push_back("Nest");
    // Only the first call emits again, so the nesting goes one level deep and does not recurse
    // without end.
    if (myNested++ == 0) mySignal.Emit();
  }

  CSignal mySignal;
  CSlotList mySlotList;
  int myNested = 0;
};

TEST_F(SignalSlot, ASlotDestroyingItsSignalEndsTheEmission) {
  CReceiver after("after");
  // The same check runs with zero, one and two arguments. In each, Die runs first and destroys the
  // signal, so the later slot on after must never be called. The destroyed signal must also have
  // removed that slot from after's list.
  for (int arguments = 0; arguments < 3; ++arguments) {
    SCOPED_TRACE(arguments);
    Calls().clear();
    CSelfDeleting* owner = new CSelfDeleting;
    if (arguments == 0) owner->mySignal.Connect(new CSlot(owner, &CSelfDeleting::Die));
    if (arguments == 1) owner->mySignal.Connect(new CSlot(owner, &CSelfDeleting::DieWith));
    if (arguments == 2) owner->mySignal.Connect(new CSlot(owner, &CSelfDeleting::DieWith2));
    owner->mySignal.Connect(new CSlot(&after, &CReceiver::Ping));
    if (arguments == 0) owner->mySignal.Emit();
    if (arguments == 1) owner->mySignal.Emit(1);
    if (arguments == 2) owner->mySignal.Emit(1, 2);
    EXPECT_EQ((std::vector<std::string>{"Die"}), Calls());
    EXPECT_EQ(0, after.GetSlotList().GetSlotCount());
  }
}

// The outer Emit calls Nest, which emits again. The inner emission calls Nest (no further nesting)
// and then Die, which destroys the signal. The outer emission must then stop as well, because
// otherwise it would call Die a second time.
TEST_F(SignalSlot, NestedEmissionsOfADestroyedSignalAllEnd) {
  CSelfDeleting* owner = new CSelfDeleting;
  owner->mySignal.Connect(new CSlot(owner, &CSelfDeleting::Nest));
  owner->mySignal.Connect(new CSlot(owner, &CSelfDeleting::Die));
  owner->mySignal.Emit();
  EXPECT_EQ((std::vector<std::string>{"Nest", "Nest", "Die"}), Calls());
}

// First Emit: outer Nest, then the inner emission gives Nest and r.Ping, then the outer emission
// goes on to r.Ping. Second Emit: myNested is already 1, so Nest does not emit again, and only
// Nest and r.Ping follow.
TEST_F(SignalSlot, NestedEmissionsOfALiveSignalFinish) {
  CSelfDeleting owner;
  CReceiver r;
  owner.mySignal.Connect(new CSlot(&owner, &CSelfDeleting::Nest));
  owner.mySignal.Connect(new CSlot(&r, &CReceiver::Ping));
  owner.mySignal.Emit();
  owner.mySignal.Emit();
  EXPECT_EQ((std::vector<std::string>{"Nest", "Nest", "r.Ping", "r.Ping", "Nest", "r.Ping"}),
            Calls());
}

// Destroying either side first must leave the other with no connection. After the receiver is
// gone, Emit(2) adds nothing, so each round logs just one r.Take 1.
TEST_F(SignalSlot, SendersAndReceiversOnTheHeapInEitherOrder) {
  for (int senderFirst = 0; senderFirst < 2; ++senderFirst) {
    std::unique_ptr<CSignal> signal(new CSignal);
    std::unique_ptr<CReceiver> receiver(new CReceiver);
    signal->Connect(new CSlot(receiver.get(), &CReceiver::Take));
    signal->Emit(1);
    if (senderFirst) {
      signal.reset();
      EXPECT_EQ(0, receiver->GetSlotList().GetSlotCount());
      receiver.reset();
    } else {
      receiver.reset();
      EXPECT_EQ(0, signal->GetSlotCount());
      signal->Emit(2);
      signal.reset();
    }
  }
  EXPECT_EQ((std::vector<std::string>{"r.Take 1", "r.Take 1"}), Calls());
}

// A slot that was never connected still notices that its target has died. Calling it afterwards
// does nothing, and a slot with a null target does nothing when called.
TEST_F(SignalSlot, UnconnectedSlotsOutlivingTheirTarget) {
  CSlot* slot;
  {
    CReceiver receiver;
    slot = new CSlot(&receiver, &CReceiver::Ping);
    slot->Call();
  }
  slot->Call();  // the target is gone: not called
  delete slot;   // and the dead list is not touched
  CSlot prototype(static_cast<CReceiver*>(nullptr), &CReceiver::Ping);
  prototype.Call();
  EXPECT_EQ((std::vector<std::string>{"r.Ping"}), Calls());
}

TEST_F(SignalSlot, DeletingAConnectedSlotDisconnectsIt) {
  CReceiver receiver;
  CSignal signal;
  CSlot* slot = new CSlot(&receiver, &CReceiver::Ping);
  signal.Connect(slot);
  // Connecting the same slot twice keeps a single connection.
  signal.Connect(slot);  // once only
  EXPECT_EQ(1, signal.GetSlotCount());
  // Deleting the slot removes it from both the signal and the receiver's list, so the Emit that
  // follows calls nothing.
  delete slot;
  EXPECT_EQ(0, signal.GetSlotCount());
  EXPECT_EQ(0, receiver.GetSlotList().GetSlotCount());
  signal.Emit();

  // Moving a slot to another signal leaves one owner.
  CSignal first, second;
  CSlot* moved = new CSlot(&receiver, &CReceiver::Pong);
  first.Connect(moved);
  // Connecting to a second signal takes the slot away from the first, so emitting on first could
  // not call it.
  second.Connect(moved);
  EXPECT_EQ(0, first.GetSlotCount());
  second.Emit();
  EXPECT_EQ((std::vector<std::string>{"r.Pong"}), Calls());
}

class CValue {
 public:
  CValue() : myValue(0) {}
  CSlotList& GetSlotList() { return mySlotList; }
  void Set(int v) {
    // The early return on an unchanged value is what stops two mutually connected values from
    // emitting to each other forever.
    if (v == myValue) return;
    myValue = v;
    mySignal.Emit(v);
  }
  CSlotList mySlotList;
  CSignal mySignal;
  int myValue;
};

// Trace: once a feeds b, setting b to 11 leaves a at 0, and setting a to 79 makes b 79. After b
// also feeds a, a.Set(0) sets a, then b.Set(0) sets b and emits 0. That reaches a.Set(0), which
// returns because the value is unchanged.
TEST_F(SignalSlot, MutuallyConnectedObjectsSettle) {
  CValue a, b;
  b.Set(1);
  a.mySignal.Connect(new CSlot(&b, &CValue::Set));
  b.Set(11);
  EXPECT_EQ(0, a.myValue);
  a.Set(79);
  EXPECT_EQ(79, b.myValue);
  b.mySignal.Connect(new CSlot(&a, &CValue::Set));
  a.Set(0);
  EXPECT_EQ(0, a.myValue);
  EXPECT_EQ(0, b.myValue);
}

TEST_F(SignalSlot, EventsEqualBySameFunctionNotByTarget) {
  CReceiver a, b;
  CGenericEvent0<CReceiver, void> pingA(&a, &CReceiver::Ping);
  CGenericEvent0<CReceiver, void> pingB(&b, &CReceiver::Ping);
  CGenericEvent0<CReceiver, void> pongA(&a, &CReceiver::Pong);
  CGenericEvent1<CReceiver, void, int> takeA(&a, &CReceiver::Take);
  CSGenericEvent2<void, int, int> free(&FreePair);
  // Events with the same class and member function are equal even when their targets differ; a
  // different function, class or argument count makes them unequal.
  EXPECT_TRUE(pingA.Equals(&pingB));
  EXPECT_FALSE(pingA.Equals(&pongA));
  EXPECT_FALSE(pingA.Equals(&takeA));
  EXPECT_FALSE(takeA.Equals(&free));
  EXPECT_TRUE(free.Equals(&free));
  EXPECT_EQ(nullptr, free.GetObject());
  EXPECT_EQ(&a, pingA.GetObject());

  std::unique_ptr<IGenericEvent> clone(pingA.Clone());
  EXPECT_TRUE(clone->Equals(&pingA));
  EXPECT_EQ(&a, clone->GetObject());
  clone->SetObject(&b, typeid(CReceiver));
  EXPECT_EQ(&b, clone->GetObject());
  // A type that is not CReceiver leaves the target unchanged. The clone therefore still calls
  // b.Ping, which logs "r.Ping" because b uses the default name.
  clone->SetObject(&free, typeid(CSGenericEvent2<void, int, int>));  // not a receiver
  EXPECT_EQ(&b, clone->GetObject());
  clone->Call();
  EXPECT_EQ((std::vector<std::string>{"r.Ping"}), Calls());
}

// --- named objects --------------------------------------------------------------

class CNamedTarget : public CSSObject<CNamedTarget> {
 public:
  explicit CNamedTarget(const std::string& name) : myName(name), myHits(0) {}
  // The value returned here is the name that FindObject and FindSlot search for.
  std::string GetName() const override { return myName; }
  void Hit() { ++myHits; }
  void Other() {}
  void Unregistered() {}
  std::string myName;
  int myHits;
};

// Each registrar stores a prototype slot with a null target under a class name and a slot name.
// FindSlot then returns a slot bound to the object it finds by name.
CSlotRegistrar<CNamedTarget> registerHit(
    "CNamedTarget", "Hit", new CSlot(static_cast<CNamedTarget*>(nullptr), &CNamedTarget::Hit));
CSlotRegistrar<CNamedTarget> registerOther(
    "CNamedTarget", "Other", new CSlot(static_cast<CNamedTarget*>(nullptr), &CNamedTarget::Other));
// A second registration of a name: lookups use the later one.
CSlotRegistrar<CNamedTarget> registerOtherAgain(
    "CNamedTarget", "Other", new CSlot(static_cast<CNamedTarget*>(nullptr), &CNamedTarget::Hit));

// A named class that never registers a slot.
class CSilentTarget : public CSSObject<CSilentTarget> {
 public:
  std::string GetName() const override { return "silent"; }
  void Hit() {}
};

TEST_F(SignalSlot, SlotsFoundByObjectAndSlotName) {
  // Two objects are named "one". The lookups expect the first one constructed, and alsoOne is
  // never hit.
  CNamedTarget one("one"), two("two"), alsoOne("one");
  EXPECT_EQ(&one, FindObject("one"));
  EXPECT_EQ(&two, FindObject("two"));
  EXPECT_EQ(nullptr, FindObject("three"));
  EXPECT_EQ("CNamedTarget", one.GetClassName());

  EXPECT_EQ(nullptr, FindSlot("three", "Hit"));
  // Unregistered is a member of the class but has no registrar, so it cannot be found by name.
  EXPECT_EQ(nullptr, FindSlot("one", "Unregistered"));
  EXPECT_EQ(nullptr, two.GetSlot("Nope"));

  CSlot* hitOne = FindSlot("one", "Hit");
  CSlot* hitTwo = FindSlot("two", "Hit");
  ASSERT_NE(nullptr, hitOne);
  ASSERT_NE(nullptr, hitTwo);
  hitOne->Call();
  hitTwo->Call();
  hitTwo->Call();
  EXPECT_EQ(1, one.myHits);
  EXPECT_EQ(2, two.myHits);
  EXPECT_EQ(0, alsoOne.myHits);
  // DescribeSlot returns the pair (object name, slot name) that saving uses.
  EXPECT_EQ(std::make_pair(std::string("one"), std::string("Hit")), DescribeSlot(hitOne));
  EXPECT_EQ(std::make_pair(std::string("two"), std::string("Hit")), DescribeSlot(hitTwo));

  // The second registration of "Other" is the one used, and it calls Hit, so two reaches 3 hits.
  CSlot* other = FindSlot("two", "Other");  // the later registration
  other->Call();
  EXPECT_EQ(3, two.myHits);
  delete hitOne;
  delete hitTwo;
  delete other;
  // Slots returned by FindSlot were on one's list, and deleting them leaves it empty.
  EXPECT_EQ(0, one.GetSlotList().GetSlotCount());

  CSilentTarget silent;
  CSlot unnamed(&silent, &CSilentTarget::Hit);
  // A class with no registered slots gives slots that cannot be saved and that are described by an
  // empty pair.
  EXPECT_FALSE(unnamed.IsSavable());
  EXPECT_EQ(std::make_pair(std::string(), std::string()), DescribeSlot(&unnamed));
}

TEST_F(SignalSlot, ConnectionsSavedAndLoadedByName) {
  CTempDir dir;
  {
    CSignal signal;
    CNamedTarget first("test1");
    CSilentTarget silent;
    signal.Connect(new CSlot(&first, &CNamedTarget::Hit));
    signal.Connect(new CSlot(&silent, &CSilentTarget::Hit));
    signal.Connect(new CSlot(&FreePair));
    // Only the connection to a named object through a registered slot is written. The slot on
    // silent and the free function slot are left out of the file.
    SaveConnections(signal, "signal.xml", "rootelement");
  }
  EXPECT_EQ(
      "<rootelement>\n"
      "  <Slot function=\"Hit\" target=\"test1\" >\n"
      "  </Slot>\n"
      "</rootelement>\n",
      ReadFile("signal.xml"));

  // Reconnected to whichever object now has the name.
  CSignal signal;
  CNamedTarget second("test1");
  // Loading finds whichever object now bears the saved name. The root name passed here differs
  // from the saved one, and the connection is still made.
  LoadConnections(signal, "signal.xml", "other");
  ASSERT_EQ(1, signal.GetSlotCount());
  signal.Emit();
  EXPECT_EQ(1, second.myHits);

  // Unknown objects or slots and incomplete elements are skipped.
  WriteFile("mixed.xml",
            "<r>\n"
            "  <Slot function=\"Hit\" target=\"nobody\" >\n  </Slot>\n"
            "  <Slot function=\"Missing\" target=\"test1\" >\n  </Slot>\n"
            "  <Slot target=\"test1\" >\n  </Slot>\n"
            "  <Other function=\"Hit\" target=\"test1\" >\n  </Other>\n"
            "  <Slot function=\"Hit\" target=\"test1\" >\n  </Slot>\n"
            "</r>\n");
  CSignal mixed;
  LoadConnections(mixed, "mixed.xml", "r");
  LoadConnections(mixed, "absent.xml", "r");
  // Of the five elements in the mixed file, only the last complete Slot element resolves. The
  // missing file adds nothing and does not fail.
  ASSERT_EQ(1, mixed.GetSlotCount());
  mixed.Emit();
  EXPECT_EQ(2, second.myHits);
}

}  // namespace
}  // namespace vorn
