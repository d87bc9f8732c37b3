// The mailer against a real mail server on 127.0.0.1: what arrives, and how
// each refusal or failure of the conversation is reported.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "smtpserver.h"
#include "support/tempdir.h"
#include "vorn/utils/mail/csmtpmail.h"

namespace {

using vorn::CMailAddress;
using vorn::CMailRecipients;
using vorn::CMailSubject;
using vorn::CSmtpMail;
using vorn::testing::CSmtpServer;

// True when part occurs anywhere in text; an empty part always matches.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The host, port and timeout are static settings shared by every CSmtpMail. The destructor puts
// back host "", port 25 and timeout 10000 so that one test's server does not leak into the next.
class SmtpMailTest : public ::testing::Test {
 protected:
  ~SmtpMailTest() override {
    CSmtpMail::SetHost("");
    CSmtpMail::SetPort(25);
    CSmtpMail::SetTimeout(10000);
  }

  // Points the mailer at the server; fails the test when it did not start.
  void Use(const CSmtpServer& server) {
    // A port of 0 means the test mail server did not start.
    ASSERT_NE(0, server.Port()) << "the test mail server did not start (python3-aiosmtpd missing?)";
    CSmtpMail::SetHost("127.0.0.1");
    CSmtpMail::SetPort(server.Port());
    // A shorter timeout than the 10000 the fixture restores, so a failing conversation ends
    // sooner.
    CSmtpMail::SetTimeout(3000);
  }

  // The sender, a single recipient and the subject that most tests send with; the header tests
  // check these names.
  static void Address(CSmtpMail& mail) {
    mail << CMailAddress("me@test.local", "Me") << CMailRecipients("you@test.local", "You")
         << CMailSubject("Report");
  }

  vorn::testing::CTempDir myDir;
};

// The envelope holds the sender and only the first recipient, so the second recipient never
// reaches RCPT TO. The body's "." and ".hidden" lines come out of the server unchanged, which
// shows the mailer dot-stuffed them. The part size 30 is "line one\r\n" (10) + ".\r\n" (3) +
// ".hidden\r\n" (9) + "last\r\n" (6) + a closing "\r\n" (2).
TEST_F(SmtpMailTest, PlainMailArrivesWithItsHeadersAndBodyToTheFirstRecipient) {
  CSmtpServer server(myDir.Path());
  Use(server);
  CSmtpMail mail;
  CMailRecipients more("second@test.local", "Second");
  mail << CMailAddress("me@test.local", "Me") << CMailRecipients("you@test.local", "You") << more
       << CMailSubject("BUGBUG: a subject");
  mail << "line one" << std::endl << "." << std::endl << ".hidden" << std::endl << "last";
  ASSERT_TRUE(mail.Send()) << mail.GetErrorText();
  EXPECT_FALSE(mail.HasError());
  // The last reply is the server's answer to the end of the data.
  EXPECT_EQ("250 OK queued\r\n", mail.GetLastReply());

  EXPECT_EQ((std::vector<std::string>{"me@test.local", "you@test.local"}), server.Envelope(0));
  const std::string raw = server.Raw(0);
  EXPECT_EQ(0u, raw.find("MIME-Version: 1.0\r\nFrom: Me <me@test.local>\r\nTo: You <you@test.local>\r\n"
                         "Subject: BUGBUG: a subject\r\n"
                         "Content-type: text/plain; charset=US-ASCII\r\n\r\n"))
      << raw;
  EXPECT_TRUE(Contains(raw, "\r\n\r\nline one\r\n.\r\n.hidden\r\nlast\r\n\r\n")) << raw;
  ASSERT_EQ((std::vector<std::string>{"text/plain\t\t30\t0"}), server.Parts(0));
  EXPECT_EQ("line one\r\n.\r\n.hidden\r\nlast\r\n\r\n", server.Part(0, 0));
}

TEST_F(SmtpMailTest, AttachmentsArriveByteForByteBesideTheText) {
  CSmtpServer server(myDir.Path());
  Use(server);
  std::string bytes;
  // 768 bytes: every byte value 0 to 255, three times over.
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  }
  ASSERT_EQ(0, mkdir("sub", 0755));
  vorn::testing::WriteFile("sub/bytes.bin", bytes);
  // The quotes in this name show up as underscores in the attachment's display name, and the empty
  // file still arrives, as a part of size 0.
  vorn::testing::WriteFile("notes \"x\".txt", "a");
  vorn::testing::WriteFile("empty", "");

