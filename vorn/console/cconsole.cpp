/*
 * Runs console lines: a line with comments, statements or a namespace is split up first, and each
 * plain part is a command call or a variable access. A plain line's text before its outermost
 * parentheses names a command, and each parameter inside them is itself executed as a line before
 * the command gets it. A name that is not a command is read or assigned as a variable, and unknown
 * variables spring into being as text on assignment. Commands are looked up but not owned;
 * variables are owned by the map. Every Execute and ExecuteFile runs under the shared
 * CConsoleBudget guards, which bound nesting and work per line.
 */
#include "vorn/console/cconsole.h"

#include <memory>
#include <typeinfo>
#include <vector>

#include "vorn/console/cconsolebudget.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/string/ctextfilereader.h"
#include "vorn/utils/string/string.h"

namespace vorn {

namespace {

// Finds the first "(" and the last ")" that stand outside double quotes.
// Quotes pair up from the left; after an unclosed quote nothing counts.
bool FindParamPart(const std::string& line, std::string::size_type& open,
                   std::string::size_type& close) {
  // Example: for f("a)", g(1)) open is 1, the quoted ")" at 4 is skipped, and close ends at 12,
  // the last character.
  open = std::string::npos;
  close = std::string::npos;
  bool quoted = false;
  for (std::string::size_type i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '(' && open == std::string::npos) open = i;
      if (c == ')') close = i;
    }
  }
  // False when either bracket is missing or the last ")" comes before the first "(", as in ")x(".
  return open != std::string::npos && close != std::string::npos && close > open;
}

// A piece that is one double-quoted string and nothing else.
bool IsQuotedLiteral(const std::string& text) {
  // "ab" passes, while "a""b" fails because its second quote is not the last character.
  return text.size() >= 2 && text[0] == '"' && text.find('"', 1) == text.size() - 1;
}

// Unlike IsQuotedLiteral, quotes inside the text are allowed, so "a" "b" passes.
bool StartsAndEndsWithQuote(const std::string& text) {
  return text.size() >= 2 && text[0] == '"' && text[text.size() - 1] == '"';
}

}  // namespace

// --- CConsoleVariable ---------------------------------------------------------

CConsoleVariable::CConsoleVariable(const std::string& name, bool readOnly)
    : myValue(), myName(name), myTypeName(typeid(std::string).name()), myReadOnly(readOnly) {}

void CConsoleVariable::FromString(const std::string& text) {
  // Writes to a read-only variable are dropped without notice.
  if (!myReadOnly) myValue = text;
}

std::string CConsoleVariable::ToString() const { return myValue; }

std::string CConsoleVariable::GetName() const { return myName; }

std::string CConsoleVariable::GetTypeName() const { return myTypeName; }

bool CConsoleVariable::IsReadOnly() const { return myReadOnly; }

// --- CConsole -------------------------------------------------------------------

CConsole::CConsole() : myCaseSensitive(false) {}

CConsole::~CConsole() { myVariables.clear(); }

std::string CConsole::MakeKey(const std::string& name) const {
  // Keys are made when an entry is inserted, so switching case sensitivity later changes how
  // existing uppercased keys are matched.
  return myCaseSensitive ? name : Uppercase(name);
}

std::string CConsole::Execute(const std::string& line, bool echo) {
  (void)echo;
  // The guard lives until Execute returns, so every nested Execute called from here counts against
  // this line's depth and call budget.
  CConsoleBudget::CLine budget;
  if (!budget.IsAllowed()) return "";
  if (IsComplex(line)) return ExecuteComplex(line);

  const std::string name = Trim(GetCommandName(line));
  // Parameters are evaluated before the command is looked up.
  std::unique_ptr<CConsoleParams> params(ParseParams(line));
  CConsoleCommandBinding* command = GetCommand(name);
  if (command == nullptr) return ExecuteVariable(line);
  // A line with "()" gets an empty parameter list here, not the parameterless form.
  if (params) return command->Execute(*params);
  return command->Execute();
}

std::string CConsole::ExecuteFile(const std::string& filename) {
  // Keeps the calling line's remaining call budget and restores it when the file ends.
  CConsoleBudget::CFile budget(filename);
  if (!budget.IsAllowed()) return "";
  CTextFileReader in(filename, MAX_FILE_LINE, MAX_FILE_SIZE);
  if (!in.IsOpen()) return "";

  std::string line;
  while (in.ReadLine(line)) {
    // Each file line starts with a fresh call budget.
    budget.StartLine();
    Execute(line, false);
    // Stops this file when a file nested inside it was refused for depth.
    if (budget.IsCut()) break;
  }
  if (in.HasError()) GetLogger()->Error() << "CConsole::ExecuteFile - " << in.GetError() << std::endl;
  return "";
}

std::string CConsole::ExecuteVariable(const std::string& line) {
  // Example: "a = b" splits at the first "=" outside quotes; "b" is executed, giving b's value, or
  // the text "b" when there is no such variable or command, and that is stored in a.
  if (FindOutsideQuotes("=", line, 0) != std::string::npos) {
    std::vector<std::string> pieces = SplitQuoted("=", line, 2);
    const std::string name = pieces.empty() ? std::string() : Trim(pieces[0]);
    const std::string value = pieces.size() > 1 ? Trim(Execute(pieces[1], false)) : std::string();
    SetVariable(name, value);
    // For a read-only variable this returns its unchanged value.
    return GetVariableValue(name);
  }
  const std::string name = Trim(line);
  IVariableRef* variable = FindVariable(name);
  // An unknown bare word evaluates to itself, which is how unquoted words become text values.
  return variable != nullptr ? variable->ToString() : name;
}

