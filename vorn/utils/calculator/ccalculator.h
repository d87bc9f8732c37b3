/*
 * Builds a calculator on the postfix evaluator. The constructor registers each function and "^"
 * both as an evaluator operand and as a priority-2 converter operator; Evaluate then converts the
 * infix text and calculates the result.
 */
#ifndef VORN_UTILS_CALCULATOR_CCALCULATOR_H
#define VORN_UTILS_CALCULATOR_CCALCULATOR_H

#include <cmath>
#include <string>

#include "vorn/utils/calculator/cinfixtopostfix.h"
#include "vorn/utils/calculator/cpostfix.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

// One-argument functions: nothing on an empty stack.
template <class T>
class CCalculatorFunction : public IPostfixOperand<T> {
 public:
  // Pops the top value and pushes the result in its place; an empty stack is left as it is.
  void Evaluate(CPostfix<T>* postfix) override {
    std::stack<T>& values = postfix->GetStack();
    if (values.empty()) return;
    T value = values.top();
    values.pop();
    values.push(Apply(value));
  }

 protected:
  virtual T Apply(T value) = 0;
};

template <class T>
class CCalculatorSin : public CCalculatorFunction<T> {
 protected:
  T Apply(T value) override { return static_cast<T>(std::sin(value)); }
};

template <class T>
class CCalculatorCos : public CCalculatorFunction<T> {
 protected:
  T Apply(T value) override { return static_cast<T>(std::cos(value)); }
};

template <class T>
class CCalculatorTan : public CCalculatorFunction<T> {
 protected:
  T Apply(T value) override { return static_cast<T>(std::tan(value)); }
};

template <class T>
class CCalculatorSqrt : public CCalculatorFunction<T> {
 protected:
  // For an integer T the cast truncates the result: sqrt of 10 gives 3 for int.
  T Apply(T value) override { return static_cast<T>(std::sqrt(value)); }
};

// "^": left raised to the power right.
template <class T>
class CCalculatorPow : public CPostfixBinary<T> {
 protected:
  T Apply(T left, T right) override { return static_cast<T>(std::pow(left, right)); }
};

// Evaluates infix texts with numbers, + - * / ^, sin cos tan sqrt and
// brackets. Callers put their variables into the text as numbers first.
template <class T>
class CCalculator : public CPostfix<T> {
 public:
  CCalculator() {
    Register("sin", &mySin);
    Register("cos", &myCos);
    Register("tan", &myTan);
    Register("sqrt", &mySqrt);
    Register("^", &myPow);
  }

  // 0 for the empty text.
  T Evaluate(const std::string& text) {
    if (text.empty()) return T(0);
    // The converter yields blank-separated postfix: "2*sin(0)" becomes "2 0 sin *".
    return this->Calculate(myConverter.Convert(text));
  }

 private:
  void Register(const std::string& name, IPostfixOperand<T>* operand) {
    this->AddOperand(name, operand);
    // Priority 2 binds tighter than * and /. Since operators are left-associative, "2^3^2" is
    // (2^3)^2 = 64.
    myConverter.AddOperator(name, 2);
  }

  CInfixToPostfix myConverter;
  // The operand objects are members registered by address, so they live exactly as long as the
  // calculator.
  CCalculatorSin<T> mySin;
  CCalculatorCos<T> myCos;
  CCalculatorTan<T> myTan;
  CCalculatorSqrt<T> mySqrt;
  CCalculatorPow<T> myPow;
};


}  // namespace vorn

#endif