  CSmtpMail mail;
  Address(mail);
  mail << "See the files." << std::endl << ".dot line" << std::endl;
  mail.AddAttachment(myDir.File("sub/bytes.bin"));
  mail.AddAttachments({"notes \"x\".txt", "empty"});
  ASSERT_TRUE(mail.Send()) << mail.GetErrorText();

  const std::vector<std::string> parts = server.Parts(0);
  // The text part's 29 bytes are "See the files.\r\n" (16) + ".dot line\r\n" (11) + "\r\n" (2).
  // Each attachment is named by its last path component, whether it was added by a full path or a
  // relative one.
  ASSERT_EQ((std::vector<std::string>{"text/plain\t\t29\t0",
                                      "application/octet-stream\tbytes.bin\t768\t0",
                                      "application/octet-stream\tnotes _x_.txt\t1\t0",
                                      "application/octet-stream\tempty\t0\t0"}),
            parts);
  EXPECT_EQ("See the files.\r\n.dot line\r\n\r\n", server.Part(0, 0));
  EXPECT_EQ(bytes, server.Part(0, 1));
  EXPECT_EQ("a", server.Part(0, 2));
  const std::string raw = server.Raw(0);
  EXPECT_TRUE(Contains(raw, "Content-type: multipart/mixed; boundary=\"stringiboundi\"\r\n\r\n--stringiboundi\r\n"));
  EXPECT_TRUE(Contains(raw, "Content-Transfer-Encoding: 7bit\r\n\r\nSee the files."));
  EXPECT_TRUE(Contains(raw, "--stringiboundi--\r\n"));
}

// Bytes above 127 switch the label to UTF-8 and 8bit, where plain text is labelled US-ASCII, as
// the first test shows.
TEST_F(SmtpMailTest, TextBeyondAsciiIsLabelledAsSent) {
  CSmtpServer server(myDir.Path());
  Use(server);
  CSmtpMail mail;
  Address(mail);
  mail << "gr\xc3\xbc\xc3\x9f" << std::endl;
  ASSERT_TRUE(mail.Send()) << mail.GetErrorText();
  EXPECT_TRUE(Contains(server.Raw(0), "charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n"));
  EXPECT_EQ("gr\xc3\xbc\xc3\x9f\r\n\r\n\r\n", server.Part(0, 0));
}

// 2500 characters on one line, well over the 998-character limit that the loop checks for every
// raw line.
TEST_F(SmtpMailTest, LongLinesAreFoldedAndLoseNothing) {
  CSmtpServer server(myDir.Path());
  Use(server);
  std::string line;
  for (int i = 0; i < 2500; ++i) line += static_cast<char>('a' + i % 26);
  CSmtpMail mail;
  Address(mail);
  mail << line << std::endl;
  ASSERT_TRUE(mail.Send()) << mail.GetErrorText();
  const std::string raw = server.Raw(0);
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find("\r\n", start);
    if (end == std::string::npos) end = raw.size();
    EXPECT_LE(end - start, 998u);
    start = end + 2;
  }
  std::string text = server.Part(0, 0);
  std::string joined;
  // Dropping every CR and LF must give back the original line, so folding added line breaks and
  // nothing else.
  for (char c : text) {
    if (c != '\r' && c != '\n') joined += c;
  }
  EXPECT_EQ(line, joined);
}

// Each step gets its own server and directory. The error text has the form "Error the server
// refused <command>: <reply>\n", and Received(0) being false shows no mail was stored.
TEST_F(SmtpMailTest, ARefusalAtAnyStepStopsTheConversationAndFails) {
  struct CRefusal {
    const char* step;
    const char* command;
    const char* reply;
  };
  const std::vector<CRefusal> refusals = {
      {"helo", "HELO vorn", "550 5.7.1 not you"},
      {"mail", "MAIL FROM:me@test.local", "553 5.1.8 sender refused"},
      {"rcpt", "RCPT TO:you@test.local", "550 5.1.1 no such user"},
      {"data", "DATA", "554 5.3.0 no data today"},
      {"end", ".", "554 5.6.0 message refused"},
  };
  for (const CRefusal& r : refusals) {
    vorn::testing::CTempDir out;
    CSmtpServer server(out.Path(), {"--refuse", r.step});
    Use(server);
    CSmtpMail mail;
    Address(mail);
    mail << "body" << std::endl;
    EXPECT_FALSE(mail.Send()) << r.step;
    EXPECT_TRUE(mail.HasError());
    EXPECT_EQ(std::string("Error the server refused ") + r.command + ": " + r.reply + "\n",
              mail.GetErrorText());
    EXPECT_FALSE(server.Received(0)) << r.step;
  }
}

