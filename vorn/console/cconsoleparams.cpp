/*
 * Implements the parameter types and the owning list that commands read their arguments from.
 * String and number parameters convert into each other through standard streams. The list copies
 * by rebuilding each entry through Add, so copies never share parameter objects, and out-of-range
 * reads fall back to one shared empty parameter.
 */
#include "vorn/console/cconsoleparams.h"

#include <sstream>

#include "vorn/utils/numeric/numeric.h"
#include "vorn/utils/string/string.h"

namespace vorn {

double CConsoleParamString::GetNumber() const {
  // Plain extraction: 0 when no number can be read, the largest double of
  // the sign when the number is out of range.
  std::istringstream in(myText);
  double number = 0;
  in >> number;
  return number;
}

void CConsoleParamString::SetNumber(double number) {
  std::ostringstream out;
  // Rounds to six significant digits: SetNumber(1234567) stores "1.23457e+06", so reading it back
  // gives 1234570.
  out << number;
  myText = out.str();
}

std::string CConsoleParamNumber::GetString() const {
  std::ostringstream out;
  out << myNumber;
  return out.str();
}

void CConsoleParamNumber::SetString(const std::string& text) { ParseText(text, myNumber); }

CConsoleParams::CConsoleParams(const CConsoleParams& other) {
  for (const auto& p : other.myParams) Add(p.get());
}

CConsoleParams& CConsoleParams::operator=(const CConsoleParams& other) {
  // Self-assignment must return early, because Clear would otherwise destroy the entries before
  // they are copied.
  if (this == &other) return *this;
  Clear();
  for (const auto& p : other.myParams) Add(p.get());
  return *this;
}

CConsoleParams::~CConsoleParams() {}

CConsoleParam* CConsoleParams::Get(int index) const {
  // Shared empty parameter: its setters do nothing, so it never changes.
  static CConsoleParam empty;
  // With two parameters, Get(2) and Get(-1) both return the empty parameter.
  if (index < 0 || index >= GetParamCount()) return &empty;
  return myParams[index].get();
}

int CConsoleParams::GetInt(int index) const { return ClampToInt(GetNumber(index)); }

void CConsoleParams::AddString(const std::string& text) { myParams.emplace_back(new CConsoleParamString(text)); }

void CConsoleParams::AddNumber(double number) { myParams.emplace_back(new CConsoleParamNumber(number)); }

void CConsoleParams::AddEmpty() { myParams.emplace_back(new CConsoleParam); }

void CConsoleParams::Add(const CConsoleParam* param) {
  if (param == nullptr) return;
  switch (param->GetType()) {
    case CConsoleParam::TYPE_STRING: AddString(param->GetString()); break;
    case CConsoleParam::TYPE_NUMBER: AddNumber(param->GetNumber()); break;
    // Any other type number is copied as an empty parameter.
    default: AddEmpty(); break;
  }
}

void CConsoleParams::PopFront() {
  if (myParams.empty()) return;
  // The first parameter is destroyed and the rest move down one index, so the old index 1 becomes
  // 0.
  myParams.erase(myParams.begin());
}

void CConsoleParams::Clear() {
  myParams.clear();
}

}  // namespace vorn
