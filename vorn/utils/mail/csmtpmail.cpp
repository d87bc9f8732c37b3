/*
 * Builds one plain-text or MIME multipart mail and delivers it over a single SMTP conversation.
 * The stream operators collect sender, recipients, subject and body. Send checks them against the
 * process-wide settings and composes the whole message before connecting. It then walks greeting,
 * HELO, MAIL FROM, RCPT TO, DATA, message and closing dot in that order, each step through
 * SendLine and ReadReply. Those two share the socket, the byte count and the bytes held over
 * between replies. Every failure appends a line to the error text and ends the conversation.
 */
#include "vorn/utils/mail/csmtpmail.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace vorn {

namespace {

// Separates the text part and each attachment part; the same fixed text is used for every mail.
const char* const BOUNDARY = "stringiboundi";
const size_t REPLY_BUFFER_SIZE = 1024;
// A reply longer than this is not a mail server talking.
const size_t REPLY_LIMIT = 64 * 1024;
// Longest line PrepareMailText emits, in characters without the CR LF, matching the SMTP limit of
// 1000 with it.
const size_t LINE_LIMIT = 998;

struct CSmtpSettings {
  std::string host;
  int port = 25;
  std::string clientName = "vorn";
  int timeout = 10000;
};

CSmtpSettings& Settings() {
  static CSmtpSettings settings;
  return settings;
}

// Fills the single %s of format with the argument, measuring with a first snprintf and writing
// with a second; if measuring fails the format comes back unfilled.
std::string Format(const char* format, const std::string& argument) {
  const int size = std::snprintf(nullptr, 0, format, argument.c_str());
  if (size <= 0) return format;
  std::string text(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(&text[0], text.size(), format, argument.c_str());
  text.resize(static_cast<size_t>(size));
  return text;
}

// Header values stay on their line.
std::string OneLine(const std::string& text) {
  std::string result = text;
  for (char& c : result) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return result;
}

// Rejects spaces, controls, DEL and angle brackets, so the address can stand after MAIL FROM: or
// RCPT TO: and inside <> in a header; an empty address passes.
bool IsUsableAddress(const std::string& address) {
  for (char c : address) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '<' || c == '>') return false;
  }
  return true;
}

bool IsAscii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Only the name is made one line; the address goes in as it is, since Send has checked both
// addresses first.
std::string AddressLine(const char* field, const CMailAddress& address) {
  return std::string(field) + ": " + OneLine(address.myName) + " <" + address.myAddress + ">\r\n";
}

std::string WithoutLineEnd(const std::string& line) {
  std::string::size_type end = line.find_last_not_of("\r\n");
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

enum CReplyLine { REPLY_LINE_MALFORMED, REPLY_LINE_CONTINUES, REPLY_LINE_LAST };

// A reply line (without its end) begins with a code of three digits
// followed by a space, a hyphen (more lines follow) or the line's end.
CReplyLine KindOfReplyLine(const std::string& line) {
  // For example "250-SIZE" continues, "250 OK" and "354" are last, and "25x" or "250:" are
  // malformed.
  if (line.size() < 3) return REPLY_LINE_MALFORMED;
  for (int i = 0; i < 3; ++i) {
    if (!isdigit(static_cast<unsigned char>(line[i]))) return REPLY_LINE_MALFORMED;
  }
  if (line.size() == 3 || line[3] == ' ') return REPLY_LINE_LAST;
  return line[3] == '-' ? REPLY_LINE_CONTINUES : REPLY_LINE_MALFORMED;
}

// The end of a wait of the timeout from now; none without a timeout.
platform::SocketDeadline TimeoutDeadline(int timeout) {
  return timeout > 0 ? platform::DeadlineIn(timeout) : platform::NoDeadline();
}

}  // namespace