// One server serves the modes in order, one connection each. The 400 timeout keeps the silent case
// short.
TEST_F(SmtpMailTest, BrokenConversationsFailWithoutHangingOrDying) {
  struct CBroken {
    const char* mode;
    const char* error;
  };
  const std::vector<CBroken> cases = {
      {"close", "Error the server closed the connection after connecting\n"},
      {"greet-close", "Error the server closed the connection after HELO vorn\n"},
      {"silent", "Error no reply from the server after connecting\n"},
      {"refuse-greeting", "Error the server refused connecting: 554 5.3.2 go away\n"},
      {"drop-data", "Error on sending line: MIME-Version: 1.0\r\n"},
  };
  std::vector<std::string> options;
  // One "--raw" pair per case, in the order the loop below connects.
  for (const CBroken& c : cases) options.insert(options.end(), {"--raw", c.mode});
  CSmtpServer server(myDir.Path(), options);
  Use(server);
  CSmtpMail::SetTimeout(400);
  for (const CBroken& c : cases) {
    CSmtpMail mail;
    Address(mail);
    // Large enough that sending it runs into the closed connection.
    mail << std::string(4 * 1024 * 1024, 'x') << std::endl;
    EXPECT_FALSE(mail.Send()) << c.mode;
    const std::string expected = c.error;
    // The drop-data entry's own error is not compared. The close can show either while the body is
    // still being written or when the final reply is read.
    if (std::string(c.mode) == "drop-data") {
      // The peer's close shows either while sending or when the reply is read.
      EXPECT_TRUE(mail.GetErrorText() == "Error on sending line: MIME-Version: 1.0\n" ||
                  mail.GetErrorText() == "Error the server closed the connection after .\n")
          << mail.GetErrorText();
    } else {
      EXPECT_EQ(expected, mail.GetErrorText()) << c.mode;
    }
  }
}

// Offset 26 leaves the first line's CR at the end of the first piece and its LF at the start of
// the second. 44 is the whole greeting, so the second piece is empty.
TEST_F(SmtpMailTest, ReadsRepliesWhereverTheyAreSplit) {
  // The greeting "220-test.local first line\r\n220 second line\r\n" comes in
  // two pieces, cut at these offsets.
  const struct {
    const char* where;
    int at;
  } cases[] = {
      {"inside the second line", 34},
      {"exactly at the end of the first line", 27},
      {"between the first line's CR and LF", 26},
      {"inside the first line", 10},
      {"right after the first line's code", 3},
      {"right after the first line's hyphen", 4},
      {"after the second line's code", 30},
      {"after the whole greeting", 44},
  };
  // One "--split-at" per case, consumed one per connection in the same order.
  std::vector<std::string> options = {"--raw", "split"};
  for (const auto& c : cases) {
    options.push_back("--split-at");
    options.push_back(std::to_string(c.at));
  }
  CSmtpServer server(myDir.Path(), options);
  Use(server);
  // Counts connections in step with the server, so each case checks its own mail.
  int connection = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    CSmtpMail mail;
    Address(mail);
    mail << "split" << std::endl;
    // Taking the first line alone for the greeting would answer each
    // command with the reply to the one before: DATA would get a 250.
    EXPECT_TRUE(mail.Send()) << mail.GetErrorText();
    EXPECT_EQ("250 OK\r\n", mail.GetLastReply());
    EXPECT_TRUE(server.Received(connection++));
  }
}

// A bare "\n" ends a line as well as CRLF does. A well-formed but negative code such as 554 is
// refused like a malformed one. In a refused multi-line reply, the error shows every line read so
// far, joined by CRLF, without the final line end.
TEST_F(SmtpMailTest, AReplyCodeIsThreeDigitsBeforeASpaceAHyphenOrTheLineEnd) {
  const struct {
    const char* greeting;
    bool accepted;
    const char* shown;  // the reply in the error text when refused
  } cases[] = {
      {"220 test.local\r\n", true, ""},
      {"220\r\n", true, ""},
      {"220\n", true, ""},
      {"220-first\r\n220 second\r\n", true, ""},
      {"220-first\r\n220-more\r\n220\r\n", true, ""},
      {"2200 ok\r\n", false, "2200 ok"},
      {"2201\r\n", false, "2201"},
      {"220ok\r\n", false, "220ok"},
      {"22 ok\r\n", false, "22 ok"},
      {"22x ok\r\n", false, "22x ok"},
      {" 220 ok\r\n", false, " 220 ok"},
      {"554 go away\r\n", false, "554 go away"},
      {"2200-first\r\n220 second\r\n", false, "2200-first"},
      {"220-first\r\n2200 second\r\n", false, "220-first\r\n2200 second"},
  };
  // One "--greeting" per case, in order.
  std::vector<std::string> options = {"--raw", "accept"};
  for (const auto& c : cases) {
    options.push_back("--greeting");
    options.push_back(c.greeting);
  }
  CSmtpServer server(myDir.Path(), options);
  Use(server);
  int connection = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.greeting);
    CSmtpMail mail;
    Address(mail);
    mail << "body" << std::endl;
    EXPECT_EQ(c.accepted, mail.Send());
    if (c.accepted) {
      EXPECT_EQ("", mail.GetErrorText());
      EXPECT_TRUE(server.Received(connection));
    } else {
      EXPECT_EQ(std::string("Error the server refused connecting: ") + c.shown + "\n", mail.GetErrorText());
      EXPECT_FALSE(server.Received(connection));
    }
    // Advanced in both branches, so the index keeps matching the server's connection count.
    ++connection;
  }
}

