#ifndef VORN_UTILS_UNITTEST_CTESTREGISTRAR_H
#define VORN_UTILS_UNITTEST_CTESTREGISTRAR_H

#include <string>
#include <vector>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"

namespace vorn {

// The registry of built-in tests, and at the same time the file-static
// registrar: each test file holds one registrar per test, built with the
// registering constructor, which appends the test to the single registry.
class CTestRegistrar : public CStaticSingleton<CTestRegistrar> {
 public:
  typedef int (*TestFunction)();

  CTestRegistrar();
  CTestRegistrar(TestFunction function, const std::string& name, const std::string& sourceFile);
  virtual ~CTestRegistrar();

  unsigned int GetTestCount() const;
  std::string GetTestName(unsigned int i) const;
  std::string GetTestFile(unsigned int i) const;
  int RunTest(unsigned int i) const;

  std::string GetFailedAssert() const;
  std::string GetFailedAssertDetail() const;

 private:
  struct CTestEntry {
    TestFunction function;
    std::string name;
    std::string sourceFile;
  };
  std::vector<CTestEntry> myTests;
};

// Runs every registered test in registration order and writes the report to
// the log.
void RunAllTests();

}  // namespace vorn

#endif