// Splits at CR LF, lone CR or lone LF and ends each line that had an end with CR LF; a last line
// without an end gets none, so "a\nb" becomes "a\r\nb".
std::string PrepareMailText(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16 + 8);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    const bool hasEnd = end != std::string::npos;
    if (!hasEnd) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Reached only when the text is empty, since a line end at the very end stops the loop below.
    if (!hasEnd && line.empty()) break;

    // Fold long lines; a piece that starts with "." gets one more, within
    // the limit too.
    size_t at = 0;
    // A do loop, so an empty line still passes once and gets its CR LF. A 2000-character line
    // gives pieces of 998, 998 and 4; a piece ".x" goes out as "..x" with its room cut to 997.
    do {
      const bool dot = at < line.size() && line[at] == '.';
      const size_t room = dot ? LINE_LIMIT - 1 : LINE_LIMIT;
      const size_t count = std::min(room, line.size() - at);
      if (dot) out += '.';
      out.append(line, at, count);
      at += count;
      if (at < line.size()) out += "\r\n";
    } while (at < line.size());

    if (!hasEnd) break;
    out += "\r\n";
    start = end + 1;
    // CR LF counts as one line end; a lone CR or LF each make their own.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    // A line end at the very end adds no empty line after it.
    if (start == text.size()) break;
  }
  return out;
}

// Startup and socket failures are only recorded; the object is still built, and Send later stops
// at the invalid socket.
CSmtpMail::CSmtpMail()
    : myStartup(platform::SocketStartup()),
      mySocket(platform::INVALID_SOCKET_HANDLE),
      myByteCount(0),
      myError(false) {
  if (myStartup != 0) RecordError("Error on Init(). Could not init WSA");
  mySocket = platform::CreateTcpSocket();
  if (mySocket == platform::INVALID_SOCKET_HANDLE) RecordError("Error on creating socket AF_INET");
}

CSmtpMail::~CSmtpMail() {
  if (mySocket != platform::INVALID_SOCKET_HANDLE) platform::CloseSocket(mySocket);
  if (myStartup == 0) platform::SocketCleanup();
}

CSmtpMail& CSmtpMail::operator<<(const CMailAddress& sender) {
  mySender = sender;
  return *this;
}

CSmtpMail& CSmtpMail::operator<<(const CMailRecipients& recipients) {
  myRecipients.Add(recipients);
  return *this;
}

CSmtpMail& CSmtpMail::operator<<(const CMailSubject& subject) {
  mySubject = subject.GetSubject();
  return *this;
}

CSmtpMail& CSmtpMail::operator<<(const std::string& text) {
  myBody += text;
  return *this;
}

CSmtpMail& CSmtpMail::operator<<(const char* text) {
  if (text) myBody += text;
  return *this;
}

// Renders the manipulator into a string stream, so std::endl adds a newline to the body and
// flush-only manipulators add nothing.
CSmtpMail& CSmtpMail::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
  std::ostringstream s;
  s << manipulator;
  myBody += s.str();
  return *this;
}

// Errors accumulate one per line and are never cleared, so HasError stays true for the object's
// life.
void CSmtpMail::RecordError(const std::string& text) {
  myErrorText += text;
  myErrorText += "\n";
  myError = true;
}

// Sends the whole string, however many lines, within one timeout; a negative byte count from
// SendAll is failure.
bool CSmtpMail::SendLine(const std::string& line) {
  myByteCount =
      platform::SendAll(mySocket, line.data(), static_cast<int>(line.size()), TimeoutDeadline(GetTimeout()));
  if (myByteCount < 0) {
    // The first line names what was being sent.
    RecordError(Format("Error on sending line: %s", WithoutLineEnd(line.substr(0, line.find('\n')))));
    return false;
  }
  return true;
}

