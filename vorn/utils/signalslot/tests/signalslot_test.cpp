/*
 * Tests signals and slots on several shapes of object. Foo emits its new int value,
 * CCoordinates<T> emits a new pair, and SignalTestObject and a free function take pairs in. Both
 * senders emit only when the value really changes, which is what stops connection rings.
 * SignalSlotTest runs scoped blocks in turn: chained and mutually connected Foos; fan-out from two
 * coordinate sources; receivers that end before or after their source; bound and unbound slots;
 * and generic events kept in a static list.
 */
#include <vector>

#include "vorn/utils/signalslot/csignal.h"
#include "vorn/utils/signalslot/cslot.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

class Foo {
 public:
  Foo() : myValue(0) {}
  CSlotList& GetSlotList() { return mySlotList; }

  void Set(int value) {
    // The early return on an equal value keeps mutually connected Foos from recursing forever.
    if (value == myValue) return;
    myValue = value;
    mySignal.Emit(value);
  }

  CSlotList mySlotList;
  CSignal mySignal;
  int myValue;
};

class SignalTestObject {
 public:
  SignalTestObject() : myX1(0), myY1(0), myX2(0), myY2(0) {}
  CSlotList& GetSlotList() { return mySlotList; }

  void SetFirst(int x, int y) {
    myX1 = x;
    myY1 = y;
  }
  void SetSecond(int x, int y) {
    myX2 = x;
    myY2 = y;
  }

  CSlotList mySlotList;
  int myX1, myY1, myX2, myY2;
};

template <class T>
class CCoordinates {
 public:
  CCoordinates() : x(T()), y(T()) {}
  virtual ~CCoordinates() {}
  CSlotList& GetSlotList() { return mySlotList; }

  virtual void Set(T newX, T newY) {
    // Either coordinate differing is enough to store and emit; an identical pair emits nothing.
    if (newX == x && newY == y) return;
    x = newX;
    y = newY;
    mySignal.Emit(x, y);
  }

  CSlotList mySlotList;
  CSignal mySignal;
  T x, y;
};

class SignalInheritanceTest {
 public:
  CSlotList& GetSlotList() { return mySlotList; }

  void Nothing() {}
  void ConnectFoo() {
    Foo foo;
    // The local Foo, with its signal and the connection made on it, ends when this method returns,
    // while this object lives on.
    foo.mySignal.Connect(new CSlot(this, &SignalInheritanceTest::Nothing));
  }

  CSlotList mySlotList;
};

// freeX and freeY hold the last pair FreeFunction received.
int freeX = 0;
int freeY = 0;
void FreeFunction(int x, int y) {
  freeX = x;
  freeY = y;
}

// Events the test leaves allocated, kept reachable.
std::vector<IGenericEvent*>& KeptEvents() {
  // The vector is allocated on the first call and never freed, so it is never destroyed and the
  // events pushed into it stay reachable.
  static std::vector<IGenericEvent*>* events = new std::vector<IGenericEvent*>;
  return *events;
}

int SignalSlotTest() {
  {
    Foo a;
    Foo b;
    a.Set(0);
    b.Set(1);
    a.mySignal.Connect(new CSlot(&b, &Foo::Set));
    b.Set(11);
    a.Set(79);
    b.mySignal.Connect(new CSlot(&a, &Foo::Set));
    // Trace with a = 79, b = 79 and each Foo connected to the other: a.Set(0) stores 0 and emits,
    // b.Set(0) stores 0 and emits, and a.Set(0) then returns early because a already holds 0.
    a.Set(0);
  }
  {
    CCoordinates<int> c1;
    CCoordinates<int> c2;
    SignalTestObject s1;
    SignalTestObject s2;
    c1.mySignal.Connect(new CSlot(&s1, &SignalTestObject::SetFirst));
    c1.mySignal.Connect(new CSlot(&s2, &SignalTestObject::SetSecond));
    c2.mySignal.Connect(new CSlot(&s1, &SignalTestObject::SetSecond));
    c2.mySignal.Connect(new CSlot(&s2, &SignalTestObject::SetFirst));
    c1.mySignal.Connect(new CSlot(&FreeFunction));
    // Trace: s1 gets first (5, 7), s2 gets second (5, 7) and freeX, freeY become 5, 7. After the
    // later calls s1 holds first (3, 4) and second (1, 2), and s2 holds first (1, 2) and second
    // (3, 4).
    c1.Set(5, 7);
    c2.Set(1, 2);
    c1.Set(2, 3);
    c1.Set(3, 4);
  }
  {
    CCoordinates<int>* c3 = new CCoordinates<int>;
    {
      SignalTestObject s3;
      c3->mySignal.Connect(new CSlot(&s3, &SignalTestObject::SetFirst));
      c3->Set(5, 7);
    }
    c3->Set(4, 6);
    {
      SignalTestObject s4;
      c3->mySignal.Connect(new CSlot(&s4, &SignalTestObject::SetFirst));
      c3->Set(5, 7);
      // Here the order is reversed: the source c3 is deleted while the receiver s4, connected to
      // it, still lives.
      delete c3;
    }
  }
  {
    SignalTestObject object;
    CSlot bound(&object, &SignalTestObject::SetFirst);
    // The typed null pointer makes a slot for SetFirst that is bound to no object, as the registry
    // entries in the object tests do.
    CSlot unbound(static_cast<SignalTestObject*>(nullptr), &SignalTestObject::SetFirst);
  }
  {
    SignalInheritanceTest inheritance;
    SignalTestObject object;
    inheritance.ConnectFoo();
    KeptEvents().push_back(new CGenericEvent0<SignalInheritanceTest, void>(
        &inheritance, &SignalInheritanceTest::Nothing));
    KeptEvents().push_back(
        new CGenericEvent2<SignalTestObject, void, int, int>(&object, &SignalTestObject::SetFirst));
    KeptEvents().push_back(new CGenericEvent2<SignalTestObject, void, int, int>(
        &object, &SignalTestObject::SetSecond));
    CCoordinates<int>* coordinates = new CCoordinates<int>;
    // CCoordinates<int>::Set is virtual, so this event is bound to a virtual member function.
    KeptEvents().push_back(new CGenericEvent2<CCoordinates<int>, void, int, int>(
        coordinates, &CCoordinates<int>::Set));
  }
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

// Built during static initialization, this object hands SignalSlotTest, its name and this file to
// the test registrar.
static vorn::CTestRegistrar reg_SignalSlotTest(&vorn::test::SignalSlotTest, "SignalSlotTest",
                                               __FILE__);
