#ifndef VORN_UTILS_ASSERT_CASSERTHELPER_H
#define VORN_UTILS_ASSERT_CASSERTHELPER_H

#include <string>
#include <type_traits>
#include <typeinfo>

#include "vorn/platform/debugger.h"
#include "vorn/utils/assert/cassert.h"
#include "vorn/utils/logger/clogger.h"

// Assertion statements:
//
//   VORN_ASSERT(index < count)(index)(count).Message("index out of range");
//
// names a condition, the values to watch and a message. The engine's own
// statements are written with VORN_ASSERT, which evaluates nothing and never
// reaches the facility: they document invariants. VORN_ASSERT_CHECKED is the
// same statement made active: when the condition is false it logs a report
// and shows the assertion dialog.
// Each runs its body once when the condition is false; being a single
// loop statement, it keeps a following "else" bound to the caller's "if".
#define VORN_ASSERT(expr)                                                           \
  for (bool vornAssertHeld = true || (expr); !vornAssertHeld; vornAssertHeld = true) \
  ::vorn::AssertFailed(#expr, __FILE__, __LINE__).VORN_ASSERT_A

#define VORN_ASSERT_CHECKED(expr)                                                \
  for (bool vornAssertHeld = !!(expr); !vornAssertHeld; vornAssertHeld = true) \
  ::vorn::AssertFailed(#expr, __FILE__, __LINE__).VORN_ASSERT_A

#define VORN_ASSERT_A(x) VORN_ASSERT_OP(x, B)
#define VORN_ASSERT_B(x) VORN_ASSERT_OP(x, A)
#define VORN_ASSERT_OP(x, next) VORN_ASSERT_A.AddValue((x), #x).VORN_ASSERT_##next

namespace vorn {

// Carries an assertion statement's chain of watched values; the copy a
// statement gets ends the assertion when the statement ends.
class CAssertHelper {
 public:
  CAssertHelper() {}
  CAssertHelper(const CAssertHelper&) {}
  ~CAssertHelper();

  // Logs the value and keeps a copy of it with the current assertion.
  template <class T>
  CAssertHelper& AddValue(const T& value, const char* name);
  // Logs the message; it is not kept with the assertion.
  CAssertHelper& Message(const std::string& text);

  // The chain links the statement macros continue through.
  CAssertHelper& VORN_ASSERT_A = *this;
  CAssertHelper& VORN_ASSERT_B = *this;

 private:
  CAssertHelper& operator=(const CAssertHelper&) = delete;
};

// Begins a failed assertion: writes its report and returns the helper
// copy the statement continues with.
CAssertHelper AssertFailed(const char* expression, const char* sourceFile, int line);
// Ends it: the handler sees the assertion, then "Handled" is logged.
void HandleAssert();
// The assertion being reported, or null.
CAssert* GetCurrentAssert();

template <class T>
CAssertHelper& CAssertHelper::AddValue(const T& value, const char* name) {
  typedef typename std::decay<T>::type Decayed;
  // Character pointers are kept as the text they point to.
  typedef typename std::conditional<
      std::is_same<Decayed, const char*>::value || std::is_same<Decayed, char*>::value, std::string,
      Decayed>::type Kept;
  const Kept kept(value);
  *GetLogger() << name << " = " << kept << std::endl << "        ";
  CAssert* current = GetCurrentAssert();
  if (current != nullptr) {
    current->myValues.push_back(new CAssertValue(platform::TypeName(typeid(Kept)), name, 1,
                                                 new CWatchedCopy<Kept>(name, kept)));
  }
  return *this;
}

}  // namespace vorn

#endif