// Collects bytes until a line ends the reply and keeps what follows for the next call. searched
// marks where scanning for a line end stopped, so no byte is scanned twice; lineStart ends up at
// the reply's last line.
bool CSmtpMail::ReadReply(char expectedClass, const std::string& after) {
  // The timeout bounds the whole reply, however slowly its bytes come.
  const platform::SocketDeadline deadline = TimeoutDeadline(GetTimeout());
  // Bytes that came after the previous reply begin this one.
  std::string received;
  received.swap(myPendingReply);
  size_t lineStart = 0;  // the line being read
  size_t searched = 0;   // no line end before this
  CReplyLine kind = REPLY_LINE_CONTINUES;
  char buffer[REPLY_BUFFER_SIZE];
  for (;;) {
    const size_t end = received.find('\n', searched);
    if (end != std::string::npos) {
      kind = KindOfReplyLine(WithoutLineEnd(received.substr(lineStart, end - lineStart)));
      searched = end + 1;
      // The first line that does not announce more ends the reply.
      if (kind != REPLY_LINE_CONTINUES) break;
      lineStart = searched;
      continue;
    }
    searched = received.size();
    // Counts every byte of this reply so far, finished lines included, so a long run of
    // continuation lines is refused too.
    if (received.size() > REPLY_LIMIT) {
      myLastReply = received;
      RecordError(Format("Error the server's reply after %s is too long", after));
      return false;
    }
    myByteCount = platform::Receive(mySocket, buffer, static_cast<int>(sizeof(buffer)), deadline);
    // Zero means the server closed; below zero is an error or the deadline passing, worded by
    // whether any bytes came.
    if (myByteCount <= 0) {
      myLastReply = received;
      const char* error = myByteCount == 0    ? "Error the server closed the connection after %s"
                          : received.empty() ? "Error no reply from the server after %s"
                                             : "Error no whole reply from the server after %s";
      RecordError(Format(error, after));
      return false;
    }
    received.append(buffer, static_cast<size_t>(myByteCount));
  }
  // Example: "250 OK\r\n220 x" keeps "220 x" pending for the next reply.
  myLastReply = received.substr(0, searched);
  myPendingReply = received.substr(searched);
  std::cout << WithoutLineEnd(myLastReply) << std::endl;
  // The last line's code is the reply's.
  if (kind != REPLY_LINE_LAST || myLastReply[lineStart] != expectedClass) {
    RecordError(Format("Error the server refused %s: ", after) + WithoutLineEnd(myLastReply));
    return false;
  }
  return true;
}

bool CSmtpMail::Command(const std::string& line, char expectedClass) {
  return SendLine(line) && ReadReply(expectedClass, WithoutLineEnd(line));
}

// Writes the headers for the given recipient, then either one text part or a multipart body of the
// text and a base64 part per attachment. ok turns false, with an empty result, only when an
// attachment cannot be read. Both forms end with CR LF.
std::string CSmtpMail::ComposeMessage(const CMailAddress& to, bool& ok) {
  ok = true;
  const bool ascii = IsAscii(myBody);
  std::string message = "MIME-Version: 1.0\r\n";
  message += AddressLine("From", mySender);
  message += AddressLine("To", to);
  message += "Subject: " + OneLine(mySubject) + "\r\n";

  if (myAttachments.GetPaths().empty()) {
    message += ascii ? "Content-type: text/plain; charset=US-ASCII\r\n\r\n"
                     : "Content-type: text/plain; charset=UTF-8\r\n"
                       "Content-Transfer-Encoding: 8bit\r\n\r\n";
    message += PrepareMailText(myBody) + "\r\n\r\n";
    return message;
  }

  message += std::string("Content-type: multipart/mixed; boundary=\"") + BOUNDARY + "\"\r\n\r\n";
  message += std::string("--") + BOUNDARY + "\r\n";
  message += ascii ? "Content-type: text/plain; charset=\"us-ascii\"\r\n"
                     "Content-Transfer-Encoding: 7bit\r\n\r\n"
                   : "Content-type: text/plain; charset=\"utf-8\"\r\n"
                     "Content-Transfer-Encoding: 8bit\r\n\r\n";
  message += PrepareMailText(myBody) + "\r\n\r\n";
  for (size_t i = 0; i < myAttachments.GetPaths().size(); ++i) {
    const std::string& path = myAttachments.GetPaths()[i];
    // Encode keeps only the latest file's encoding, so it is used before the next Encode.
    if (!myAttachments.Encode(i)) {
      RecordError(Format("Error could not read the attachment %s", path));
      ok = false;
      return std::string();
    }
    const std::string name = CMailAttachments::GetDisplayName(path);
    message += std::string("--") + BOUNDARY + "\r\n";
    message += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
    message += "Content-Transfer-Encoding: base64\r\n";
    message += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    message += myAttachments.GetEncoding() + "\r\n";
  }
  message += std::string("--") + BOUNDARY + "--\r\n";
  return message;
}

