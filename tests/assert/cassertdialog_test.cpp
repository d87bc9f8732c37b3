// The assertion dialog through the in-memory window system: its layout,
// what each button does, changing watched values and the report mail.

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "assertfixture.h"
#include "mail/smtpserver.h"
#include "support/tempdir.h"
#include "vorn/utils/mail/csmtpmail.h"

namespace {

using vorn::CAssert;
using vorn::CAssertDialog;
using vorn::platform::CMemoryWindowSystem;
namespace platform = vorn::platform;

// One expected child control, compared field by field in the order the dialog created its
// controls.
struct CControl {
  const char* className;
  int x, y, width, height;
  std::string text;
  int id;
  unsigned int exStyle;
};

// Assertions here are built by hand and passed straight to DefaultAssertHandler. myMade owns them
// until the test ends.
class AssertDialogTest : public vorn::testing::AssertTest {
 protected:
  ~AssertDialogTest() override {
    for (CAssert* a : myMade) delete a;
  }

  // A failed assertion made by hand, as a statement would leave it.
  CAssert& Failed(const std::string& report = "the report\n\n") {
    CAssert* a = new CAssert;
    a->myReport = report;
    a->myExpression = "made";
    a->mySourceFile = "made.cpp";
    a->myLine = static_cast<int>(myMade.size()) + 1;
    myMade.push_back(a);
    return *a;
  }
  template <class T>
  void Watch(CAssert& a, const std::string& type, const std::string& name, T* variable, bool constant,
             bool readOnly = false) {
    // A constant row (1) shows its value in a static. A changeable row (0) gets an edit box and a
    // Change button. readOnly goes to the variable reference, and such a row keeps its variable
    // unchanged after Change.
    a.myValues.push_back(new vorn::CAssertValue(type, name, constant ? 1 : 0,
                                                new vorn::CVariableRef<T>(name, variable, readOnly)));
  }

  // Besides the listed fields, every control must use the default font and carry the child style.
  void ExpectControls(const std::vector<CControl>& expected) {
    const auto controls = Controls();
    ASSERT_EQ(expected.size(), controls.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const CControl& e = expected[i];
      const auto* c = controls[i];
      SCOPED_TRACE("control " + std::to_string(i) + " " + e.text);
      EXPECT_EQ(e.className, c->className);
      EXPECT_EQ(e.x, c->x);
      EXPECT_EQ(e.y, c->y);
      EXPECT_EQ(e.width, c->width);
      EXPECT_EQ(e.height, c->height);
      EXPECT_EQ(e.text, c->text);
      EXPECT_EQ(e.id, c->id);
      EXPECT_EQ(e.exStyle, c->exStyle);
      EXPECT_EQ(CMemoryWindowSystem::DEFAULT_FONT, c->font);
      EXPECT_TRUE(c->style & platform::STYLE_CHILD);
    }
  }