void CConsole::AddCommand(const std::string& name, CConsoleCommandBinding* command) {
  // The replaced binding is only dropped from the map, not deleted.
  RemoveCommand(name);
  myCommands.insert(CommandMap::value_type(MakeKey(name), command));
}

void CConsole::RemoveCommand(const std::string& name) { myCommands.erase(MakeKey(name)); }

CConsoleCommandBinding* CConsole::GetCommand(const std::string& name) const {
  CommandMap::const_iterator i = myCommands.find(MakeKey(name));
  return i != myCommands.end() ? i->second : nullptr;
}

void CConsole::SetCaseSensitive(bool caseSensitive) { myCaseSensitive = caseSensitive; }

bool CConsole::IsCaseSensitive() const { return myCaseSensitive; }

CConsole::CommandMap CConsole::GetCommands() const { return myCommands; }

std::string CConsole::GetCommandName(const std::string& line) const {
  std::string::size_type open, close;
  FindParamPart(line, open, close);
  // The name is not trimmed here; Execute trims it.
  return open == std::string::npos ? line : line.substr(0, open);
}

bool CConsole::IsComplex(const std::string& line) const {
  return FindOutsideQuotes("::", line, 0) != std::string::npos ||
         FindOutsideQuotes(";", line, 0) != std::string::npos ||
         FindOutsideQuotes("//", line, 0) != std::string::npos || Trim(line).empty();
}

std::string CConsole::ExecuteComplex(const std::string& line) {
  if (Trim(line).empty()) return "";
  // Only a comment at the very start is caught here; one after leading spaces leaves blank code,
  // which Execute again returns as "".
  if (line.compare(0, 2, "//") == 0) return "";

  // The comment goes first: nothing in it may split the line.
  const std::string::size_type comment = FindOutsideQuotes("//", line, 0);
  // With no comment, comment is npos and the whole line is kept.
  const std::string code = line.substr(0, comment);

  if (FindOutsideQuotes(";", code, 0) != std::string::npos) {
    std::string result;
    std::vector<std::string> statements = SplitQuoted(";", code);
    // Example: "a=1;b=2" gives "1\n2\n", one line per statement including a trailing newline.
    for (const std::string& statement : statements) result += Execute(statement, false) + "\n";
    return result;
  }
  if (FindOutsideQuotes("::", code, 0) != std::string::npos) {
    std::vector<std::string> pieces = SplitQuoted("::", code);
    if (pieces.size() < 2) return "";
    // Pieces after the second are not used.
    return ExecuteInNamespace(pieces[0], pieces[1]);
  }
  return Execute(code, false);
}

std::string CConsole::ExecuteInNamespace(const std::string& nameSpace, const std::string& line) {
  (void)nameSpace;
  return Execute(line, false);
}

CConsoleParams* CConsole::ParseParams(const std::string& line) {
  std::string::size_type open, close;
  if (!FindParamPart(line, open, close)) return nullptr;

  std::unique_ptr<CConsoleParams> params(new CConsoleParams);
  std::vector<std::string> pieces = SplitQuoted(",", line.substr(open + 1, close - open - 1));
  for (const std::string& piece : pieces) {
    // A quoted string is taken as it stands and never executed.
    const std::string trimmed = Trim(piece);
    const std::string text = IsQuotedLiteral(trimmed) ? trimmed : Trim(Execute(piece, false));
    // Example: "12" and "-3.5" become numbers; "abc" becomes text, and an executed result like
    // "\"x\"" is stored as x without its outer quotes.
    if (!text.empty() && text.find_first_not_of("0123456789.+-") != std::string::npos) {
      params->AddString(StartsAndEndsWithQuote(text) ? text.substr(1, text.size() - 2) : text);
    } else {
      params->AddNumber(CConsoleParamString(text).GetNumber());
    }
  }
  // The unique_ptr frees the list if parsing throws; release hands ownership to the caller.
  return params.release();
}

void CConsole::AddVariable(const std::string& name, IVariableRef* variable) {
  // Re-adding the same pointer under its name must stop here, since RemoveVariable would delete it
  // and the map would keep a dangling pointer.
  if (variable == nullptr || FindVariable(name) == variable) return;
  RemoveVariable(name);
  myVariables[MakeKey(name)].reset(variable);
}

void CConsole::RemoveVariable(const std::string& name) {
  VariableMap::iterator i = myVariables.find(MakeKey(name));
  if (i == myVariables.end()) return;
  myVariables.erase(i);
}

void CConsole::SetVariable(const std::string& name, const std::string& value) {
  IVariableRef* variable = FindVariable(name);
  if (variable == nullptr) {
    // Assignment to an unknown name defines a writable text variable.
    variable = new CConsoleVariable(name);
    myVariables[MakeKey(name)].reset(variable);
  }
  variable->FromString(value);
}

std::string CConsole::GetVariableValue(const std::string& name) const {
  IVariableRef* variable = FindVariable(name);
  // An unknown name reads as empty text.
  return variable != nullptr ? variable->ToString() : std::string();
}

IVariableRef* CConsole::FindVariable(const std::string& name) const {
  VariableMap::const_iterator i = myVariables.find(MakeKey(name));
  return i != myVariables.end() ? i->second.get() : nullptr;
}

}  // namespace vorn
