/*
 * Tests the console's line interpreter through its public calls. The fixture registers recording
 * commands that append to one shared calls log, and each test feeds lines to Execute or
 * ExecuteFile, then compares the returned text and that log. A subclass overrides
 * ExecuteInNamespace so that lines with a "name::" prefix are captured rather than run. Further
 * tests cover variables bound to program values and who deletes them, case handling of keys, the
 * parameter parser, the depth and execution budgets with their warnings, and CConsoleParams on its
 * own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "console/consolefixture.h"
#include "support/tempdir.h"
#include "vorn/console/cconsole.h"

namespace vorn {
namespace {

using testing::CRecordingCommand;

// A console whose namespace routing is recorded instead of executed.
class CNamespaceRecordingConsole : public CConsole {
 public:
  // Records the namespace and the rest of the statement as "[ns][line]" and returns the fixed text
  // "routed", so a test can tell from Execute's result that a statement went through routing. The
  // namespace keeps the blanks it had in the line, as the " A ::f( 1 )" case shows.
  std::string ExecuteInNamespace(const std::string& nameSpace, const std::string& line) override {
    routed.push_back("[" + nameSpace + "][" + line + "]");
    return "routed";
  }
  // The namespace test clears this before each case. The statement tests expect it to stay empty,
  // which shows their lines never reached routing.
  std::vector<std::string> routed;
};

class ConsoleTest : public ::testing::Test {
 protected:
  // num returns "7" and quiet returns "", so nesting them shows how a command's result text is
  // typed when it becomes a parameter: "7" arrives as the number 7 and "" as the number 0.
  ConsoleTest()
      : f("f", "F", &calls), g("g", "G", &calls), b("b", "B", &calls), num("num", "7", &calls),
        quiet("quiet", "", &calls) {
    console.AddCommand("f", &f);
    console.AddCommand("g", &g);
    console.AddCommand("b", &b);
    console.AddCommand("num", &num);
    // The key is spelled "Quiet" while rows use "quiet" and "qUIET", which exercises the default
    // lookup that ignores case.
    console.AddCommand("Quiet", &quiet);
  }

  // Declared before the commands, so it is built before them and outlives them; every command
  // keeps a pointer to it.
  std::vector<std::string> calls;
  CRecordingCommand f, g, b, num, quiet;
  // Declared last, so it is destroyed first, before the commands it holds pointers to.
  CNamespaceRecordingConsole console;
};

// One table row: the input line, the text Execute must return, and the calls log it must leave, in
// order.
struct LineCase {
  const char* line;
  const char* result;
  std::vector<std::string> calls;
};

// Each row runs one line and compares the returned text and the calls log. As the rows show,
// "1.2.3" reads as the number 1.2, "007" as 7 and a lone "+" as 0, while "1e5" stays text. Quoted
// pieces are always text.
TEST_F(ConsoleTest, LinesCallCommandsWithEvaluatedParameters) {
  // beyond the double range: read as the largest double of the sign
  const std::string hugeNumbers = "f(" + std::string(400, '9') + ", -" + std::string(400, '9') + ")";
  // A line with one statement returns its result as is. A line split at ";" returns each non-empty
  // statement's result followed by a newline, so "quiet; hello" gives "\nhello\n". Empty
  // statements are dropped. The split ignores parentheses: "f(g; b)" becomes "f(g", where f gets
  // no parameter list, and " b)", an unknown word that evaluates to "b)".
  const std::vector<LineCase> cases = {
      // names: trimmed, any case; a parameter part picks the list form
      {"f", "F", {"f"}},
      {"  \tf  ", "F", {"f"}},
      {"F", "F", {"f"}},
      {"qUIET", "", {"quiet"}},
      {"f()", "F", {"f()"}},
      {"f( )", "F", {"f(n:0)"}},  // a blank piece is the number 0
      {"f(,)", "F", {"f()"}},
      {"f(1,,2)", "F", {"f(n:1,n:2)"}},
      // literals, quotes, numbers
      {" f( 12 , \"x y\" , abc )", "F", {"f(n:12,s:x y,s:abc)"}},
      {"f(\"7\")", "F", {"f(s:7)"}},
      {"f(1e5, 1.2.3, -4, +, .5, 007)", "F", {"f(s:1e5,n:1.2,n:-4,n:0,n:0.5,n:7)"}},
      {"f(\"\")", "F", {"f(s:)"}},
      {hugeNumbers.c_str(), "F", {"f(n:1.79769e+308,n:-1.79769e+308)"}},
      // nested commands run first, in order; their results become the values
      {"f(g)", "F", {"g", "f(s:G)"}},
      {"f(g(), b)", "F", {"g()", "b", "f(s:G,s:B)"}},
      {"f(num)", "F", {"num", "f(n:7)"}},
      {"f(quiet)", "F", {"quiet", "f(n:0)"}},
      // commas inside nested parentheses are not protected
      {"f(g(1,2))", "F", {"g", "f(s:G,s:2))"}},
      // parameters are evaluated even when the command does not exist
      {"nosuch(g)", "nosuch(g)", {"g"}},
      // quoted text is never executed and its parentheses do not count
      {"f( \"a(b)\" )", "F", {"f(s:a(b))"}},
      {"f( \"b\" )", "F", {"f(s:b)"}},
      {"f( b )", "F", {"b", "f(s:B)"}},
      {"f( \"a)\", \"(b\" )", "F", {"f(s:a),s:(b)"}},
      {"f( \"a,b\" )", "F", {"f(s:a,b)"}},
      // unknown words evaluate to themselves
      {"hello", "hello", {}},
      {"  hello world  ", "hello world", {}},
      // comments
      {"f // leave", "F", {"f"}},
      {"// f", "", {}},
      {"   ", "", {}},
      {"", "", {}},
      {"f( \"x//y\" )", "F", {"f(s:x//y)"}},
      // statements
      {"f; g", "F\nG\n", {"f", "g"}},
      {"f;;g;", "F\nG\n", {"f", "g"}},
      {";", "", {}},
      {"f; g // b; num", "F\nG\n", {"f", "g"}},
      {"f( \"a;b\" )", "F", {"f(s:a;b)"}},
      {"f(g; b)", "F\nb)\n", {"f"}},
      {"quiet; hello", "\nhello\n", {"quiet"}},
  };
  // calls is cleared for each row so that each expectation sees only that line's calls; the
  // console itself carries over from row to row.
  for (const LineCase& c : cases) {
    calls.clear();
    EXPECT_EQ(c.result, console.Execute(c.line)) << "line: " << c.line;
    EXPECT_EQ(c.calls, calls) << "line: " << c.line;
  }
  // No row has "::" outside quotes, so nothing may have been routed.
  EXPECT_TRUE(console.routed.empty());
}

// Per the table, a line is split at ";" and cut at "//" before any statement is routed. The
// namespace is the text before the first "::", and the line passed on ends at the next "::", so
// "A::B::C" gives "[A][B]". The blank before "//" stays, and a statement with an empty namespace
// or an empty rest is not routed.
TEST_F(ConsoleTest, NamespaceLinesAreRoutedAfterStatementsSplit) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"A::B::C", {"[A][B]"}},
      {" A ::f( 1 )", {"[ A ][f( 1 )]"}},
      {"Audio::PlayEffect( \"boom.wav\" );", {"[Audio][PlayEffect( \"boom.wav\" )]"}},
      {"A::x; B::y", {"[A][x]", "[ B][y]"}},
      {"A::x // B::y", {"[A][x ]"}},
      {"::f", {}},
      {"A::", {}},
      {"f( \"A::x\" )", {}},
  };
  for (const auto& c : cases) {
    console.routed.clear();
    console.Execute(c.first);
    EXPECT_EQ(c.second, console.routed) << "line: " << c.first;
  }
  // A routed statement's result is whatever ExecuteInNamespace returned.
  EXPECT_EQ("routed", console.Execute("A::x"));
  // With an empty namespace, the line neither routes nor runs f; its result is "".
  EXPECT_EQ("", console.Execute("::f"));
}

// The base console runs the rest of the line itself, so the namespace text has no effect and f
// still receives its parameter.
TEST(ConsoleNamespace, BaseConsoleRunsTheLineItself) {
  std::vector<std::string> calls;
  CRecordingCommand f("f", "F", &calls);
  CConsole console;
  console.AddCommand("f", &f);
  EXPECT_EQ("F", console.Execute("Anything::f(2)"));
  EXPECT_EQ(std::vector<std::string>{"f(n:2)"}, calls);
}

TEST_F(ConsoleTest, AssignmentsCreateAndReadVariables) {
  EXPECT_EQ("5", console.Execute("x = 5"));
  EXPECT_EQ("5", console.Execute("x"));
  // Variable names are trimmed and matched without case, so " X " reads x.
  EXPECT_EQ("5", console.Execute(" X "));
  EXPECT_EQ("F", console.Execute("f(x)"));
  EXPECT_EQ(std::vector<std::string>{"f(n:5)"}, calls);

  // right sides are executed: chains and command results
  EXPECT_EQ("5", console.Execute("a = b2 = 5"));
  EXPECT_EQ("5", console.Execute("b2"));
  // Blanks around the right side are trimmed, but the inner ones stay.
  EXPECT_EQ("hello there", console.Execute("greeting =   hello there  "));
  // The quoted right side runs as an unknown word and evaluates to itself, quotes and all; the "="
  // inside the quotes does not split it again.
  EXPECT_EQ("\"a=b\"", console.Execute("q = \"a=b\""));
  // An empty right side still creates the variable, which can then be found under any case.
  EXPECT_EQ("", console.Execute("empty ="));
  EXPECT_EQ("", console.GetVariableValue("empty"));
  ASSERT_NE(nullptr, console.FindVariable("EMPTY"));

  // the whole text is stored, no splitting at blanks
  console.SetVariable("path", "a b  c");
  EXPECT_EQ("a b  c", console.GetVariableValue("PATH"));
  // An unknown name reads as "", just like an empty variable; only FindVariable tells the two
  // apart.
  EXPECT_EQ("", console.GetVariableValue("nosuch"));
}

// This records the cost of a nested command right of "=": g() runs twice before f runs once, and x
// stores f's result. The budget test below relies on this doubling at every level.
TEST_F(ConsoleTest, NestedCommandOnTheRightRunsTwice) {
  EXPECT_EQ("F", console.Execute("x = f(g())"));
  EXPECT_EQ((std::vector<std::string>{"g()", "g()", "f(s:G)"}), calls);
  EXPECT_EQ("F", console.GetVariableValue("x"));
}

TEST(ConsoleVariables, BoundVariablesKeepTheirValueOnBadText) {
  CConsole console;
  int speed = 3;
  bool flag = false;
  console.AddVariable("speed", &speed);
  console.AddVariable("flag", &flag);

  EXPECT_EQ("12", console.Execute("speed = 12"));
  EXPECT_EQ(12, speed);
  // Text that does not convert leaves the program variable as it was, and the assignment returns
  // the current value rather than the rejected text.
  EXPECT_EQ("12", console.Execute("speed = fast"));
  EXPECT_EQ(12, speed);
  // "FLAG" finds flag regardless of case, and "1" sets it true.
  EXPECT_EQ("1", console.Execute("FLAG = 1"));
  EXPECT_TRUE(flag);
  EXPECT_EQ("1", console.Execute("flag = maybe"));
  EXPECT_TRUE(flag);

  speed = 40;  // the console reads the program's variable, not a copy
  EXPECT_EQ("40", console.Execute("speed"));
}

// Counts live instances, to see who deletes variables.
class CCountedVariable : public IVariableRef {
 public:
  // Counts up when built and down when destroyed, so *live equals the number of instances alive;
  // the counter must outlive every instance.
  explicit CCountedVariable(int* live) : myLive(live) { ++*myLive; }
  ~CCountedVariable() override { --*myLive; }
  // Ignores every text and reports read-only, so no assignment can change what it shows.
  void FromString(const std::string&) override {}
  std::string ToString() const override { return "counted"; }
  std::string GetName() const override { return "counted"; }
  std::string GetTypeName() const override { return "counted"; }
  bool IsReadOnly() const override { return true; }

 private:
  int* myLive;
};

// Follows ownership through each call. A new object under an existing key deletes the old one,
// RemoveVariable deletes its object, and destroying the console deletes whatever is left; live
// checks the count after each step.
TEST(ConsoleVariables, ConsoleOwnsItsVariables) {
  int live = 0;
  {
    CConsole console;
    CCountedVariable* first = new CCountedVariable(&live);
    console.AddVariable("v", first);
    console.AddVariable("V", first);  // the same object again is kept
    EXPECT_EQ(1, live);
    console.AddVariable("v", new CCountedVariable(&live));  // replaces and deletes
    EXPECT_EQ(1, live);
    EXPECT_EQ("counted", console.Execute("v"));
    console.RemoveVariable("v");
    EXPECT_EQ(0, live);
    // Once removed, the name is an unknown word again and evaluates to itself.
    EXPECT_EQ("v", console.Execute("v"));

    console.AddVariable("w", new CCountedVariable(&live));
    // a read-only variable ignores assignment
    EXPECT_EQ("counted", console.Execute("w = 3"));
    EXPECT_EQ(1, live);
  }
  EXPECT_EQ(0, live);
}

// Commands are kept by pointer only. Adding under "CMD" replaces the earlier "cmd", and removing
// or replacing a command leaves the object to its owner.
TEST_F(ConsoleTest, CommandsAreNotOwnedAndReplaceByKey) {
  CConsole plain;
  std::vector<std::string> log;
  CRecordingCommand first("first", "1", &log), second("second", "2", &log);
  plain.AddCommand("cmd", &first);
  plain.AddCommand("CMD", &second);
  EXPECT_EQ("2", plain.Execute("Cmd"));
  EXPECT_EQ(&second, plain.GetCommand("cmd"));
  ASSERT_EQ(1u, plain.GetCommands().size());
  // The stored key is "CMD", the spelling of the later add, even though lookups ignore case.
  EXPECT_EQ("CMD", plain.GetCommands().begin()->first);
  plain.RemoveCommand("cMd");
  EXPECT_EQ(nullptr, plain.GetCommand("cmd"));
  // With no command left under that key, the name evaluates to itself.
  EXPECT_EQ("cmd", plain.Execute("cmd"));
  // the commands are still alive: the console never deletes them
  EXPECT_EQ("1", first.Execute());
}

TEST(ConsoleCase, CaseSensitiveConsoleUsesNamesAsKeys) {
  std::vector<std::string> calls;
  CRecordingCommand f("f", "called", &calls);
  CConsole console;
  console.SetCaseSensitive(true);
  EXPECT_TRUE(console.IsCaseSensitive());
  console.AddCommand("f", &f);
  console.Execute("x = 1");
  EXPECT_EQ("called", console.Execute("f"));
  // With case sensitivity on, "F" and "X" no longer match f and x and evaluate to themselves,
  // while the exact spellings still work.
  EXPECT_EQ("F", console.Execute("F"));
  // Keys are stored exactly as spelled when added.
  EXPECT_EQ("f", console.GetCommands().begin()->first);
  EXPECT_EQ("X", console.Execute("X"));
  EXPECT_EQ("1", console.Execute("x"));
}

// A line counts as complex when it holds ";", "::" or "//" outside quotes, or holds only blanks;
// separators inside quotes do not count. GetCommandName returns the untrimmed text before the
// first "(" outside quotes, or the whole line when there is none.
TEST(ConsoleGrammar, ComplexAndCommandName) {
  CConsole console;
  EXPECT_TRUE(console.IsComplex("a;b"));
  EXPECT_TRUE(console.IsComplex("a::b"));
  EXPECT_TRUE(console.IsComplex("a // b"));
  EXPECT_TRUE(console.IsComplex(" \t "));
  EXPECT_FALSE(console.IsComplex("f( \"a;b::c//d\" )"));
  EXPECT_FALSE(console.IsComplex("f(1)"));
  EXPECT_EQ("cmd", console.GetCommandName("cmd(1)"));
  EXPECT_EQ("cmd ", console.GetCommandName("cmd (1)"));
  EXPECT_EQ("whole line", console.GetCommandName("whole line"));
  EXPECT_EQ("say \"(\" ", console.GetCommandName("say \"(\" (1)"));
}

// ParseParams gives null unless a "(" outside quotes is later followed by ")". For "f()" it gives
// an empty list, which the caller owns and must delete.
TEST(ConsoleParseParams, NoParameterPartGivesNull) {
  CConsole console;
  EXPECT_EQ(nullptr, console.ParseParams("f"));
  EXPECT_EQ(nullptr, console.ParseParams("f("));
  EXPECT_EQ(nullptr, console.ParseParams("f)"));
  EXPECT_EQ(nullptr, console.ParseParams(") f ("));
  EXPECT_EQ(nullptr, console.ParseParams("f \"(1)\""));
  CConsoleParams* params = console.ParseParams("f()");
  ASSERT_NE(nullptr, params);
  EXPECT_EQ(0, params->GetParamCount());
  delete params;
}

// Returns depth copies of open followed by depth copies of close; for example, Nested("f(", ")",
// 2) gives "f(f())".
std::string Nested(const std::string& open, const std::string& close, int depth) {
  std::string line;
  for (int i = 0; i < depth; ++i) line += open;
  for (int i = 0; i < depth; ++i) line += close;
  return line;
}

TEST_F(ConsoleTest, RunawayNestingIsCutWithOneWarningPerLine) {
  vorn::testing::CLogCapture log;
  // ordinary nesting runs to the innermost call
  EXPECT_EQ("F", console.Execute(Nested("f(", ")", 100)));
  ASSERT_EQ(100u, calls.size());
  EXPECT_EQ("f()", calls.front());
  EXPECT_EQ("f(s:F)", calls.back());
  EXPECT_TRUE(log.lines.empty());

  // far deeper than the stack allows: the inner levels give ""
  calls.clear();
  // With 50000 levels only MAX_EXECUTE_DEPTH calls run. The innermost f that does run gets "" from
  // its cut inner call and reads it as the number 0, and one warning covers the whole line.
  EXPECT_EQ("F", console.Execute(Nested("f(", ")", 50000)));
  ASSERT_EQ(static_cast<size_t>(CConsole::MAX_EXECUTE_DEPTH), calls.size());
  EXPECT_EQ("f(n:0)", calls.front());
  ASSERT_EQ(1u, log.lines.size());
  EXPECT_EQ(CLogger::LEVEL_WARNING, log.levels[0]);

  // assignment chains nest too; the next line is reported again
  EXPECT_EQ("", console.Execute(Nested("a = ", "", 50000) + "1"));
  EXPECT_EQ(2u, log.lines.size());
  EXPECT_EQ("2", console.Execute("a = 2"));
}

TEST_F(ConsoleTest, NestedAssignmentsAreCutAfterTheLinesBudget) {
  vorn::testing::CLogCapture log;
  // A nested command right of "=" runs twice, so forty levels would run
  // 2^40 times; the budget stops the line.
  console.Execute(Nested("a=f(", ")", 40));
  // MAX_EXECUTE_CALLS is the budget of one line, and a single warning marks where it ran out.
  EXPECT_LE(calls.size(), static_cast<size_t>(CConsole::MAX_EXECUTE_CALLS));
  ASSERT_EQ(1u, log.lines.size());
  EXPECT_EQ(CLogger::LEVEL_WARNING, log.levels[0]);

  // The next line has a budget of its own.
  calls.clear();
  EXPECT_EQ("F", console.Execute("f( 1 )"));
  EXPECT_EQ((std::vector<std::string>{"f(n:1)"}), calls);
}

// Each of the three runaway lines logs its own warning, and the last line still runs f(n:2). So
// every line of a file gets its own budget, and a line that is cut does not stop the file.
TEST_F(ConsoleTest, EachLineOfAFileHasItsOwnBudget) {
  vorn::testing::CTempDir dir;
  std::string script;
  for (int i = 0; i < 3; ++i) script += Nested("a=f(", ")", 40) + "\n";
  script += "f( 2 )\n";
  vorn::testing::WriteFile("runaway.txt", script);
  vorn::testing::CLogCapture log;
  console.ExecuteFile("runaway.txt");
  EXPECT_EQ(3u, log.lines.size());
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ("f(n:2)", calls.back());
}

// A "//" outside quotes ends the line before it is split or routed, so any ";" or "::" after it
// has no effect.
TEST_F(ConsoleTest, CommentsNeverChangeWhatALineDoes) {
  const std::vector<LineCase> cases = {
      {"f // see a::b", "F", {"f"}},
      {"f // a; g", "F", {"f"}},
      {"f( 1 ) // g; b::c", "F", {"f(n:1)"}},
      {"f( \"a::b\" ) // ; g", "F", {"f(s:a::b)"}},
      {"f; g // b::c", "F\nG\n", {"f", "g"}},
      {"  // g; b::c", "", {}},
  };
  for (const LineCase& c : cases) {
    calls.clear();
    EXPECT_EQ(c.result, console.Execute(c.line)) << "line: " << c.line;
    EXPECT_EQ(c.calls, calls) << "line: " << c.line;
  }
  EXPECT_TRUE(console.routed.empty());
}

// Runs the file named by its parameter on the console it belongs to, as
// "load" does.
class CLoadCommand : public CConsoleCommandBinding {
 public:
  // Holds the console without owning it; the console must outlive the command.
  explicit CLoadCommand(CConsole* console) : myConsole(console) {}
  // Returns ExecuteFile's result as the result of the loading statement.
  std::string Execute(CConsoleParams& params) override { return myConsole->ExecuteFile(params.GetString(0)); }
  std::string Execute() override { return ""; }

 private:
  CConsole* myConsole;
};

TEST_F(ConsoleTest, EachLineOfAFileLoadedFromALineHasItsOwnBudget) {
  vorn::testing::CTempDir dir;
  // Each line runs 6001 times, well inside one budget; three of them are not.
  std::string statements = "f";
  for (int i = 1; i < 6000; ++i) statements += ";f";
  vorn::testing::WriteFile("heavy.txt", statements + "\n" + statements + "\n" + statements + "\n");
  CLoadCommand load(&console);
  console.AddCommand("load", &load);
  vorn::testing::CLogCapture log;
  console.Execute("load( \"heavy.txt\" ); g");
  EXPECT_TRUE(log.lines.empty());
  // 18001 is three lines of 6000 f calls plus the g that follows the load on the same line.
  ASSERT_EQ(18001u, calls.size());
  // The loading line goes on with what its own budget left.
  EXPECT_EQ("g", calls.back());
}

// --- files ------------------------------------------------------------------------

TEST_F(ConsoleTest, FilesRunLineByLineWithCrLfLineEnds) {
  vorn::testing::CTempDir dir;
  vorn::testing::WriteFile("script.txt", "f(1)\r\ng\r\nx = 5\r\n// comment\r\n\r\nf( x )");
  // CRLF line ends are stripped, comment and blank lines run nothing, and a variable set on one
  // line is seen by later ones. The file's result is "", even though its last line's f returns
  // "F".
  EXPECT_EQ("", console.ExecuteFile("script.txt"));
  EXPECT_EQ((std::vector<std::string>{"f(n:1)", "g", "f(n:5)"}), calls);
  EXPECT_EQ("5", console.GetVariableValue("x"));

  calls.clear();
  // A file that cannot be read also returns "" and runs nothing.
  EXPECT_EQ("", console.ExecuteFile("missing.txt"));
  EXPECT_TRUE(calls.empty());
}

// Runs a named file in the console it was given, like "load" does.
class CRunFileCommand : public CConsoleCommandBinding {
 public:
  explicit CRunFileCommand(CConsole* console) : myConsole(console) {}
  std::string Execute(CConsoleParams& params) override {
    // Drops ExecuteFile's result and returns "", unlike CLoadCommand.
    myConsole->ExecuteFile(params.GetString(0));
    return "";
  }
  std::string Execute() override { return ""; }

 private:
  CConsole* myConsole;
};

TEST_F(ConsoleTest, SelfLoadingFileStopsAtTheDepthLimit) {
  vorn::testing::CTempDir dir;
  vorn::testing::CLogCapture log;
  CRunFileCommand run(&console);
  console.AddCommand("run", &run);

  vorn::testing::WriteFile("self.txt", "f\nrun( \"self.txt\" )\n");
  // self.txt runs f and then loads itself, adding one f per level. So the count of f calls equals
  // MAX_FILE_DEPTH, and a single warning naming the file is logged when the next load is refused.
  console.ExecuteFile("self.txt");
  EXPECT_EQ(static_cast<size_t>(CConsole::MAX_FILE_DEPTH), calls.size());
  ASSERT_EQ(1u, log.lines.size());
  EXPECT_EQ(CLogger::LEVEL_WARNING, log.levels[0]);
  EXPECT_TRUE(log.Contains("self.txt"));

  // Two self-loads per file would multiply without end; the runaway chain is
  // cut as a whole and the outermost file goes on.
  calls.clear();
  vorn::testing::WriteFile("twice.txt", "run( \"twice.txt\" )\nrun( \"twice.txt\" )\ng\n");
  vorn::testing::WriteFile("outer.txt", "run( \"twice.txt\" )\nb\n");
  console.ExecuteFile("outer.txt");
  // Only b is logged, so no g from twice.txt ever ran: everything under outer.txt's first line was
  // dropped before outer.txt went on.
  EXPECT_EQ(std::vector<std::string>{"b"}, calls);

  // a normal nested file afterwards runs completely
  calls.clear();
  vorn::testing::WriteFile("inner.txt", "g\n");
  vorn::testing::WriteFile("main.txt", "f\nrun( \"inner.txt\" )\nb\n");
  console.ExecuteFile("main.txt");
  // After the cut the file depth is back to normal: main.txt runs f, then inner.txt's g, then b.
  EXPECT_EQ((std::vector<std::string>{"f", "g", "b"}), calls);
}

// --- parameters -----------------------------------------------------------------

TEST(ConsoleParams, OutOfRangeReadsAsEmpty) {
  CConsoleParams params;
  params.AddString("text");
  params.AddNumber(2.5);
  params.AddEmpty();
  EXPECT_EQ(3, params.GetParamCount());
  // Index 2, an empty parameter, reads the same as indexes 3, 100 and -1, which are out of range:
  // type TYPE_EMPTY, string "" and number 0.
  for (int index : {2, 3, 100, -1}) {
    EXPECT_EQ(CConsoleParam::TYPE_EMPTY, params.GetType(index)) << index;
    EXPECT_TRUE(params.IsType(index, CConsoleParam::TYPE_EMPTY)) << index;
    EXPECT_FALSE(params.IsType(index, CConsoleParam::TYPE_STRING)) << index;
    EXPECT_EQ("", params.GetString(index)) << index;
    EXPECT_EQ(0, params.GetNumber(index)) << index;
  }
  // writing through an out-of-range parameter changes nothing
  params.Get(7)->SetString("x");
  EXPECT_EQ("", params.GetString(7));

  params.PopFront();
  EXPECT_EQ(2, params.GetParamCount());
  EXPECT_EQ(2.5, params.GetNumber(0));
  params.Clear();
  // PopFront on an empty list leaves it empty.
  params.PopFront();
  EXPECT_EQ(0, params.GetParamCount());
}

// Numbers print with six significant digits, so 3.14159265 gives "3.14159" and 1234567 gives
// "1.23457e+06". Text reads as its leading number ("12abc" gives 12), as 0 when there is none, and
// as the largest double when it goes past the double range.
TEST(ConsoleParams, ConversionsBetweenTextAndNumber) {
  CConsoleParams params;
  params.AddNumber(3.14159265);
  params.AddNumber(1234567.0);
  params.AddString("12abc");
  params.AddString("abc");
  params.AddString(std::string(400, '9'));
  EXPECT_EQ("3.14159", params.GetString(0));
  EXPECT_EQ("1.23457e+06", params.GetString(1));
  EXPECT_EQ(12, params.GetNumber(2));
  EXPECT_EQ(0, params.GetNumber(3));
  EXPECT_EQ(std::numeric_limits<double>::max(), params.GetNumber(4));

  // SetString with text that is no number leaves the stored number as it was, while "8" replaces
  // it.
  params.Get(0)->SetString("not a number");
  EXPECT_EQ(3.14159265, params.GetNumber(0));
  params.Get(0)->SetString("8");
  EXPECT_EQ(8, params.GetNumber(0));
  // SetNumber on a string parameter stores the text "0.5" and keeps the type TYPE_STRING.
  params.Get(3)->SetNumber(0.5);
  EXPECT_EQ("0.5", params.GetString(3));
  EXPECT_EQ(CConsoleParam::TYPE_STRING, params.GetType(3));
}

// Copy construction and assignment copy each parameter with its type, so changing or clearing the
// source does not reach the copy. Self-assignment through a reference keeps all three, and Add
// appends a parameter taken from another list, here the number 1 at index 3.
TEST(ConsoleParams, CopiesAreDeepAndKeepTypes) {
  CConsoleParams params;
  params.AddString("a");
  params.AddNumber(1);
  params.AddEmpty();
  CConsoleParams copy(params);
  params.Get(0)->SetString("changed");
  params.Clear();
  ASSERT_EQ(3, copy.GetParamCount());
  EXPECT_EQ("a", copy.GetString(0));
  EXPECT_EQ(CConsoleParam::TYPE_NUMBER, copy.GetType(1));
  EXPECT_EQ(CConsoleParam::TYPE_EMPTY, copy.GetType(2));

  CConsoleParams assigned;
  assigned.AddString("old");
  assigned = copy;
  CConsoleParams& same = assigned;
  assigned = same;
  EXPECT_EQ(3, assigned.GetParamCount());
  assigned.Add(copy.Get(1));
  EXPECT_EQ(1, assigned.GetNumber(3));
}

}  // namespace
}  // namespace vorn
