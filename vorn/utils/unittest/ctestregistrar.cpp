/*
 * Collects test entries into one singleton registry through file-static registrar objects whose
 * constructors append to it. RunAllTests then walks the registry by index, calls each function and
 * logs either OK or an error block. The error block quotes the last failed-check texts kept in
 * function-local statics. Across files, registration order follows static initialisation order,
 * which the language leaves unspecified.
 */
#include "vorn/utils/unittest/ctestregistrar.h"

#include <ostream>

#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// Texts of the last failed check; no registered test sets them.
std::string& FailedAssertText() {
  static std::string text;
  return text;
}

std::string& FailedAssertDetailText() {
  static std::string text;
  return text;
}

const char* const SEPARATOR =
    "------------------------------------------------------------------ ";

}  // namespace

CTestRegistrar::CTestRegistrar() {}

CTestRegistrar::CTestRegistrar(TestFunction function, const std::string& name,
                               const std::string& sourceFile) {
  // Appends to the singleton's list rather than to this object's own, which stays empty.
  GetSingletonPtr()->myTests.push_back(CTestEntry{function, name, sourceFile});
  *GetLogger() << "Registered test: " << name << std::endl;
}

CTestRegistrar::~CTestRegistrar() {}

unsigned int CTestRegistrar::GetTestCount() const { return static_cast<unsigned int>(myTests.size()); }

// The index is unchecked and must be below GetTestCount.
std::string CTestRegistrar::GetTestName(unsigned int i) const { return myTests[i].name; }

std::string CTestRegistrar::GetTestFile(unsigned int i) const { return myTests[i].sourceFile; }

int CTestRegistrar::RunTest(unsigned int i) const { return myTests[i].function(); }

std::string CTestRegistrar::GetFailedAssert() const { return FailedAssertText(); }

std::string CTestRegistrar::GetFailedAssertDetail() const { return FailedAssertDetailText(); }

void RunAllTests() {
  CTestRegistrar* registry = CTestRegistrar::GetSingletonPtr();
  *GetLogger() << "Vorn tester..." << std::endl;
  *GetLogger() << SEPARATOR << std::endl;
  GetLogger()->IncreaseIndent();

  bool allPassed = true;
  for (unsigned int i = 0; i < registry->GetTestCount(); ++i) {
    // Zero means passed; any other return value is reported as a failure.
    if (registry->RunTest(i) == 0) {
      *GetLogger() << registry->GetTestName(i) << " [OK]" << std::endl;
      continue;
    }
    // A failure does not stop the loop; later tests still run and only the final summary changes.
    GetLogger()->Error() << registry->GetTestName(i) << " FAILED!" << std::endl;
    GetLogger()->Error() << " in the file " << registry->GetTestFile(i) << ".\n" << std::endl;
    GetLogger()->Error() << " on the following test assert: " << registry->GetFailedAssert() << std::endl;
    GetLogger()->Error() << registry->GetFailedAssertDetail() << std::endl;
    allPassed = false;
  }

  // Paired with IncreaseIndent above, so the summary lines return to the outer indent.
  GetLogger()->DecreaseIndent();
  *GetLogger() << SEPARATOR << std::endl;
  if (allPassed) {
    *GetLogger() << "All tests OK" << std::endl;
  } else {
    GetLogger()->Error() << "Some of the tests failed miserably" << std::endl;
  }
  *GetLogger() << std::endl;
}

}  // namespace vorn