  std::vector<CAssert*> myMade;
};

// These are the six buttons below n value rows: two rows of three, 75 wide and 80 apart in x. The
// rows start at y 155 and 180 and move down 25 per value row, so Buttons(3) puts them at 230 and
// 255.
std::vector<CControl> Buttons(int n) {
  return {{"button", 10, 25 * n + 155, 75, 20, "Ignore", 104, 0},
          {"button", 90, 25 * n + 155, 75, 20, "Ignore All", 105, 0},
          {"button", 170, 25 * n + 155, 75, 20, "Send mail", 106, 0},
          {"button", 10, 25 * n + 180, 75, 20, "Continue", 101, 0},
          {"button", 90, 25 * n + 180, 75, 20, "Debug", 102, 0},
          {"button", 170, 25 * n + 180, 75, 20, "Abort", 103, 0}};
}

// With no value rows the window is 350 × 240.
TEST_F(AssertDialogTest, WindowWithoutValuesIs240HighWithButtonRowsAt155And180) {
  WillClick(CAssertDialog::ID_CONTINUE);
  vorn::DefaultAssertHandler(Failed());
  const auto* d = Dialog();
  ASSERT_NE(nullptr, d);
  EXPECT_EQ("CAssert error", d->text);
  EXPECT_EQ(platform::DEFAULT_POSITION, d->x);
  EXPECT_EQ(platform::DEFAULT_POSITION, d->y);
  EXPECT_EQ(350, d->width);
  EXPECT_EQ(240, d->height);
  EXPECT_EQ(platform::STYLE_CAPTION | platform::STYLE_SYSMENU | 0x80u, d->style);
  EXPECT_TRUE(d->destroyed);

  const vorn::platform::CWindowClass* c = myWindows.FindClass("CAssertError");
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(platform::CLASS_NOCLOSE | platform::CLASS_HREDRAW | platform::CLASS_VREDRAW, c->styles);
  EXPECT_EQ(platform::CURSOR_ARROW, c->cursor);
  EXPECT_EQ(5, c->background);

  // The report static shows its text unchanged. The prompt box below it starts with ASSERT_PROMPT
  // as its text.
  std::vector<CControl> expected = {
      {"static", 10, 10, 280, 90, "the report\n\n", 0, platform::EXSTYLE_TRANSPARENT},
      {"edit", 10, 95, 280, 50, vorn::ASSERT_PROMPT, 0, platform::EXSTYLE_STATICEDGE}};
  for (const CControl& b : Buttons(0)) expected.push_back(b);
  ExpectControls(expected);
  const auto* box = ControlAt(10, 95);
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(platform::STYLE_MULTILINE | platform::STYLE_WANTRETURN | platform::STYLE_AUTOVSCROLL,
            box->style & (platform::STYLE_MULTILINE | platform::STYLE_WANTRETURN | platform::STYLE_AUTOVSCROLL));
}

// Row r's value control has id 2r and its Change button id 2r + 1. Constant rows keep their ids
// too, so c in row 2 has id 4. The height is 240 + 25 × 3 = 315.
TEST_F(AssertDialogTest, ValueRowsOwnTwoIdsEachAndGrowTheWindowBy25) {
  int a = 1, b = 2, c = 3;
  CAssert& failed = Failed();
  Watch(failed, "int", "a", &a, true);
  Watch(failed, "int", "b", &b, false);
  Watch(failed, "int", "c", &c, true);
  WillClick(CAssertDialog::ID_CONTINUE);
  vorn::DefaultAssertHandler(failed);
  EXPECT_EQ(25 * 3 + 240, Dialog()->height);

  const unsigned int edge = platform::EXSTYLE_CLIENTEDGE;
  std::vector<CControl> expected = {
      {"static", 10, 10, 280, 90, "the report\n\n", 0, platform::EXSTYLE_TRANSPARENT},
      {"edit", 10, 95, 280, 50, vorn::ASSERT_PROMPT, 0, platform::EXSTYLE_STATICEDGE},
      {"static", 10, 150, 100, 20, "const int a = ", 0, edge},
      {"static", 115, 150, 100, 20, "1", 0, edge},
      {"static", 10, 175, 100, 20, "int b = ", 0, edge},
      {"edit", 115, 175, 100, 20, "2", 2, edge},
      {"button", 220, 175, 50, 20, "Change", 3, 0},
      {"static", 10, 200, 100, 20, "const int c = ", 0, edge},
      {"static", 115, 200, 100, 20, "3", 4, edge}};
  for (const CControl& button : Buttons(3)) expected.push_back(button);
  ExpectControls(expected);
  EXPECT_TRUE(ControlAt(115, 175)->style & platform::STYLE_AUTOHSCROLL);
}

// Each dialog registers the window class again, so two handlers give two registrations.
TEST_F(AssertDialogTest, TheClassIsRegisteredForEveryDialog) {
  WillClick(CAssertDialog::ID_CONTINUE);
  WillClick(CAssertDialog::ID_CONTINUE);
  vorn::DefaultAssertHandler(Failed());
  vorn::DefaultAssertHandler(Failed());
  EXPECT_EQ(2, myWindows.CountRegistrations("CAssertError"));
  EXPECT_EQ(2, Dialogs());
}

// Each case clears the global flag first so an earlier Ignore All does not carry over. Each uses a
// new made assertion on its own line, so an earlier Ignore does not silence it. IsBanned is true
// after Ignore All even though that button leaves no ban-list entry, as the global flag is set at
// that point.
TEST_F(AssertDialogTest, ButtonsCloseTheDialogAndDoTheirPart) {
  struct CButtonCase {
    int id;
    bool banned;
    bool banAll;
    const char* logged;
  };
  const std::vector<CButtonCase> cases = {
      {CAssertDialog::ID_CONTINUE, false, false, nullptr},
      {CAssertDialog::ID_IGNORE, true, false, nullptr},
      {CAssertDialog::ID_IGNORE_ALL, true, true, nullptr},
      {CAssertDialog::ID_DEBUG, false, false, "CAssert::Debug - no debugger is attached; the program goes on"},
  };
  for (const CButtonCase& c : cases) {
    SCOPED_TRACE(c.id);
    CAssert::SetBanAll(false);
    CAssert& failed = Failed();
    WillClick(c.id);
    vorn::DefaultAssertHandler(failed);
    EXPECT_TRUE(Dialog()->destroyed);
    EXPECT_EQ(0, myWindows.GetUnansweredWaits()) << "the click ended the loop";
    EXPECT_EQ(c.banned, failed.IsBanned());
    EXPECT_EQ(c.banAll, CAssert::IsBanAll());
    if (c.logged) {
      EXPECT_TRUE(myLog.Has(c.logged));
    }
  }
}

// EXPECT_EXIT runs the block in a child process. Abort must end it with SIGABRT before _exit(0)
// could give a normal exit.
TEST_F(AssertDialogTest, AbortEndsTheProcess) {
  EXPECT_EXIT(
      {
        WillClick(CAssertDialog::ID_ABORT);
        VORN_ASSERT_CHECKED(false);
        _exit(0);
      },
      ::testing::KilledBySignal(SIGABRT), "");
}

// Row 0 traces 5 → 42 through its Change button. "abc" is not a number and leaves 42. The box's
// own id 0 reads "7". Code 1 and id 50 read nothing, so the box keeps the typed "9" and "8" while
// number stays 7.
TEST_F(AssertDialogTest, ChangeReadsTheBoxIntoTheVariableAndShowsWhatItHolds) {
  int number = 5;
  int* pointer = &number;
  std::string name = "old";
  CAssert& failed = Failed();
  Watch(failed, "int", "number", &number, false);
  Watch(failed, "int*", "pointer", &pointer, false, true);
  Watch(failed, "std::string", "name", &name, false);
  // This is the text a pointer row shows. A read-only row goes back to it after Change, whatever
  // was typed.
  const std::string pointerText = vorn::VariableToText(pointer);

  struct CChange {
    int row;
    std::string typed;
    int id;
    int code;
    std::string shown;
  };
  const std::vector<CChange> changes = {
      {0, "42", 1, 0, "42"},            // its Change button
      {0, "abc", 1, 0, "42"},           // not a number: unchanged
      {0, "7", 0, 0, "7"},              // the value box's own id
      {0, "9", 1, 1, "9"},              // another notification: nothing happens
      {0, "8", 50, 0, "8"},             // an id past the rows: nothing happens
      {1, "0x1234", 3, 0, pointerText}, // read-only
      {2, "new text", 5, 0, "new text"},
  };
  for (const CChange& c : changes) {
    // Typing and the command run in one step, and the check runs in the next. The check therefore
    // sees the dialog after the command was handled.
    WillRun([&, c](CMemoryWindowSystem& w) {
      const auto* box = ValueBox(c.row);
      ASSERT_NE(nullptr, box);
      w.Type(box->handle, c.typed);
      w.SendCommand(c.id, c.code);
    });
    WillRun([&, c](CMemoryWindowSystem&) {
      EXPECT_EQ(c.shown, ValueBox(c.row)->text) << c.typed;
      EXPECT_FALSE(Dialog()->destroyed) << "changing a value keeps the dialog";
    });
  }
  // After the last change, Continue ends the wait. The variables must hold what the successful
  // Change steps read.
  WillClick(CAssertDialog::ID_CONTINUE);
  vorn::DefaultAssertHandler(failed);
  EXPECT_EQ(7, number);
  EXPECT_EQ(&number, pointer);
  EXPECT_EQ("new text", name);
  EXPECT_EQ(0, myWindows.GetUnansweredWaits());
}

// The test process runs untraced. The child asks to be traced and stops with SIGSTOP, so the
// parent is its tracer before it checks. Debug must then stop it with SIGTRAP, and once continued
// it must exit with 0. Exit codes 3 and 4 mark a failed setup step.
TEST_F(AssertDialogTest, DebugTrapsOnlyUnderADebugger) {
  EXPECT_FALSE(platform::IsDebuggerAttached());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
    raise(SIGSTOP);
    if (!platform::IsDebuggerAttached()) _exit(4);
    CAssert failed;
    failed.Debug();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(SIGSTOP, WSTOPSIG(status));
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFSTOPPED(status)) << "Debug stops in the debugger";
  EXPECT_EQ(SIGTRAP, WSTOPSIG(status));
  ptrace(PTRACE_CONT, child, nullptr, nullptr);
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << "and goes on when the debugger continues";
}

