#ifndef VORN_UTILS_CALCULATOR_CPOSTFIX_H
#define VORN_UTILS_CALCULATOR_CPOSTFIX_H

#include <map>
#include <stack>
#include <string>
#include <type_traits>
#include <vector>

#include "vorn/utils/string/string.h"

namespace vorn {

template <class T>
class CPostfix;

// A named operator or function of the evaluator; it works on the value
// stack of the evaluator it is given.
template <class T>
class IPostfixOperand {
 public:
  virtual ~IPostfixOperand() {}
  virtual void Evaluate(CPostfix<T>* postfix) = 0;
};

// Arithmetic that is defined for every operand: integers wrap around
// instead of overflowing.
template <class T>
T PostfixAdd(T left, T right) {
  if constexpr (std::is_integral<T>::value) {
    typedef typename std::make_unsigned<T>::type U;
    return static_cast<T>(static_cast<U>(left) + static_cast<U>(right));
  } else {
    return left + right;
  }
}

template <class T>
T PostfixSubtract(T left, T right) {
  if constexpr (std::is_integral<T>::value) {
    typedef typename std::make_unsigned<T>::type U;
    return static_cast<T>(static_cast<U>(left) - static_cast<U>(right));
  } else {
    return left - right;
  }
}

template <class T>
T PostfixMultiply(T left, T right) {
  if constexpr (std::is_integral<T>::value) {
    typedef typename std::make_unsigned<T>::type U;
    return static_cast<T>(static_cast<U>(left) * static_cast<U>(right));
  } else {
    return left * right;
  }
}

// Division by zero gives 0.
template <class T>
T PostfixDivide(T left, T right) {
  if (right == T(0)) return T(0);
  if constexpr (std::is_integral<T>::value && std::is_signed<T>::value) {
    // The one quotient that does not fit, minimum / -1, wraps as well.
    if (right == T(-1)) return PostfixSubtract(T(0), left);
  }
  return left / right;
}

// Base of "+" and "-": a missing left operand counts as 0.
template <class T>
class CPostfixSignOperator : public IPostfixOperand<T> {
 public:
  void Evaluate(CPostfix<T>* postfix) override {
    std::stack<T>& values = postfix->GetStack();
    if (values.empty()) return;
    T right = values.top();
    values.pop();
    T left = T(0);
    if (!values.empty()) {
      left = values.top();
      values.pop();
    }
    values.push(Apply(left, right));
  }

 protected:
  virtual T Apply(T left, T right) = 0;
};

template <class T>
class CPostfixPlus : public CPostfixSignOperator<T> {
 protected:
  T Apply(T left, T right) override { return PostfixAdd(left, right); }
};

template <class T>
class CPostfixMinus : public CPostfixSignOperator<T> {
 protected:
  T Apply(T left, T right) override { return PostfixSubtract(left, right); }
};

// Base of the operators that need both operands: without a left operand
// the right one is dropped and nothing is pushed.
template <class T>
class CPostfixBinary : public IPostfixOperand<T> {
 public:
  void Evaluate(CPostfix<T>* postfix) override {
    std::stack<T>& values = postfix->GetStack();
    if (values.empty()) return;
    T right = values.top();
    values.pop();
    if (values.empty()) return;
    T left = values.top();
    values.pop();
    values.push(Apply(left, right));
  }

 protected:
  virtual T Apply(T left, T right) = 0;
};

template <class T>
class CPostfixMultiply : public CPostfixBinary<T> {
 protected:
  T Apply(T left, T right) override { return PostfixMultiply(left, right); }
};

template <class T>
class CPostfixDivide : public CPostfixBinary<T> {
 protected:
  T Apply(T left, T right) override { return PostfixDivide(left, right); }
};

// Evaluates a postfix text of blank-separated tokens on a value stack. The
// stack belongs to the object and keeps what malformed expressions leave.
template <class T>
class CPostfix {
 public:
  CPostfix() : mySeparator(" ") {
    AddOperand("+", &myPlus);
    AddOperand("-", &myMinus);
    AddOperand("*", &myMultiply);
    AddOperand("/", &myDivide);
  }
  virtual ~CPostfix() {}

  // A name already present keeps its operand. The operand is not owned.
  void AddOperand(const std::string& name, IPostfixOperand<T>* operand) {
    if (operand == nullptr) return;
    myOperands.insert(std::make_pair(name, operand));
  }

  // Runs the registered names, pushes the numbers (pieces made only of
  // "0123456789.+-"; the longest number at their start, 0 if there is none)
  // and skips everything else; then GetResult.
  T Calculate(const std::string& postfix) {
    std::vector<std::string> pieces = Split(mySeparator, postfix);
    for (std::vector<std::string>::const_iterator i = pieces.begin(); i != pieces.end(); ++i) {
      const std::string piece = Trim(*i);
      typename std::map<std::string, IPostfixOperand<T>*>::iterator op = myOperands.find(piece);
      if (op != myOperands.end()) {
        op->second->Evaluate(this);
      } else if (!piece.empty() && piece.find_first_not_of("0123456789.+-") == std::string::npos) {
        T value = T(0);
        ParseText(piece, value);
        myStack.push(value);
      }
    }
    return GetResult();
  }

  // The top of the stack, taken off it; 0 for an empty stack.
  T GetResult() {
    if (myStack.empty()) return T(0);
    T value = myStack.top();
    myStack.pop();
    return value;
  }

  std::stack<T>& GetStack() { return myStack; }

 private:
  CPostfix(const CPostfix&) = delete;
  CPostfix& operator=(const CPostfix&) = delete;

  std::stack<T> myStack;
  std::map<std::string, IPostfixOperand<T>*> myOperands;
  CPostfixPlus<T> myPlus;
  CPostfixMinus<T> myMinus;
  CPostfixMultiply<T> myMultiply;
  CPostfixDivide<T> myDivide;
  std::string mySeparator;
};

}  // namespace vorn

#endif
