#include "vorn/utils/calculator/cinfixtopostfix.h"

#include <vector>

#include "vorn/utils/string/string.h"

namespace vorn {

namespace {
typedef std::string::size_type Pos;
const Pos npos = std::string::npos;

// The type of the token read last, across calls; reset by every Convert.
int thePreviousTokenType = 0;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

// A run of signs ("- - +") whose end has been looked at and was not an
// operand: every sign in it is an operator. Remembered so that a long run
// is looked through once, not once per sign.
struct CInfixToPostfix::CScan {
  explicit CScan(const std::string& t) : text(t), operatorRunEnd(0) {}
  const std::string& text;
  Pos operatorRunEnd;
};

CInfixToPostfix::CInfixToPostfix() : myLeftBracket("("), myRightBracket(")"), mySeparator(" ") {
  AddOperator("+", 0);
  AddOperator("-", 0);
  AddOperator("/", 1);
  AddOperator("*", 1);
}

void CInfixToPostfix::AddOperator(const std::string& text, int priority) {
  if (text.empty()) return;
  myOperators.insert(std::make_pair(text, priority));
}

int CInfixToPostfix::GetPriority(const std::string& text) const {
  std::map<std::string, int>::const_iterator i = myOperators.find(text);
  return i == myOperators.end() ? 0 : i->second;
}

bool CInfixToPostfix::IsUnaryOperator(const std::string& text) const {
  return text == "+" || text == "-";
}

// The token at start without the sign rule: the earliest operator (on equal
// positions the first in name order), else the earliest bracket, else the
// text up to there as an operand.
std::string CInfixToPostfix::PlainToken(const std::string& text, Pos start, int& type,
                                        Pos& end) const {
  if (start >= text.size()) {
    end = text.size();
    return std::string();
  }
  Pos best = npos;
  std::string found;
  int foundType = type_none;
  for (Pos i = start; i < text.size() && best == npos; ++i) {
    for (std::map<std::string, int>::const_iterator op = myOperators.begin();
         op != myOperators.end(); ++op) {
      if (text.compare(i, op->first.size(), op->first) == 0) {
        best = i;
        found = op->first;
        foundType = type_operator;
        break;
      }
    }
    if (best != npos) break;
    if (text.compare(i, myLeftBracket.size(), myLeftBracket) == 0) {
      best = i;
      found = myLeftBracket;
      foundType = type_left_bracket;
    } else if (text.compare(i, myRightBracket.size(), myRightBracket) == 0) {
      best = i;
      found = myRightBracket;
      foundType = type_right_bracket;
    }
  }

  Pos first = start;
  while (first < text.size() && IsBlank(text[first])) ++first;
  if (best == npos || first < best) {
    Pos stop = best == npos ? text.size() : best;
    type = type_operand;
    end = stop;
    return Trim(text.substr(start, stop - start));
  }
  type = foundType;
  end = best + found.size();
  return found;
}

std::string CInfixToPostfix::NextToken(CScan& scan, Pos start, int& type, Pos& end) {
  const std::string& text = scan.text;
  if (start >= text.size()) {
    end = text.size();
    return std::string();
  }
  int tokenType = type;
  std::string token = PlainToken(text, start, tokenType, end);

  const int previous = thePreviousTokenType;
  const bool signPlace = previous == type_none || previous == type_operator ||
                         previous == type_left_bracket;
  if (tokenType == type_operator && IsUnaryOperator(token) && signPlace && end < text.size() &&
      start >= scan.operatorRunEnd) {
    // Look through the signs that follow: if the run ends in an operand,
    // all of it is one operand ("--3"); otherwise every sign is an operator.
    std::string signs = token;
    Pos at = end;
    for (;;) {
      int nextType = type_none;
      Pos nextEnd = at;
      std::string next = PlainToken(text, at, nextType, nextEnd);
      if (nextType == type_operator && IsUnaryOperator(next) && nextEnd < text.size()) {
        signs += next;
        at = nextEnd;
        continue;
      }
      if (nextType == type_operand) {
        token = signs + next;
        tokenType = type_operand;
        end = nextEnd;
      } else {
        scan.operatorRunEnd = at;
      }
      break;
    }
  }
  thePreviousTokenType = tokenType;
  type = tokenType;
  return token;
}

std::string CInfixToPostfix::GetNextToken(const std::string& text, int& type) {
  if (text.empty()) return std::string();
  CScan scan(text);
  Pos end = 0;
  return NextToken(scan, 0, type, end);
}

std::string CInfixToPostfix::Convert(const std::string& infix) {
  thePreviousTokenType = type_none;
  const std::string text = Trim(infix);
  CScan scan(text);
  std::string output;
  std::vector<std::string> stack;

  Pos pos = 0;
  while (pos < text.size()) {
    int type = type_none;
    Pos end = pos;
    std::string token = NextToken(scan, pos, type, end);
    if (end <= pos) break;
    pos = end;
    switch (type) {
      case type_operator: {
        const int priority = GetPriority(token);
        while (!stack.empty() && stack.back() != myLeftBracket &&
               GetPriority(stack.back()) >= priority) {
          output += stack.back() + mySeparator;
          stack.pop_back();
        }
        stack.push_back(token);
        break;
      }
      case type_left_bracket:
        stack.push_back(token);
        break;
      case type_right_bracket:
        while (!stack.empty() && stack.back() != myLeftBracket) {
          output += stack.back() + mySeparator;
          stack.pop_back();
        }
        if (!stack.empty()) stack.pop_back();
        break;
      default:
        output += token + mySeparator;
        break;
    }
  }
  while (!stack.empty()) {
    output += stack.back() + mySeparator;
    stack.pop_back();
  }
  if (!output.empty()) output.erase(output.size() - 1);
  return output;
}

}  // namespace vorn