class AssertMailTest : public AssertDialogTest {
 protected:
  // Host and port return to empty and 25 so a later test cannot reach this test's server.
  ~AssertMailTest() override {
    vorn::CSmtpMail::SetHost("");
    vorn::CSmtpMail::SetPort(25);
  }
  vorn::testing::CTempDir myDir;
};

TEST_F(AssertMailTest, SendMailMailsTheReportValuesAndDescription) {
  vorn::testing::CSmtpServer server(myDir.Path());
  ASSERT_NE(0, server.Port());
  vorn::CSmtpMail::SetHost("127.0.0.1");
  vorn::CSmtpMail::SetPort(server.Port());
  CAssert::SetMailAddresses("dev@test.local", "bugs@test.local");

  struct CMailCase {
    bool type;
    std::string typed;
    std::string description;
  };
  // Typed newlines reach the mail as CRLF. An untouched box sends the prompt text itself. A box
  // typed empty sends nothing.
  const std::vector<CMailCase> cases = {
      {true, "It broke\n.\nbadly", "It broke\r\n.\r\nbadly"},
      {false, "", vorn::ASSERT_PROMPT},
      {true, "", ""},
  };
  // The statement is on the same line in every pass, so the last value of line holds for all three
  // reports.
  int line = 0;
  for (const CMailCase& c : cases) {
    WillRun([&, c](CMemoryWindowSystem& w) {
      if (c.type) w.Type(ControlAt(10, 95)->handle, c.typed);
      w.Click(CAssertDialog::ID_SEND_MAIL);
    });
    int x = 1;
    line = __LINE__ + 1;
    VORN_ASSERT_CHECKED(x == 2)(x);
  }
  CAssert::SetMailAddresses("vorn-assert@localhost", "vorn-bugs@localhost");

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(server.Received(static_cast<int>(i)));
    EXPECT_EQ((std::vector<std::string>{"dev@test.local", "bugs@test.local"}), server.Envelope(i));
    EXPECT_NE(std::string::npos, server.Raw(i).find("\r\nSubject: BUGBUG: Cassert test program\r\n"));
    // In the mail, the watched value appears in its label form "const int x = 1", unlike the log's
    // "x = 1".
    const std::string body = "\r\n\r\n[ERROR] Assertion failed in file: " __FILE__ " at line: " +
                             std::to_string(line) + "\r\n\r\nExpression: 'x == 2'\r\n\r\n\r\n\r\n" +
                             "const int x = 1\r\n\r\n" + cases[i].description + "\r\n\r\n\r\n";
    EXPECT_EQ(body, server.Part(i, 0));
  }
}

// With no mail host set, sending fails. The reason is logged and the dialog still closes.
TEST_F(AssertMailTest, AReportThatCannotBeSentIsLogged) {
  WillClick(CAssertDialog::ID_SEND_MAIL);
  vorn::DefaultAssertHandler(Failed());
  EXPECT_TRUE(myLog.Has("CAssert::SendMail - the report was not sent: No mail host is set; the mail is not sent"));
  EXPECT_TRUE(Dialog()->destroyed);
}

}  // namespace
