#ifndef VORN_UTILS_MAIL_CSMTPMAIL_H
#define VORN_UTILS_MAIL_CSMTPMAIL_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "vorn/platform/sockets.h"
#include "vorn/utils/mail/cmailaddress.h"
#include "vorn/utils/mail/cmailattachments.h"
#include "vorn/utils/mail/cmailrecipients.h"
#include "vorn/utils/mail/cmailsubject.h"

namespace vorn {

// A plain SMTP client for one mail: sender, recipients, subject and body are
// streamed in, files attached by path, and Send holds the conversation with
// the configured host. Without a host set no mail is sent: the conversation
// is unencrypted and unauthenticated, so it is meant for a relay the
// developer chooses.
//
//   CSmtpMail mail;
//   mail << CMailAddress("me@host") << CMailRecipients("you@host", "You")
//        << CMailSubject("Hello") << "text" << std::endl;
//   if (!mail.Send()) std::cout << mail.GetErrorText();
class CSmtpMail {
 public:
  CSmtpMail();
  ~CSmtpMail();

  // The sender.
  CSmtpMail& operator<<(const CMailAddress& sender);
  // Appends the recipients; the mail goes to the first one.
  CSmtpMail& operator<<(const CMailRecipients& recipients);
  CSmtpMail& operator<<(const CMailSubject& subject);
  // Body text.
  CSmtpMail& operator<<(const std::string& text);
  CSmtpMail& operator<<(const char* text);
  CSmtpMail& operator<<(std::ostream& (*manipulator)(std::ostream&));

  void AddAttachment(const std::string& path) { myAttachments.Add(path); }
  void AddAttachments(const std::vector<std::string>& paths) { myAttachments.Add(paths); }

  // Sends the mail to the first recipient. False, with the reason in the
  // error text, when it was not accepted: no recipient or host, a bad
  // address, an unreadable attachment, no connection, or a refusal or
  // silence of the server at any step.
  bool Send();

  bool HasError() const { return myError; }
  const std::string& GetErrorText() const { return myErrorText; }
  const std::string& GetLastReply() const { return myLastReply; }

  // Settings shared by every mailer. The host is empty at start, which
  // sends nothing; the port is 25. The timeout, 10000 ms, bounds connecting,
  // each whole reply and the sending of each line (0 or less: no bound).
  static void SetHost(const std::string& host);
  static std::string GetHost();
  static void SetPort(int port);
  static int GetPort();
  static void SetClientName(const std::string& name);
  static std::string GetClientName();
  static void SetTimeout(int milliseconds);
  static int GetTimeout();

 private:
  CSmtpMail(const CSmtpMail&) = delete;
  CSmtpMail& operator=(const CSmtpMail&) = delete;

  void RecordError(const std::string& text);
  bool SendLine(const std::string& line);
  // Reads one whole reply (all its lines) and checks its code class.
  bool ReadReply(char expectedClass, const std::string& after);
  bool Command(const std::string& line, char expectedClass);
  std::string ComposeMessage(const CMailAddress& to, bool& ok);

  int myStartup;
  platform::SocketHandle mySocket;
  std::string myLastReply;
  // What the server sent after the end of the last reply.
  std::string myPendingReply;
  CMailAddress mySender;
  CMailRecipients myRecipients;
  std::string mySubject;
  std::string myBody;
  CMailAttachments myAttachments;
  int myByteCount;
  bool myError;
  std::string myErrorText;
};

// The body as sent: every line end made CR LF, lines longer than 998
// characters folded, and a "." doubled at the start of a line.
std::string PrepareMailText(const std::string& text);

}  // namespace vorn

#endif