// Each case lists the texts it accepts. For the greeting modes, either no reply or no whole reply
// is acceptable, depending on whether the first byte came in time.
TEST_F(SmtpMailTest, ASlowServerFailsWithinAboutTheTimeout) {
  // Each server would hold a client that bounds only single reads for
  // seconds (it gives up after ten): one byte of its greeting every 0.1 s,
  // a greeting line that never ends, continuation lines without end, or
  // taking the mail's data a kilobyte every 10 ms. A greeting server sends
  // its first byte at once, but on a loaded machine that byte may come after
  // the timeout: then nothing came at all, and that is the right text too.
  const char* const noReply = "Error no reply from the server after connecting\n";
  const char* const noWholeReply = "Error no whole reply from the server after connecting\n";
  const struct {
    const char* mode;
    const char* pace;
    size_t body;
    std::vector<std::string> errors;
  } cases[] = {
      {"dribble", "0.1", 10, {noWholeReply, noReply}},
      {"endless-line", "0.02", 10, {noWholeReply, noReply}},
      {"endless-continuation", "0.02", 10, {noWholeReply, noReply}},
      // More than the kernel's buffers take at once.
      {"slow-reader", "0.01", 8 * 1024 * 1024, {"Error on sending line: MIME-Version: 1.0\n"}},
  };
  std::vector<std::string> options = {"--greeting", "220 test.local greets slowly\r\n"};
  for (const auto& c : cases) {
    options.insert(options.end(), {"--raw", c.mode, "--pace", c.pace});
  }
  CSmtpServer server(myDir.Path(), options);
  Use(server);
  // The mailer must give up on its own timeout, well before the server's ten seconds.
  CSmtpMail::SetTimeout(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CSmtpMail mail;
    Address(mail);
    mail << std::string(c.body, 'x') << std::endl;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(mail.Send());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    EXPECT_NE(c.errors.end(), std::find(c.errors.begin(), c.errors.end(), mail.GetErrorText()))
        << mail.GetErrorText();
    // The client gave up, not the server: it holds on for ten seconds.
    EXPECT_LT(took.count(), 9000);
  }
}

// Binding to port 0 lets the kernel choose a free loopback port, which getsockname reads back.
// Closing the socket leaves nothing listening there. The fixture's Use is not called, so the
// timeout is the default 10000. The expected text has a space before its newline.
TEST_F(SmtpMailTest, NoServerListening) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(0, bind(s, reinterpret_cast<sockaddr*>(&a), sizeof(a)));
  socklen_t size = sizeof(a);
  ASSERT_EQ(0, getsockname(s, reinterpret_cast<sockaddr*>(&a), &size));
  close(s);

  CSmtpMail::SetHost("127.0.0.1");
  CSmtpMail::SetPort(ntohs(a.sin_port));
  CSmtpMail mail;
  Address(mail);
  EXPECT_FALSE(mail.Send());
  EXPECT_EQ("Error couldn't connect to host 127.0.0.1 \n", mail.GetErrorText());
}

