/*
 * Registers three tests that build CPostfix evaluators, alone or beside a CInfixToPostfix
 * converter, and register extra named operands on them. No expression is calculated, and each test
 * returns 0.
 */
#include "vorn/utils/calculator/ccalculator.h"
#include "vorn/utils/calculator/cinfixtopostfix.h"
#include "vorn/utils/calculator/cpostfix.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

int CPostfixTest() {
  {
    CPostfix<int> postfix;
  }
  {
    CPostfix<float> postfix;
  }
  {
    CPostfix<float> postfix;
  }
  {
    CPostfix<int> postfix;
  }
  return 0;
}

int CPostfixAndInfixToPostfix() {
  CPostfix<float> postfix;
  CInfixToPostfix converter;
  return 0;
}

// These operand objects are declared before every evaluator below, so they outlive them all;
// AddOperand stores only the pointer and the evaluator does not own it.
int CPostfixSinCosinTest() {
  CCalculatorSin<float> sine;
  CCalculatorCos<float> cosine;
  CCalculatorTan<float> tangent;
  CCalculatorPow<float> power;
  CCalculatorSqrt<float> root;
  {
    CPostfix<float> postfix;
    // AddOperand skips a null pointer and keeps the first operand registered under a name, so
    // adding "sin" a second time would leave the first one in place.
    postfix.AddOperand("sin", &sine);
    postfix.AddOperand("cos", &cosine);
    postfix.AddOperand("tan", &tangent);
  }
  {
    CInfixToPostfix converter;
    CPostfix<float> postfix;
    postfix.AddOperand("sin", &sine);
    postfix.AddOperand("cos", &cosine);
    postfix.AddOperand("tan", &tangent);
    converter.AddOperator("sin", 2);
    converter.AddOperator("cos", 2);
    converter.AddOperator("tan", 2);
  }
  {
    CPostfix<float> postfix;
    // "^" is a new name, but "+", "-", "*" and "/" are already registered by the constructor, so
    // adding an operand under one of those would be ignored.
    postfix.AddOperand("^", &power);
    postfix.AddOperand("sqrt", &root);
  }
  {
    CInfixToPostfix converter;
    CPostfix<float> postfix;
    postfix.AddOperand("^", &power);
    postfix.AddOperand("sqrt", &root);
    converter.AddOperator("^", 2);
    converter.AddOperator("sqrt", 2);
  }
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_CPostfixTest(&vorn::test::CPostfixTest, "CPostfixTest", __FILE__);
static vorn::CTestRegistrar reg_CPostfixAndInfixToPostfix(&vorn::test::CPostfixAndInfixToPostfix,
                                                          "CPostfixAndInfixToPostfix", __FILE__);
static vorn::CTestRegistrar reg_CPostfixSinCosinTest(&vorn::test::CPostfixSinCosinTest,
                                                     "CPostfixSinCosinTest", __FILE__);
