#include "vorn/taskcore/cfakethread.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {

namespace {

types::ticks theSteps = 0;
types::ticks theDeadline = 0;
int theFinish = 0;
int theAlive = 0;

// Counts its steps; ends itself once its time passes the deadline after
// the finish flag is set.
class CFakeThreadTester : public CFakeThread {
 public:
  CFakeThreadTester() {
    theAlive = 1;
    Start();
  }
  ~CFakeThreadTester() override { theAlive = 0; }

  void Run() override {
    ++theSteps;
    types::ticks time = GetTime();
    if (time > theDeadline && theFinish) Kill();
  }
};

// Created at start-up, so it stands first among the fake threads for the
// whole run; the scheduler deletes it after the test has ended it.
CFakeThreadTester* theThread = new CFakeThreadTester;

}  // namespace

int CFakeThreadTest() {
  // A later run in the same process finds the thread gone.
  if (!theAlive) return 0;
  types::ticks time = theThread->GetTime();
  types::ticks steps = theSteps;
  RunFakeThreads(100);
  theThread->Pause();
  time = theThread->GetTime();
  steps = theSteps;
  RunFakeThreads(100);
  theThread->Resume();
  RunFakeThreads(100);
  theDeadline = theThread->GetTime() + 100;
  theFinish = 1;
  RunFakeThreads(500);
  (void)time;
  (void)steps;
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CFakeThreadTest(&vorn::test::CFakeThreadTest, "CFakeThreadTest",
                                                __FILE__);
