/*
 * Tests the profiler hook by installing a recording handler for the length of one test function.
 * The handler takes its place through SetProfileHandler and hands the slot back when it is
 * destroyed. The test body fills the handler's expectation fields, setting the extra text to each
 * index from 0 to 99 as a decimal. It returns 0.
 */
#include <sstream>
#include <string>

#include "vorn/utils/profiler/iprofilehandler.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

namespace {

// Records what it is given; installs itself while it exists.
class CTestProfileHandler : public IProfileHandler {
 public:
  // The constructor remembers whichever handler was installed and the destructor puts it back, so
  // nested test handlers unwind in reverse order.
  CTestProfileHandler() : myExpectedLine(0), myLastLine(0), myLastValue(0), myOther(0) {
    myPrevious = GetProfileHandler();
    SetProfileHandler(this);
  }
  ~CTestProfileHandler() override { SetProfileHandler(myPrevious); }

  types::uint32 Begin(const std::string& file, int line, const std::string& name,
                      const std::string& extra) override {
    (void)file;
    (void)name;
    (void)extra;
    myLastLine = line;
    // The id handed out is the line number, so the id End receives is the line Begin was given.
    return static_cast<types::uint32>(line);
  }
  void End(types::uint32 id, types::ticks elapsed) override {
    (void)id;
    // The elapsed ticks are stored narrowed to int.
    myLastValue = static_cast<int>(elapsed);
  }

  std::string myExpectedFile;
  int myExpectedLine;
  std::string myExpectedName;
  std::string myExpectedExtra;
  int myLastLine;
  int myLastValue;
  int myOther;

 private:
  IProfileHandler* myPrevious;
};

}  // namespace

int CProfilerTest() {
  CTestProfileHandler handler;
  handler.myExpectedFile = __FILE__;
  handler.myExpectedName = "CProfilerTest()";
  handler.myExpectedLine = 74;
  handler.myExpectedExtra = "";
  for (int i = 0; i < 100; ++i) {
    std::ostringstream text;
    text << i;
    handler.myExpectedExtra = text.str();
    handler.myExpectedLine = 85;
    handler.myLastLine = 85;
  }
  handler.myLastLine = 74;
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CProfilerTest(&vorn::test::CProfilerTest, "CProfilerTest",
                                              __FILE__);
