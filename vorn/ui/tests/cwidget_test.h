#ifndef VORN_UI_TESTS_CWIDGET_TEST_H
#define VORN_UI_TESTS_CWIDGET_TEST_H

#include <vector>

#include "vorn/utils/rect/crect.h"

namespace vorn {
namespace test {

// Test widgets alive now.
int GetLiveTestWidgetCount();
// What the last run of "CWidgetTest" read back: the child's rect right
// after each of its four layouts was set.
std::vector<CRect> GetLayoutResults();

}  // namespace test
}  // namespace vorn

#endif
