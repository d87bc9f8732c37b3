#ifndef VORN_UTILS_CALCULATOR_CINFIXTOPOSTFIX_H
#define VORN_UTILS_CALCULATOR_CINFIXTOPOSTFIX_H

#include <map>
#include <string>

namespace vorn {

// Turns an infix expression into a postfix text of blank-separated tokens.
// Operators are found anywhere in the text, also inside longer words; all
// operators are left-associative, and a sign in front of a number (at the
// start, after an operator or after "(") belongs to the number.
class CInfixToPostfix {
 public:
  enum token_type {
    type_none = 0,
    type_operator = 1,
    type_left_bracket = 3,
    type_right_bracket = 4,
    type_operand = 5
  };

  // "+" and "-" with priority 0, "*" and "/" with priority 1.
  CInfixToPostfix();

  std::string Convert(const std::string& infix);

  // A text already present keeps its priority.
  void AddOperator(const std::string& text, int priority);
  // 0 for a text that is not registered.
  int GetPriority(const std::string& text) const;
  // The next token of the text and its type.
  std::string GetNextToken(const std::string& text, int& type);
  // True for "+" and "-".
  bool IsUnaryOperator(const std::string& text) const;

 private:
  struct CScan;
  std::string NextToken(CScan& scan, std::string::size_type start, int& type,
                        std::string::size_type& end);
  std::string PlainToken(const std::string& text, std::string::size_type start, int& type,
                         std::string::size_type& end) const;

  std::map<std::string, int> myOperators;
  std::string myLeftBracket;
  std::string myRightBracket;
  std::string mySeparator;
};

}  // namespace vorn

#endif
