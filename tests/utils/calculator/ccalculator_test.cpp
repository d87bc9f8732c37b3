// The expression calculator: tokens, postfix forms and values, malformed
// input, and results that do not fit an int.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "vorn/utils/calculator/ccalculator.h"
#include "vorn/utils/calculator/cinfixtopostfix.h"
#include "vorn/utils/calculator/cpostfix.h"
#include "vorn/utils/string/string.h"

namespace vorn {
namespace {

// A converter with the calculator's functions, as CCalculator sets it up.
void AddFunctions(CInfixToPostfix& converter) {
  for (const char* f : {"sin", "cos", "tan", "sqrt", "^"}) converter.AddOperator(f, 2);
}

TEST(Calculator, ExpressionsConvertAndEvaluate) {
  const struct {
    const char* infix;
    const char* postfix;
    double value;
  } cases[] = {
      {"1+2*3", "1 2 3 * +", 7},
      {"(1+2)*3", "1 2 + 3 *", 9},
      {"2^3^2", "2 3 ^ 2 ^", 64},
      {"-2^2", "-2 2 ^", 4},
      {"3*-2", "3 -2 *", -6},
      {"-(2)", "2 -", -2},
      {"sin(0)", "0 sin", 0},
      {"2*sin(0)+1", "2 0 sin * 1 +", 1},
      {"sqrt(16)", "16 sqrt", 4},
      {"10 - 4 - 3", "10 4 - 3 -", 3},
      {"8 / 2 / 2", "8 2 / 2 /", 2},
      {"1/0", "1 0 /", 0},
      {"abc+1", "abc 1 +", 1},
      {"--3", "--3", 0},
      {"- - 3", "--3", 0},
      {"2*+2.5", "2 +2.5 *", 5},
      {"1.2.3+1", "1.2.3 1 +", 2.2},
      {"((2)", "2 (", 2},
      {"(2))", "2", 2},
      {"  \t1 + 1 \t", "1 1 +", 2},
      {"100 - 4", "100 4 -", 96},
      // A sign in front of a bracket or a function is an operator.
      {"-sqrt(4)", "4 sqrt -", -2},
      // Functions take the next value or bracketed group.
      {"sqrt 9 + 1", "9 sqrt 1 +", 4},
      // Operators are found inside words too.
      {"cost", "t cos", 0},
  };
  for (const auto& c : cases) {
    CInfixToPostfix converter;
    AddFunctions(converter);
    EXPECT_EQ(c.postfix, converter.Convert(c.infix)) << c.infix;
    CCalculator<double> calculator;
    EXPECT_NEAR(c.value, calculator.Evaluate(c.infix), 1e-9) << c.infix;
    CCalculator<float> single;
    EXPECT_NEAR(c.value, single.Evaluate(c.infix), 1e-5) << c.infix;
  }
}

TEST(Calculator, EffectAndLayoutExpressions) {
  CCalculator<float> effect;
  EXPECT_NEAR(2.0f, effect.Evaluate(Replace("t", "0.5", "sin(t*3.14)*2")), 1e-3);

  CCalculator<double> layout;
  EXPECT_EQ(96.0, layout.Evaluate(Replace("parent.w", "100", "parent.w - 4")));
  int truncated = -1;
  EXPECT_TRUE(TruncateToInt(layout.Evaluate(Replace("this.x", "10", "this.x + 0.9")), truncated));
  EXPECT_EQ(10, truncated);
}

TEST(Calculator, LeftoverValuesStayOnTheStack) {
  CCalculator<double> calculator;
  EXPECT_EQ(0, calculator.Evaluate(""));
  EXPECT_EQ(2, calculator.Evaluate("1 2"));
  EXPECT_EQ(3, calculator.Evaluate("*3"));  // the 1 left behind is the left operand
  EXPECT_EQ(0, calculator.Evaluate("*"));
  EXPECT_EQ(0, calculator.Evaluate(""));
}

TEST(Calculator, NextTokenAndItsTypes) {
  const struct {
    const char* text;
    int previous;  // type of the token before
    const char* token;
    int type;
  } cases[] = {
      {"12+3", CInfixToPostfix::type_none, "12", CInfixToPostfix::type_operand},
      {"+3", CInfixToPostfix::type_none, "+3", CInfixToPostfix::type_operand},
      {"+3", CInfixToPostfix::type_operand, "+", CInfixToPostfix::type_operator},
      {"-3", CInfixToPostfix::type_left_bracket, "-3", CInfixToPostfix::type_operand},
      {"-3", CInfixToPostfix::type_right_bracket, "-", CInfixToPostfix::type_operator},
      {"-", CInfixToPostfix::type_none, "-", CInfixToPostfix::type_operator},
      {"-(1)", CInfixToPostfix::type_none, "-", CInfixToPostfix::type_operator},
      {"  (1)", CInfixToPostfix::type_operand, "(", CInfixToPostfix::type_left_bracket},
      {") + 1", CInfixToPostfix::type_operand, ")", CInfixToPostfix::type_right_bracket},
      {" x y *", CInfixToPostfix::type_operand, "x y", CInfixToPostfix::type_operand},
      // On equal positions the first operator in name order wins.
      {"sqrt", CInfixToPostfix::type_operand, "sq", CInfixToPostfix::type_operator},
      {"abc", CInfixToPostfix::type_operand, "abc", CInfixToPostfix::type_operand},
  };
  for (const auto& c : cases) {
    CInfixToPostfix converter;
    AddFunctions(converter);
    converter.AddOperator("sq", 2);
    // Set the previous token's type by reading one token of that type.
    int type = 0;
    converter.Convert("");
    if (c.previous != CInfixToPostfix::type_none) {
      const char* text = c.previous == CInfixToPostfix::type_operator       ? "*"
                         : c.previous == CInfixToPostfix::type_left_bracket  ? "("
                         : c.previous == CInfixToPostfix::type_right_bracket ? ")"
                                                                             : "1";
      converter.GetNextToken(text, type);
      ASSERT_EQ(c.previous, type);
    }
    type = -1;
    EXPECT_EQ(c.token, converter.GetNextToken(c.text, type)) << c.text;
    EXPECT_EQ(c.type, type) << c.text;
  }
  CInfixToPostfix converter;
  int type = 42;
  EXPECT_EQ("", converter.GetNextToken("", type));
  EXPECT_EQ(42, type);
}

TEST(Calculator, PrioritiesAndRegistrationKeepTheFirst) {
  CInfixToPostfix converter;
  EXPECT_EQ(0, converter.GetPriority("+"));
  EXPECT_EQ(1, converter.GetPriority("*"));
  EXPECT_EQ(0, converter.GetPriority("unknown"));
  converter.AddOperator("*", 0);
  EXPECT_EQ(1, converter.GetPriority("*"));
  EXPECT_TRUE(converter.IsUnaryOperator("-"));
  EXPECT_FALSE(converter.IsUnaryOperator("*"));

  // A second operand under a taken name is ignored.
  CCalculatorSqrt<float> root;
  CPostfix<float> postfix;
  postfix.AddOperand("+", &root);
  EXPECT_EQ(5.0f, postfix.Calculate("2 3 +"));
}

TEST(Postfix, NumbersAndStrayPieces) {
  const struct {
    const char* postfix;
    int value;
  } cases[] = {
      {"7 2 /", 3},        // integer division truncates
      {"-7 2 /", -3},
      {"5 0 /", 0},
      {"1.9", 1},          // the longest number at the start
      {".", 0},
      {"--3", 0},
      {"3 x 4 +", 7},      // stray pieces are skipped
      {"4 -", -4},         // a missing left operand of "-" is 0
      {"4 *", 0},          // "*" without a left operand drops the right one
      {"", 0},
      // Integer results wrap instead of overflowing.
      {"2147483647 1 +", INT_MIN},
      {"-2147483648 1 -", INT_MAX},
      {"65536 65536 *", 0},
      {"-2147483648 -1 /", INT_MIN},
      {"99999999999", 0},  // does not fit: no number
  };
  for (const auto& c : cases) {
    CPostfix<int> postfix;
    EXPECT_EQ(c.value, postfix.Calculate(c.postfix)) << c.postfix;
  }
}

TEST(Calculator, ResultsBecomeIntsOnlyWhenTheyFit) {
  CCalculator<double> calculator;
  const double nan = calculator.Evaluate("sqrt(-1)");
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_TRUE(std::isnan(calculator.Evaluate("(0-8)^0.5")));
  const struct {
    double value;
    bool fits;
    int result;
  } cases[] = {
      {nan, false, 0},
      {std::numeric_limits<double>::infinity(), false, 0},
      {-std::numeric_limits<double>::infinity(), false, 0},
      {1e10, false, 0},
      {2147483648.0, false, 0},
      {2147483647.9, true, INT_MAX},
      {-2147483648.9, true, INT_MIN},
      {-2147483649.0, false, 0},
      {-0.9, true, 0},
      {3.99, true, 3},
  };
  for (const auto& c : cases) {
    int result = 12345;
    EXPECT_EQ(c.fits, TruncateToInt(c.value, result)) << c.value;
    EXPECT_EQ(c.fits ? c.result : 12345, result) << c.value;
  }
}

TEST(Calculator, LongAndDeepExpressions) {
  CCalculator<double> calculator;
  std::string deep(100000, '(');
  deep += "1+2";
  deep += std::string(100000, ')');
  EXPECT_EQ(3, calculator.Evaluate(deep));

  std::string sum = "0";
  for (int i = 0; i < 50000; ++i) sum += "+1";
  EXPECT_EQ(50000, calculator.Evaluate(sum));

  // A long run of signs is looked through once, not once per sign. Before
  // a bracket every sign is an operator: all but the last find an empty
  // stack, the last negates the 1. Before a number they are part of it,
  // and a number with many signs reads as 0.
  std::string signs(100000, '-');
  EXPECT_EQ(-1, CCalculator<double>().Evaluate(signs + "(1)"));
  EXPECT_EQ(0, CCalculator<double>().Evaluate(signs + "1"));
}

}  // namespace
}  // namespace vorn
