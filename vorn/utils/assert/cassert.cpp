/*
 * Keeps the process-wide state of failed assertions (the silenced file and line pairs, the
 * silence-everything switch and the mail addresses) and carries out on a CAssert the actions its
 * dialog offers. DefaultAssertHandler is the entry point: it skips banned assertions, refuses a
 * second dialog while one is open and otherwise runs a blocking CAssertDialog.
 */
#include "vorn/utils/assert/cassert.h"

#include <cstdlib>
#include <utility>

#include "vorn/platform/debugger.h"
#include "vorn/utils/assert/cassertdialog.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/mail/csmtpmail.h"

namespace vorn {

const char* const ASSERT_PROMPT =
    "Write a little description on what happened and then press the mail button";
const char* const ASSERT_MAIL_SUBJECT = "BUGBUG: Cassert test program";

namespace {

const char* const MAIL_BODY_PREFIX = "";

// Pairs of source file and line. Ban appends without looking for an equal entry, so a pair may be
// held more than once, which only lengthens the search.
typedef std::vector<std::pair<std::string, int> > CBanList;

// Each piece of state lives in a function-local static made on first use, so an assertion failing
// while other files are still being statically initialised still finds it.
CBanList& BanList() {
  static CBanList list;
  return list;
}

bool& BanAll() {
  static bool banAll = false;
  return banAll;
}

struct CMailAddresses {
  std::string sender = "vorn-assert@localhost";
  std::string recipient = "vorn-bugs@localhost";
};

CMailAddresses& MailAddresses() {
  static CMailAddresses addresses;
  return addresses;
}

}  // namespace

CAssert::~CAssert() {
  for (CAssertValue* value : myValues) delete value;
}

bool CAssert::IsBanned() const {
  if (BanAll()) return true;
  for (const auto& banned : BanList()) {
    // The line, an int, is compared before the file name, so most entries are turned down without
    // a string compare.
    if (banned.second == myLine && banned.first == mySourceFile) return true;
  }
  return false;
}

void CAssert::Ban() { BanList().push_back(std::make_pair(mySourceFile, myLine)); }

void CAssert::IgnoreAll() { BanAll() = true; }

void CAssert::Abort() { std::abort(); }

void CAssert::Debug() {
  if (platform::IsDebuggerAttached()) {
    platform::BreakIntoDebugger();
    return;
  }
  GetLogger()->Warning() << "CAssert::Debug - no debugger is attached; the program goes on" << std::endl;
}

void CAssert::SendMail(const std::string& description) {
  CSmtpMail mail;
  mail << CMailAddress(GetMailSender(), "") << CMailRecipients(GetMailRecipient(), "")
       << CMailSubject(ASSERT_MAIL_SUBJECT);
  // The body is the prefix, a blank line, the report, then one "type name = value" line per
  // watched value ("const " in front when its flag is set), and last the description.
  mail << MAIL_BODY_PREFIX << "\r\n\r\n" << myReport << "\r\n\r\n";
  for (const CAssertValue* value : myValues) {
    mail << (value->myConst ? "const " : "") << value->myTypeName << " " << value->myName << " = "
         << value->myVariableRef->ToString() << "\r\n";
  }
  mail << "\r\n" << description << "\r\n";
  // A failed send is only logged; nothing else changes.
  if (!mail.Send()) {
    GetLogger()->Warning() << "CAssert::SendMail - the report was not sent: " << mail.GetErrorText();
  }
}

// Unlike IgnoreAll, this can also turn the switch back off.
void CAssert::SetBanAll(bool banned) { BanAll() = banned; }

bool CAssert::IsBanAll() { return BanAll(); }

void CAssert::SetMailAddresses(const std::string& sender, const std::string& recipient) {
  MailAddresses().sender = sender;
  MailAddresses().recipient = recipient;
}

std::string CAssert::GetMailSender() { return MailAddresses().sender; }

std::string CAssert::GetMailRecipient() { return MailAddresses().recipient; }

void DefaultAssertHandler(CAssert& failed) {
  if (failed.IsBanned()) return;
  // Only one dialog at a time: an assertion failing inside the open dialog's actions, for instance
  // in a watched value's ToString, is logged and passed over.
  if (CAssertDialog::GetShown() != nullptr) {
    GetLogger()->Warning() << "CAssert - an assertion failed while the assertion dialog is open; "
                              "it gets no dialog of its own" << std::endl;
    return;
  }
  // Shows the window and runs its loop until a button closes it.
  CAssertDialog dialog(failed);
}

// Always the default handler.
AssertHandler GetAssertHandler() { return &DefaultAssertHandler; }

}  // namespace vorn
