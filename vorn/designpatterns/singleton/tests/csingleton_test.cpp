/*
 * Exercises both singleton templates the same way. A counter starting at 1 is raised on the
 * instance, the instance is deleted, and then it is reached again and raised once more, which
 * creates a fresh instance. Both tests return 0 unconditionally, so they pass whenever nothing
 * crashes. The two static registrars enter the functions with CTestRegistrar under their names and
 * file.
 */
#include "vorn/designpatterns/singleton/csingleton.h"
#include "vorn/designpatterns/singleton/cstaticsingleton.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

class CStaticSingletonTestee : public CStaticSingleton<CStaticSingletonTestee> {
 public:
  CStaticSingletonTestee() : myCounter(1) {}
  virtual ~CStaticSingletonTestee() {}
  void Increase() { ++myCounter; }

  int myCounter;
};

class CSingletonTestee : public CSingleton<CSingletonTestee> {
 public:
  CSingletonTestee() : myCounter(1) {}
  virtual ~CSingletonTestee() {}
  void Increase() { ++myCounter; }

  int myCounter;
};

int CSingletonTest() {
  CSingletonTestee::GetSingletonPtr()->Increase();
  CSingletonTestee::Delete();
  CSingletonTestee::GetSingletonPtr()->Increase();
  return 0;
}

int CStaticSingletonTest() {
  CStaticSingletonTestee::GetSingletonPtr()->Increase();
  CStaticSingletonTestee::Delete();
  CStaticSingletonTestee::GetSingletonPtr()->Increase();
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_csingletontest(&vorn::test::CSingletonTest, "CSingletonTest", __FILE__);
static vorn::CTestRegistrar reg_cstaticsingletontest(&vorn::test::CStaticSingletonTest,
                                                     "CStaticSingletonTest", __FILE__);
