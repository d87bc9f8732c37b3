#ifndef VORN_UTILS_ASSERT_CASSERTDIALOG_H
#define VORN_UTILS_ASSERT_CASSERTDIALOG_H

#include <map>
#include <vector>

#include "vorn/platform/windowsystem.h"
#include "vorn/utils/assert/cassert.h"

namespace vorn {

// The window of a failed assertion: its report, a description box, one row
// per watched value and the buttons Ignore, Ignore All, Send mail,
// Continue, Debug and Abort. Making one shows it and runs its message loop
// until a button closes it.
class CAssertDialog {
 public:
  enum {
    ID_CONTINUE = 101,
    ID_DEBUG = 102,
    ID_ABORT = 103,
    ID_IGNORE = 104,
    ID_IGNORE_ALL = 105,
    ID_SEND_MAIL = 106
  };

  explicit CAssertDialog(CAssert& failed);
  ~CAssertDialog();

  // The dialog being shown, or null.
  static CAssertDialog* GetShown();

 private:
  CAssertDialog(const CAssertDialog&) = delete;
  CAssertDialog& operator=(const CAssertDialog&) = delete;

  static int WindowProcedure(platform::IWindowSystem& system, const platform::CWindowMessage& message);
  void OnButton(int id);
  void ChangeValue(int id);
  platform::WindowHandle AddControl(unsigned int exStyle, const char* className, const std::string& text,
                                    unsigned int style, int x, int y, int width, int height, int id);

  platform::IWindowSystem* mySystem;
  platform::WindowHandle myWindow;
  platform::FontHandle myFont;
  platform::WindowHandle myReportLabel;
  platform::WindowHandle myDescription;
  std::vector<platform::WindowHandle> myValueControls;
  std::vector<platform::WindowHandle> myLabels;
  std::map<int, platform::WindowHandle> myButtons;
  CAssert& myAssert;
};

}  // namespace vorn

#endif
