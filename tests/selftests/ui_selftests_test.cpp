// The built-in widget test: registered once, from its own file; it passes
// on every run, reads the four layouts back as expected and leaves no test
// widget alive.

#include <gtest/gtest.h>

#include "registeredtests.h"
#include "vorn/ui/cdesktopwidget.h"
#include "vorn/ui/tests/cwidget_test.h"

namespace vorn {
namespace testing {
namespace {

// Formats a rectangle as "(x, y, w, h)" so that a failed comparison below prints the four numbers
// of each side.
std::string RectText(const CRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         ", " + std::to_string(r.h) + ")";
}

TEST(UiSelfTests, WidgetTestIsRegisteredOnceAndPasses) {
  // Both registered tests are checked as a list together with the extra argument 2, and the widget
  // test must pass within it.
  ExpectRegisteredInOrderAndPassing({{"CTextureManagerTest", "vorn/gfx/tests/ctexturemanager_tester.cpp"},
                                     {"CWidgetTest", "vorn/ui/tests/cwidget_test.cpp"}},
                                    2);
  // The passing runs must leave no test widget alive; deleting the desktop afterwards keeps it
  // from carrying into the next test.
  EXPECT_EQ(0, test::GetLiveTestWidgetCount());
  ui::CDesktopWidget::Delete();
}

TEST(UiSelfTests, WidgetTestLayoutResultsAndNoTestWidgetLeft) {
  CTestRegistrar* registry = CTestRegistrar::GetSingletonPtr();
  int index = -1;
  // Looks the test up by exact name; if the name were registered twice, the last index would win.
  for (unsigned int i = 0; i < registry->GetTestCount(); ++i) {
    if (registry->GetTestName(i) == "CWidgetTest") index = static_cast<int>(i);
  }
  ASSERT_GE(index, 0) << "CWidgetTest is not registered";
  // Runs twice so that state left by the first run cannot hide behind the second: both runs must
  // give the same four layouts.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(0, registry->RunTest(index));
    EXPECT_EQ(0, test::GetLiveTestWidgetCount());
    const std::vector<CRect> results = test::GetLayoutResults();
    ASSERT_EQ(4u, results.size());
    EXPECT_EQ(RectText(CRect(10, 11, 10, 10)), RectText(results[0]));
    EXPECT_EQ(RectText(CRect(45, 45, 10, 10)), RectText(results[1]));
    EXPECT_EQ(RectText(CRect(5, 5, 90, 90)), RectText(results[2]));
    EXPECT_EQ(RectText(CRect(1, 2, 97, 96)), RectText(results[3]));
  }
  // After both runs the desktop singleton is still alive and is 500 by 500 at the origin.
  EXPECT_EQ(RectText(CRect(0, 0, 500, 500)), RectText(ui::CDesktopWidget::GetSingletonPtr()->GetRect()));
  ui::CDesktopWidget::Delete();
}

}  // namespace
}  // namespace testing
}  // namespace vorn
