#ifndef VORN_UTILS_ASSERT_CASSERT_H
#define VORN_UTILS_ASSERT_CASSERT_H

#include <string>
#include <vector>

#include "vorn/utils/assert/cassertvalue.h"

namespace vorn {

// A failed assertion: its report, where it failed and the values it
// watched (owned).
class CAssert {
 public:
  CAssert() : myLine(0) {}
  ~CAssert();

  // Banned by its file and line, or all assertions are.
  bool IsBanned() const;
  // Silences this assertion (its file and line) for the rest of the run.
  void Ban();
  // Silences every assertion.
  void IgnoreAll();
  // Ends the process.
  void Abort();
  // Stops in the debugger when one is attached; otherwise says so in the
  // log and goes on.
  void Debug();
  // Mails the report with the developer's description.
  void SendMail(const std::string& description);

  // The switch of every assertion dialog (the console's "BanAsserts").
  static void SetBanAll(bool banned);
  static bool IsBanAll();

  // Who the report mail comes from and goes to.
  static void SetMailAddresses(const std::string& sender, const std::string& recipient);
  static std::string GetMailSender();
  static std::string GetMailRecipient();

  std::string myReport;
  std::string myExpression;
  std::string mySourceFile;
  int myLine;
  std::vector<CAssertValue*> myValues;

 private:
  CAssert(const CAssert&) = delete;
  CAssert& operator=(const CAssert&) = delete;
};

// The text of the description box before the developer writes into it.
extern const char* const ASSERT_PROMPT;
extern const char* const ASSERT_MAIL_SUBJECT;

typedef void (*AssertHandler)(CAssert& failed);
// Shows the assertion dialog unless the assertion is banned.
void DefaultAssertHandler(CAssert& failed);
AssertHandler GetAssertHandler();

}  // namespace vorn

#endif
