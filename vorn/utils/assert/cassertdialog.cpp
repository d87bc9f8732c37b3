/*
 * Builds and runs the window for one failed assertion through the platform window system. The
 * constructor registers the window class, lays out the report, the description box, one row per
 * watched value and six buttons, then spins the message loop. WindowProcedure, being static, finds
 * the live dialog through the Shown pointer and routes commands to OnButton or ChangeValue.
 * OnButton performs the chosen CAssert action, destroys the window and posts the quit message that
 * ends the constructor's loop.
 */
#include "vorn/utils/assert/cassertdialog.h"

#include "vorn/utils/logger/clogger.h"

namespace vorn {

using namespace platform;

namespace {

const char* const CLASS_NAME = "CAssertError";
// The plain style bit the dialog's frame carries besides caption and menu.
const unsigned int FRAME_STYLE_BIT = 0x80;
const int VALUE_TEXT_LIMIT = 255;

// The dialog currently on screen, read by WindowProcedure and by DefaultAssertHandler to refuse a
// nested dialog.
CAssertDialog*& Shown() {
  static CAssertDialog* shown = nullptr;
  return shown;
}

}  // namespace

CAssertDialog* CAssertDialog::GetShown() { return Shown(); }

WindowHandle CAssertDialog::AddControl(unsigned int exStyle, const char* className, const std::string& text,
                                       unsigned int style, int x, int y, int width, int height, int id) {
  // Every control is a visible child of the dialog window and gets the dialog's font.
  WindowHandle control = mySystem->CreateWindow(exStyle, className, text, style | STYLE_CHILD | STYLE_VISIBLE,
                                                x, y, width, height, myWindow, id);
  mySystem->SetFont(control, myFont, true);
  return control;
}

CAssertDialog::CAssertDialog(CAssert& failed)
    : mySystem(GetWindowSystem()), myWindow(0), myFont(0), myReportLabel(0), myDescription(0), myAssert(failed) {
  if (!mySystem->IsAvailable()) {
    GetLogger()->Warning() << "CAssertDialog - no display to show the assertion dialog on; the program "
                              "goes on" << std::endl;
    return;
  }
  // Set before any window exists, because messages sent while the window is being created already
  // reach WindowProcedure, which finds the dialog only through this pointer.
  Shown() = this;

  CWindowClass windowClass;
  windowClass.name = CLASS_NAME;
  windowClass.styles = CLASS_NOCLOSE | CLASS_HREDRAW | CLASS_VREDRAW;
  windowClass.procedure = &CAssertDialog::WindowProcedure;
  windowClass.cursor = CURSOR_ARROW;
  windowClass.background = BACKGROUND_WINDOW;
  mySystem->RegisterClass(windowClass);

  const int n = static_cast<int>(myAssert.myValues.size());
  // The height grows by 25 per watched value: with 2 values it is 25 * 2 + 240 = 290.
  myWindow = mySystem->CreateWindow(0, CLASS_NAME, "CAssert error", STYLE_CAPTION | STYLE_SYSMENU | FRAME_STYLE_BIT,
                                    DEFAULT_POSITION, DEFAULT_POSITION, 350, 25 * n + 240, 0, 0);
  if (myWindow == 0) {
    GetLogger()->Warning() << "CAssertDialog - the assertion dialog could not be made; the program goes on"
                           << std::endl;
    Shown() = nullptr;
    return;
  }
  mySystem->ShowWindow(myWindow);
  // Taken before any control is made, since AddControl hands it to each one.
  myFont = mySystem->GetDefaultGuiFont();

  myReportLabel = AddControl(EXSTYLE_TRANSPARENT, "static", myAssert.myReport, 0, 10, 10, 280, 90, 0);
  myDescription = AddControl(EXSTYLE_STATICEDGE, "edit", ASSERT_PROMPT,
                             STYLE_MULTILINE | STYLE_WANTRETURN | STYLE_AUTOVSCROLL, 10, 95, 280, 50, 0);

  // Row r sits at y = 150 + 25r: with 2 values the rows sit at 150 and 175 and the two button rows
  // below them at 205 and 230.
  for (int r = 0; r < n; ++r) {
    const CAssertValue& value = *myAssert.myValues[r];
    const int y = 150 + 25 * r;
    const std::string label =
        std::string(value.myConst ? "const " : "") + value.myTypeName + " " + value.myName + " = ";
    myLabels.push_back(AddControl(EXSTYLE_CLIENTEDGE, "static", label, 0, 10, y, 100, 20, 0));
    const std::string text = value.myVariableRef->ToString();
    // Each row adds exactly two entries to myValueControls, the value control and its Change
    // button, with 0 for a const row's missing button, so row r's value control is always at index
    // 2r; the two controls carry ids 2r and 2r+1.
    if (value.myConst) {
      myValueControls.push_back(AddControl(EXSTYLE_CLIENTEDGE, "static", text, 0, 115, y, 100, 20, 2 * r));
      myValueControls.push_back(0);
    } else {
      myValueControls.push_back(
          AddControl(EXSTYLE_CLIENTEDGE, "edit", text, STYLE_AUTOHSCROLL, 115, y, 100, 20, 2 * r));
      myValueControls.push_back(AddControl(0, "button", "Change", 0, 220, y, 50, 20, 2 * r + 1));
    }
  }

  struct CButton {
    int id;
    const char* text;
    int x;
    int y;
  };
  const CButton buttons[] = {
      {ID_IGNORE, "Ignore", 10, 25 * n + 155},     {ID_IGNORE_ALL, "Ignore All", 90, 25 * n + 155},
      {ID_SEND_MAIL, "Send mail", 170, 25 * n + 155}, {ID_CONTINUE, "Continue", 10, 25 * n + 180},
      {ID_DEBUG, "Debug", 90, 25 * n + 180},       {ID_ABORT, "Abort", 170, 25 * n + 180},
  };
  for (const CButton& b : buttons) myButtons[b.id] = AddControl(0, "button", b.text, 0, b.x, b.y, 75, 20, b.id);

  CWindowMessage message;
  // Runs until OnButton posts the quit message; the constructor returns only then.
  while (mySystem->GetMessage(message)) {
    mySystem->TranslateMessage(message);
    mySystem->DispatchMessage(message);
  }
}

CAssertDialog::~CAssertDialog() {
  // A loop that ended without a button still takes its window down.
  if (myWindow != 0) mySystem->DestroyWindow(myWindow);
  // Cleared only when it names this dialog, so a dialog that never got shown leaves another
  // dialog's pointer alone.
  if (Shown() == this) Shown() = nullptr;
}

int CAssertDialog::WindowProcedure(IWindowSystem& system, const CWindowMessage& message) {
  CAssertDialog* dialog = Shown();
  switch (message.type) {
    case MESSAGE_COMMAND:
      // Only commands with code 0 are handled; ids 101 to 106 are the six buttons, and any other
      // id is taken as a value row's id.
      if (dialog != nullptr && message.code == 0) {
        if (message.id >= ID_CONTINUE && message.id <= ID_SEND_MAIL) {
          dialog->OnButton(message.id);
        } else {
          dialog->ChangeValue(message.id);
        }
      }
      return 0;
    // Creation and resizing are answered without the default processing.
    case MESSAGE_CREATE:
    case MESSAGE_SIZE:
      return 0;
    default:
      return system.DefWindowProc(message);
  }
}

void CAssertDialog::OnButton(int id) {
  switch (id) {
    case ID_DEBUG:
      myAssert.Debug();
      break;
    case ID_ABORT:
      myAssert.Abort();
      break;
    case ID_IGNORE:
      myAssert.Ban();
      break;
    case ID_IGNORE_ALL:
      myAssert.IgnoreAll();
      break;
    case ID_SEND_MAIL: {
      const int length = mySystem->GetWindowTextLength(myDescription);
      // An empty description box sends an empty description instead of reading its text.
      myAssert.SendMail(length > 0 ? mySystem->GetWindowText(myDescription, length) : std::string());
      break;
    }
    default:
      break;
  }
  // Every button, Continue included, closes the dialog; myWindow is zeroed so the destructor does
  // not destroy the window a second time.
  mySystem->DestroyWindow(myWindow);
  myWindow = 0;
  mySystem->PostQuitMessage();
}

void CAssertDialog::ChangeValue(int id) {
  if (id < 0) return;
  // Ids 2r and 2r+1 both map to row r: id 5, the Change button of row 2, reads the value control
  // at index 4.
  const size_t row = static_cast<size_t>(id / 2);
  if (row >= myAssert.myValues.size()) return;
  IVariableRef* ref = myAssert.myValues[row]->myVariableRef;
  const WindowHandle control = myValueControls[2 * row];
  // At most VALUE_TEXT_LIMIT characters are read. Writing ToString back shows the value as
  // actually stored, so text that a read-only reference ignores is replaced by the old value.
  ref->FromString(mySystem->GetWindowText(control, VALUE_TEXT_LIMIT));
  mySystem->SetWindowText(control, ref->ToString());
}

}  // namespace vorn
