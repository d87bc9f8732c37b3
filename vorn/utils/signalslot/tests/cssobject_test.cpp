/*
 * Tests the signal-slot object layer on a tester whose one slot sets a flag and whose name comes
 * from GetName. Two global objects register that slot before any test runs: once directly under
 * the class name, and once through the class information, which also marks the class savable.
 * CSSObjectTest asks FindSlot for the slot by object name and slot name, then calls, describes and
 * deletes what it gets. CSSObjectSerializeTest saves a signal's connections to an XML file in one
 * scope, then loads them into a fresh signal in another and emits it.
 */
#include <string>

#include "vorn/utils/signalslot/csignal.h"
#include "vorn/utils/signalslot/cssobject.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

class CCSSObjectTester : public CSSObject<CCSSObjectTester> {
 public:
  // myFlag starts at 0, and only TestSlot changes it (to 1), so a call that reaches the slot shows
  // on it.
  explicit CCSSObjectTester(const std::string& name) : myName(name), myFlag(0) {}

  // The names passed to FindSlot and used in the serialize test are the names given to the
  // constructors here.
  std::string GetName() const override { return myName; }
  void TestSlot() { myFlag = 1; }

  std::string myName;
  unsigned char myFlag;
};

// The slot registered directly under the class name...
struct CRegisterTestSlot {
  CRegisterTestSlot() {
    // The static_cast gives the null pointer the tester's type, so the slot is made for
    // CCSSObjectTester's member while bound to no instance.
    CSlotRegistry::GetSingletonPtr()->Add(
        "CCSSObjectTester", "TestSlot",
        new CSlot(static_cast<CCSSObjectTester*>(nullptr), &CCSSObjectTester::TestSlot));
  }
};
// As a global, its constructor runs during static initialization, before the registered tests can
// be called.
CRegisterTestSlot registerTestSlot;

// ...and through the class information, which also makes it savable.
struct CRegisterTestSlotInfo {
  CRegisterTestSlotInfo() {
    CSSClassInfo<CCSSObjectTester>* info = CSSClassInfo<CCSSObjectTester>::GetSingletonPtr();
    info->myName = "CCSSObjectTester";
    info->mySavable = true;
    RegisterSlot<CCSSObjectTester>(
        "TestSlot", new CSlot(static_cast<CCSSObjectTester*>(nullptr), &CCSSObjectTester::TestSlot));
  }
};
CRegisterTestSlotInfo registerTestSlotInfo;

int CSSObjectTest() {
  CCSSObjectTester test1("test1");
  CCSSObjectTester test2("test2");

  // Either lookup may yield null, which is why each call is guarded.
  CSlot* slot1 = FindSlot("test1", "TestSlot");
  if (slot1) slot1->Call();
  CSlot* slot2 = FindSlot("test2", "TestSlot");
  if (slot2) slot2->Call();

  DescribeSlot(slot1);
  DescribeSlot(slot2);

  // Deleting a null pointer does nothing, so a failed lookup is harmless here.
  delete slot1;
  delete slot2;
  return 0;
}

int CSSObjectSerializeTest() {
  {
    CSignal signal;
    CCSSObjectTester tester("test1");
    signal.Connect(new CSlot(&tester, &CCSSObjectTester::TestSlot));
    SaveConnections(signal, "temp/signal_test.xml", "rootelement");
  }
  {
    CSignal signal;
    // The tester in the second scope carries the same name as the one whose connection was saved.
    CCSSObjectTester tester("test1");
    LoadConnections(signal, "temp/signal_test.xml", "rootelement");
    signal.Emit();
  }
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

// These two registrar objects are built during static initialization and hand each test function,
// its name and this file to the test registrar.
static vorn::CTestRegistrar reg_CSSObjectTest(&vorn::test::CSSObjectTest, "CSSObjectTest",
                                              __FILE__);
static vorn::CTestRegistrar reg_CSSObjectSerializeTest(&vorn::test::CSSObjectSerializeTest,
                                                       "CSSObjectSerializeTest", __FILE__);
