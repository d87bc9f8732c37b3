/*
 * Registers the "unittest" task type. The tests run inside Init, so starting the task returns only
 * after RunAllTests does.
 */
#include "vorn/tasks/ctaskunittest.h"

#include "vorn/taskcore/ctaskfactory.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {

namespace {
CTaskTypeRegistrar<CTaskUnitTest> theUnitTestRegistrar("unittest");
}  // namespace

CTaskUnitTest::~CTaskUnitTest() {}

bool CTaskUnitTest::Init() {
  RunAllTests();
  return false;
}

void CTaskUnitTest::Update() {}

}  // namespace vorn
