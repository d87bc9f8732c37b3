#ifndef VORN_TESTS_ASSERT_ASSERTFIXTURE_H
#define VORN_TESTS_ASSERT_ASSERTFIXTURE_H

// Assertions with the in-memory window system standing in for the screen
// and the user, and the log lines they write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/platform/memorywindowsystem.h"
#include "vorn/utils/assert/cassert.h"
#include "vorn/utils/assert/cassertdialog.h"
#include "vorn/utils/assert/casserthelper.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {
namespace testing {

class CLogLines : public ILogListener {
 public:
  CLogLines() { GetLogger()->AddListener(this); }
  ~CLogLines() override { GetLogger()->RemoveListener(this); }
  void Write(const std::string& line, int level) override {
    if (line.empty()) return;
    myLines.push_back(line.substr(0, line.size() - 1));
    myLevels.push_back(level);
  }
  bool Has(const std::string& text) const {
    for (const std::string& l : myLines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> myLines;
  std::vector<int> myLevels;
};

class AssertTest : public ::testing::Test {
 protected:
  AssertTest() { platform::SetWindowSystem(&myWindows); }
  ~AssertTest() override {
    platform::SetWindowSystem(nullptr);
    CAssert::SetBanAll(false);
  }

  // The user clicks the button once the dialog waits.
  void WillClick(int id) {
    myWindows.AddStep([id](platform::CMemoryWindowSystem& w) { EXPECT_TRUE(w.Click(id)) << id; });
  }
  void WillRun(const platform::CMemoryWindowSystem::Step& step) { myWindows.AddStep(step); }
  int Dialogs() const { return myWindows.CountTopLevel("CAssertError"); }
  const platform::CMemoryWindowSystem::CWindow* Dialog() const { return myWindows.FindTopLevel("CAssertError"); }
  std::vector<const platform::CMemoryWindowSystem::CWindow*> Controls() const {
    const platform::CMemoryWindowSystem::CWindow* d = Dialog();
    return d ? myWindows.Children(d->handle) : std::vector<const platform::CMemoryWindowSystem::CWindow*>();
  }
  // The control of the newest dialog at this place, or null.
  const platform::CMemoryWindowSystem::CWindow* ControlAt(int x, int y) const {
    for (const auto* c : Controls()) {
      if (c->x == x && c->y == y) return c;
    }
    return nullptr;
  }
  // The value box of watched row r.
  const platform::CMemoryWindowSystem::CWindow* ValueBox(int r) const { return ControlAt(115, 150 + 25 * r); }

  platform::CMemoryWindowSystem myWindows;
  CLogLines myLog;
};

}  // namespace testing
}  // namespace vorn

#endif
