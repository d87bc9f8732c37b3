/*
 * Holds the one helper and the one pending CAssert that assertion statements share. AssertFailed
 * fills in the CAssert and hands out a helper copy; the copy's destructor calls HandleAssert,
 * which runs the handler and frees both.
 */
#include "vorn/utils/assert/casserthelper.h"

namespace vorn {

namespace {

CAssertHelper*& CurrentHelper() {
  static CAssertHelper* helper = nullptr;
  return helper;
}

CAssert*& CurrentAssert() {
  static CAssert* current = nullptr;
  return current;
}

}  // namespace

CAssertHelper::~CAssertHelper() { HandleAssert(); }

CAssertHelper& CAssertHelper::Message(const std::string& text) {
  *GetLogger() << std::endl << text << std::endl;
  return *this;
}

CAssert* GetCurrentAssert() { return CurrentAssert(); }

CAssertHelper AssertFailed(const char* expression, const char* sourceFile, int line) {
  if (CurrentHelper() == nullptr) CurrentHelper() = new CAssertHelper;
  // A pending assertion is reused with its values kept; only its file, line, expression and report
  // are overwritten.
  if (CurrentAssert() == nullptr) CurrentAssert() = new CAssert;

  const std::string file = sourceFile ? sourceFile : "";
  const std::string text = expression ? expression : "";
  const std::string report = "[ERROR] Assertion failed in file: " + file + " at line: " +
                             std::to_string(line) + "\n\nExpression: '" + text + "'\n\n";
  GetLogger()->Write(report);
  GetLogger()->Write("Values: ");

  CAssert* current = CurrentAssert();
  current->mySourceFile = file;
  current->myLine = line;
  current->myExpression = text;
  current->myReport = report;
  return *CurrentHelper();
}

void HandleAssert() {
  if (CurrentHelper() == nullptr) return;
  if (CAssert* failed = CurrentAssert()) {
    // Taken out first: an assertion failing while the handler runs gets an
    // assertion of its own.
    CurrentAssert() = nullptr;
    GetAssertHandler()(*failed);
    delete failed;
    *GetLogger() << "Handled" << std::endl;
  }
  CAssertHelper* helper = CurrentHelper();
  // Cleared before the delete, because the helper's destructor calls HandleAssert again, which
  // then returns at once.
  CurrentHelper() = nullptr;
  delete helper;
}

}  // namespace vorn
