// Failing assertions: the report in the log, the watched values, the ban
// rules and when the dialog shows.

#include <string>
#include <vector>

#include "assertfixture.h"

namespace {

using vorn::CAssert;
using vorn::CAssertDialog;
using vorn::testing::AssertTest;

// theEvaluations counts the calls to Evaluated, so a test can tell which parts of an assertion
// statement ran. It lives for the whole run, so a test resets it before use.
int theEvaluations = 0;
int Evaluated(int v) {
  ++theEvaluations;
  return v;
}

}  // namespace

namespace watched {
enum CKind { KIND_A, KIND_B, KIND_C };
}  // namespace watched

namespace {

using watched::CKind;
using watched::KIND_C;

// The log holds the report line by line. CLogLines drops the last character of each written line,
// so no line ends in a newline. The first value follows "Values: " directly, and later ones are
// indented by eight spaces to line up with it. "Handled" comes last, once the dialog has been
// answered.
TEST_F(AssertTest, FailingAssertionWritesItsReportValuesAndHandled) {
  int x = 1;
  std::string name = "kitty";
  WillClick(CAssertDialog::ID_CONTINUE);
  // Taken on the line just above the statement, so __LINE__ + 1 is the line the report names.
  const int line = __LINE__ + 1;
  VORN_ASSERT_CHECKED(x == 2)(x)(name);
  const std::vector<std::string> expected = {
      "[ERROR] Assertion failed in file: " __FILE__ " at line: " + std::to_string(line),
      "",
      "Expression: 'x == 2'",
      "",
      "Values: x = 1",
      "        name = kitty",
      "        Handled"};
  EXPECT_EQ(expected, myLog.myLines);
  EXPECT_EQ(1, Dialogs());
  // Once the handler has returned, no assertion is left current.
  EXPECT_EQ(nullptr, vorn::GetCurrentAssert());
}

TEST_F(AssertTest, ManyValuesAndAMessage) {
  int a = 1, b = 2, c = 3, d = 4;
  WillClick(CAssertDialog::ID_CONTINUE);
  VORN_ASSERT_CHECKED(a > d)(a)(b)(c)(d).Message("a is the smallest");
  // The first four lines are the header, a blank, the expression and a blank, so the tail starts
  // at the values.
  const std::vector<std::string> tail(myLog.myLines.begin() + 4, myLog.myLines.end());
  EXPECT_EQ((std::vector<std::string>{"Values: a = 1", "        b = 2", "        c = 3", "        d = 4",
                                      "        ", "a is the smallest", "Handled"}),
            tail);
  // Every watched value of a checked statement shows as constant, so each row has only its label
  // and its value: 4 rows × 2 + the report and the prompt box (2) + six buttons (6) = 16.
  ASSERT_EQ(4u * 2 + 2 + 6, Controls().size()) << "constant rows have no Change button";
}

// With nothing watched, "Handled" sits right after "Values: ", and the report is five lines:
// header, blank, expression, blank, values.
TEST_F(AssertTest, WithoutValuesTheValuesLineHoldsHandled) {
  WillClick(CAssertDialog::ID_CONTINUE);
  VORN_ASSERT_CHECKED(1 + 1 == 3);
  ASSERT_EQ(5u, myLog.myLines.size());
  EXPECT_EQ("Expression: '1 + 1 == 3'", myLog.myLines[2]);
  EXPECT_EQ("Values: Handled", myLog.myLines[4]);
}

// VORN_ASSERT evaluates neither its condition, its watched value nor its message.
// VORN_ASSERT_CHECKED evaluates its condition once, and because Evaluated(1) is true, its watched
// Evaluated(2) never runs. The count therefore ends at 1.
TEST_F(AssertTest, EngineStatementsAreInertAndHeldConditionsSilent) {
  theEvaluations = 0;
  VORN_ASSERT(Evaluated(0))(Evaluated(1)).Message("never");
  VORN_ASSERT_CHECKED(Evaluated(1))(Evaluated(2));
  EXPECT_EQ(1, theEvaluations) << "only the checked condition runs, and it holds";
  EXPECT_TRUE(myLog.myLines.empty());
  EXPECT_EQ(0, Dialogs());
  // An inert statement fits anywhere a statement does.
  bool branch = false;
  // The outer condition is true, so branch stays false only if the else pairs with this if. Any if
  // left open inside the macro would have captured it.
  if (theEvaluations == 1)
    VORN_ASSERT(false);
  else
    branch = true;
  EXPECT_FALSE(branch);
}

// The step reads the first value box while the dialog waits. It must find the whole 48-character
// temporary (4 + 40 + 4) that was built in the statement.
TEST_F(AssertTest, WatchedTemporariesAreKeptAsCopies) {
  std::string shown;
  WillRun([&](vorn::platform::CMemoryWindowSystem& w) {
    if (const auto* value = ValueBox(0)) shown = value->text;
    w.Click(CAssertDialog::ID_CONTINUE);
  });
  VORN_ASSERT_CHECKED(false)(std::string("temp") + std::string(40, 'o') + "rary");
  EXPECT_EQ("temp" + std::string(40, 'o') + "rary", shown);
}

TEST_F(AssertTest, ValuesShowWithTheirTypes) {
  unsigned char byte = 200;
  int number = -3;
  const char* text = "literal";
  CKind kind = KIND_C;
  int* pointer = nullptr;
  std::vector<std::string> labels;
  std::vector<std::string> values;
  WillRun([&](vorn::platform::CMemoryWindowSystem& w) {
    for (const auto* c : Controls()) {
      // Labels are statics at x 10 from y 150 down, which skips the report static at y 10. Values
      // are statics at x 115 because constant rows get no edit box.
      if (c->className == "static" && c->x == 10 && c->y >= 150) labels.push_back(c->text);
      if (c->className == "static" && c->x == 115) values.push_back(c->text);
    }
    w.Click(CAssertDialog::ID_CONTINUE);
  });
  // !"shown" is false because the literal's address is not null.
  VORN_ASSERT_CHECKED(!"shown")(byte)(number)(text)(kind)(pointer);
  // A const char* is labelled as std::string. The enum gets its namespace-qualified name and shows
  // its value 2, since KIND_C is the third enumerator. A null pointer shows as "0".
  EXPECT_EQ((std::vector<std::string>{"const unsigned char byte = ", "const int number = ",
                                      "const std::string text = ", "const watched::CKind kind = ",
                                      "const int* pointer = "}),
            labels);
  ASSERT_EQ(5u, values.size());
  EXPECT_EQ("200", values[0]);
  EXPECT_EQ("-3", values[1]);
  EXPECT_EQ("literal", values[2]);
  EXPECT_EQ("2", values[3]);
  EXPECT_EQ("0", values[4]);
  // The log writes the unsigned char as the number 200, not as a character.
  EXPECT_TRUE(myLog.Has("Values: byte = 200"));
}

// The first failure's dialog gets Ignore, which bans the loop's statement, so i = 1 and i = 2 only
// log. The statement on the next line gets the queued Continue.
TEST_F(AssertTest, IgnoreBansThisAssertionOnlyButItStillReports) {
  WillClick(CAssertDialog::ID_IGNORE);
  WillClick(CAssertDialog::ID_CONTINUE);
  for (int i = 0; i < 3; ++i) VORN_ASSERT_CHECKED(i < 0)(i);
  EXPECT_EQ(1, Dialogs());
  VORN_ASSERT_CHECKED(false);
  EXPECT_EQ(2, Dialogs()) << "another line is not banned";
  int handled = 0, reports = 0;
  for (const std::string& l : myLog.myLines) {
    if (l.find("Handled") != std::string::npos) ++handled;
    if (l.find("[ERROR] Assertion failed") == 0) ++reports;
  }
  // Four failures occur, three in the loop and one after it. Each logs one report and one Handled
  // line, whether banned or not.
  EXPECT_EQ(4, handled);
  EXPECT_EQ(4, reports);
}

TEST_F(AssertTest, BanAllSilencesEveryDialogUntilCleared) {
  CAssert::SetBanAll(true);
  VORN_ASSERT_CHECKED(false);
  EXPECT_EQ(0, Dialogs());
  EXPECT_TRUE(myLog.Has("Handled"));

  CAssert::SetBanAll(false);
  WillClick(CAssertDialog::ID_IGNORE);
  // The two statements sit on different lines, so banning one leaves the other free to show a
  // dialog.
  auto failAt = [&](int which) {
    if (which == 0) VORN_ASSERT_CHECKED(false)(which);
    if (which == 1) VORN_ASSERT_CHECKED(false)(which);
  };
  failAt(0);
  EXPECT_EQ(1, Dialogs());
  failAt(0);
  EXPECT_EQ(1, Dialogs()) << "banned by Ignore";

  // Ignore All sets the global flag. The statement it answered is not left on the ban list,
  // because its dialog shows again once the flag is cleared.
  WillClick(CAssertDialog::ID_IGNORE_ALL);
  failAt(1);
  EXPECT_EQ(2, Dialogs());
  EXPECT_TRUE(CAssert::IsBanAll());
  failAt(1);
  EXPECT_EQ(2, Dialogs());

  CAssert::SetBanAll(false);
  WillClick(CAssertDialog::ID_CONTINUE);
  failAt(1);
  EXPECT_EQ(3, Dialogs()) << "dialogs come back once the flag is cleared";
  failAt(0);
  EXPECT_EQ(3, Dialogs()) << "but what Ignore banned stays silent";
}

// Ban entries are never cleared during the run, which is why these file names are unique to this
// test. A case is banned only when both its exact file string and its line equal one entry's.
// There is no path normalising, no match on the bare name and no mixing of one entry's file with
// another's line.
TEST_F(AssertTest, ABanEntryMatchesItsFileAndItsLineTogether) {
  // The ban list lives for the whole run: these file names are this test's own.
  const std::vector<std::pair<std::string, int>> banned = {{"ban-test/alpha.cpp", 40},
                                                           {"ban-test/beta.cpp", 70}};
  for (const auto& entry : banned) {
    // Only the file and the line are set, since Ban and IsBanned use just these two fields here.
    CAssert failed;
    failed.mySourceFile = entry.first;
    failed.myLine = entry.second;
    failed.Ban();
  }
  const struct {
    const char* what;
    const char* file;
    int line;
    bool banned;
  } cases[] = {
      {"the first entry's file and line", "ban-test/alpha.cpp", 40, true},
      {"the second entry's file and line", "ban-test/beta.cpp", 70, true},
      {"the first entry's line in another file", "ban-test/gamma.cpp", 40, false},
      {"the first entry's line in the second entry's file", "ban-test/beta.cpp", 40, false},
      {"the second entry's line in the first entry's file", "ban-test/alpha.cpp", 70, false},
      {"the line after the first entry's", "ban-test/alpha.cpp", 41, false},
      {"the line before the first entry's", "ban-test/alpha.cpp", 39, false},
      {"the same file written with a leading ./", "./ban-test/alpha.cpp", 40, false},
      {"only the file's own name", "alpha.cpp", 40, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CAssert failed;
    failed.mySourceFile = c.file;
    failed.myLine = c.line;
    EXPECT_EQ(c.banned, failed.IsBanned());
  }
}

// The inner assertion fires inside a step, while the outer dialog waits. It is logged along with a
// note that it gets no dialog, and the dialog count stays at 1.
TEST_F(AssertTest, AssertionDuringTheDialogGetsNoSecondDialog) {
  int inner = 7;
  WillRun([&](vorn::platform::CMemoryWindowSystem& w) {
    VORN_ASSERT_CHECKED(inner == 0)(inner);
    EXPECT_EQ(1, w.CountTopLevel("CAssertError"));
    w.Click(CAssertDialog::ID_CONTINUE);
  });
  int outer = 1;
  VORN_ASSERT_CHECKED(outer == 0)(outer);
  EXPECT_EQ(1, Dialogs());
  EXPECT_TRUE(myLog.Has("Expression: 'inner == 0'"));
  EXPECT_TRUE(myLog.Has("it gets no dialog of its own"));
  EXPECT_TRUE(myLog.Has("Values: outer = 1"));
  int handled = 0;
  for (const std::string& l : myLog.myLines) handled += l.find("Handled") != std::string::npos;
  // Both the inner and the outer assertions reach "Handled".
  EXPECT_EQ(2, handled);
  EXPECT_EQ(nullptr, vorn::GetCurrentAssert());
}

// No step is queued, so the wait finds no answer. The memory window system counts one unanswered
// wait, yet the dialog is destroyed and the handler returns.
TEST_F(AssertTest, ADialogWithoutAnAnswerClosesAndTheProgramGoesOn) {
  VORN_ASSERT_CHECKED(false);
  EXPECT_EQ(1, Dialogs());
  EXPECT_TRUE(Dialog()->destroyed);
  EXPECT_EQ(1, myWindows.GetUnansweredWaits());
}

// No fixture runs here, so no memory window system is set. With DISPLAY removed, no real window
// can open either, and the assertion must log this and return. DISPLAY is put back only if it had
// a value.
TEST(AssertWithoutDisplay, LogsThatNoDialogCanShowAndGoesOn) {
  vorn::testing::CLogLines log;
  const char* display = getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  vorn::platform::SetWindowSystem(nullptr);
  VORN_ASSERT_CHECKED(false);
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_TRUE(log.Has("no display to show the assertion dialog on"));
  EXPECT_TRUE(log.Has("Handled"));
}

}  // namespace