// Checks run before any network work: a recipient whose address holds an @ and no unusable
// characters, usable sender characters (no @ needed), a host, and a port of 1 to 65535. Composing
// comes next, so an unreadable attachment fails before connecting.
bool CSmtpMail::Send() {
  if (myRecipients.GetAddresses().empty()) {
    RecordError("No recipient is set; the mail is not sent");
    return false;
  }
  const CMailAddress& to = myRecipients.GetAddresses()[0];
  if (to.myAddress.find('@') == std::string::npos || !IsUsableAddress(to.myAddress)) {
    RecordError(Format("The email address %s is not a valid email address", to.myAddress));
    return false;
  }
  if (!IsUsableAddress(mySender.myAddress)) {
    RecordError(Format("The email address %s is not a valid email address", mySender.myAddress));
    return false;
  }
  const std::string host = GetHost();
  if (host.empty()) {
    RecordError("No mail host is set; the mail is not sent");
    return false;
  }
  if (GetPort() <= 0 || GetPort() > 65535) {
    RecordError(Format("Error the mail port %s is not a port number", std::to_string(GetPort())));
    return false;
  }
  bool composed = false;
  const std::string message = ComposeMessage(to, composed);
  if (!composed) return false;

  std::cout << host << std::endl;
  if (mySocket == platform::INVALID_SOCKET_HANDLE) return false;
  uint32_t address = 0;
  if (!platform::ResolveHostIPv4(host, address)) {
    RecordError(Format("Error couldn't resolve host %s", host));
    return false;
  }
  platform::SetSocketTimeout(mySocket, GetTimeout());
  if (platform::ConnectSocket(mySocket, address, static_cast<uint16_t>(GetPort())) != 0) {
    RecordError(Format("Error couldn't connect to host %s ", host));
    return false;
  }

  // The greeting is read before any command; DATA below must get class 3, an intermediate reply,
  // the others class 2.
  if (!ReadReply('2', "connecting")) return false;
  if (!Command("HELO " + OneLine(GetClientName()) + "\r\n", '2')) return false;
  if (!Command("MAIL FROM:" + mySender.myAddress + "\r\n", '2')) return false;
  if (!Command("RCPT TO:" + to.myAddress + "\r\n", '2')) return false;
  if (!Command("DATA\r\n", '3')) return false;
  // The message ends with CR LF, so the "." goes on a line of its own.
  if (!SendLine(message) || !Command(".\r\n", '2')) return false;
  // The mail is accepted; how the server takes leave does not matter.
  SendLine("QUIT\r\n");
  return true;
}

// Plain reads and writes of the shared settings; a change affects every mailer's next Send.
void CSmtpMail::SetHost(const std::string& host) { Settings().host = host; }
std::string CSmtpMail::GetHost() { return Settings().host; }
void CSmtpMail::SetPort(int port) { Settings().port = port; }
int CSmtpMail::GetPort() { return Settings().port; }
void CSmtpMail::SetClientName(const std::string& name) { Settings().clientName = name; }
std::string CSmtpMail::GetClientName() { return Settings().clientName; }
void CSmtpMail::SetTimeout(int milliseconds) { Settings().timeout = milliseconds; }
int CSmtpMail::GetTimeout() { return Settings().timeout; }

}  // namespace vorn