// Each case must fail before any mail is handed over, and the final check shows the server stored
// nothing. CR and LF inside an address make it invalid, "." is a directory and cannot be read as
// an attachment, and the reserved .invalid name does not resolve.
TEST_F(SmtpMailTest, NothingIsSentWithoutWhatAMailNeeds) {
  struct CUnsent {
    const char* host;
    const char* recipient;  // null: none
    const char* sender;
    const char* attachment;  // null: none
    const char* error;
  };
  const std::vector<CUnsent> cases = {
      {"", "you@test.local", "me@test.local", nullptr, "No mail host is set; the mail is not sent\n"},
      {"127.0.0.1", nullptr, "me@test.local", nullptr, "No recipient is set; the mail is not sent\n"},
      {"127.0.0.1", "nobody", "me@test.local", nullptr,
       "The email address nobody is not a valid email address\n"},
      {"127.0.0.1", "you@test.local\r\nRCPT TO:x@y", "me@test.local", nullptr,
       "The email address you@test.local\r\nRCPT TO:x@y is not a valid email address\n"},
      {"127.0.0.1", "you@test.local", "me@test.local>\r\nDATA", nullptr,
       "The email address me@test.local>\r\nDATA is not a valid email address\n"},
      {"127.0.0.1", "you@test.local", "me@test.local", "missing.bin",
       "Error could not read the attachment missing.bin\n"},
      {"127.0.0.1", "you@test.local", "me@test.local", ".",
       "Error could not read the attachment .\n"},
      {"no-such-host.invalid", "you@test.local", "me@test.local", nullptr,
       "Error couldn't resolve host no-such-host.invalid\n"},
  };
  CSmtpServer server(myDir.Path());
  // Only the port is set here; each case sets its own host, including the empty one.
  ASSERT_NE(0, server.Port());
  CSmtpMail::SetPort(server.Port());
  for (const CUnsent& c : cases) {
    CSmtpMail::SetHost(c.host);
    CSmtpMail mail;
    mail << CMailAddress(c.sender);
    if (c.recipient) mail << CMailRecipients(c.recipient, "");
    if (c.attachment) mail.AddAttachment(c.attachment);
    mail << "body";
    EXPECT_FALSE(mail.Send()) << c.error;
    EXPECT_EQ(c.error, mail.GetErrorText());
  }
  EXPECT_FALSE(server.Received(0));
}

// Each CR and LF in a header value becomes one space: "Me\r\nBcc: x@y" gives "Me  Bcc: x@y" with
// two spaces, so no Bcc header line appears.
TEST_F(SmtpMailTest, HeaderValuesStayOnTheirLine) {
  CSmtpServer server(myDir.Path());
  Use(server);
  CSmtpMail mail;
  mail << CMailAddress("me@test.local", "Me\r\nBcc: x@y") << CMailRecipients("you@test.local", "You")
       << CMailSubject("two\nlines");
  ASSERT_TRUE(mail.Send()) << mail.GetErrorText();
  const std::string raw = server.Raw(0);
  EXPECT_TRUE(Contains(raw, "From: Me  Bcc: x@y <me@test.local>\r\n")) << raw;
  EXPECT_TRUE(Contains(raw, "Subject: two lines\r\n")) << raw;
}

// A lone LF, a lone CR and CRLF each become CRLF, and only a dot at the start of a line is
// doubled. 1000 dots give 998 output dots (997 input dots plus one doubled), then CRLF, then the
// last 3 input dots with the first doubled: "....".
TEST(MailText, LineEndsFoldingAndTransparencyDots) {
  const std::string long1000(1000, 'a');
  const std::string dots(1000, '.');
  struct CTextCase {
    std::string in;
    std::string out;
  };
  const std::vector<CTextCase> cases = {
      {"", ""},
      {"a", "a"},
      {"a\nb", "a\r\nb"},
      {"a\r\nb\r", "a\r\nb\r\n"},
      {"a\rb\n\n", "a\r\nb\r\n\r\n"},
      {".x", "..x"},
      {"\n.\n", "\r\n..\r\n"},
      {"x.\n.", "x.\r\n.."},
      {long1000, std::string(998, 'a') + "\r\naa"},
      {dots, std::string(998, '.') + "\r\n...."},
  };
  for (const CTextCase& c : cases) EXPECT_EQ(c.out, vorn::PrepareMailText(c.in)) << c.in.substr(0, 20);
}

// Every full 76-character line ends with CRLF, the last one included, while a shorter final line
// gets none. 57 bytes fill exactly one line, and 58 start a second line with "AA==". The
// three-byte case passes its length so that the NUL byte is kept.
TEST(MailText, Base64WithLineBreaksEvery76Characters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00", 3), "//4A"},
      {std::string(57, '\0'), std::string(76, 'A') + "\r\n"},
      {std::string(58, '\0'), std::string(76, 'A') + "\r\nAA=="},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, vorn::EncodeBase64Lines(c.first)) << c.first.size();
  // The display name is the last path component, with quotes and line breaks turned into
  // underscores.
  EXPECT_EQ("a.txt", vorn::CMailAttachments::GetDisplayName("/x/y/a.txt"));
  EXPECT_EQ("plain", vorn::CMailAttachments::GetDisplayName("plain"));
  EXPECT_EQ("a_b_c", vorn::CMailAttachments::GetDisplayName("a\"b\nc"));
}

}  // namespace
