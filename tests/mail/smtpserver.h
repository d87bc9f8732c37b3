#ifndef VORN_TESTS_MAIL_SMTPSERVER_H
#define VORN_TESTS_MAIL_SMTPSERVER_H

// Runs the test mail server (smtpserver.py beside this file) with the
// system's python3 and ends it again, by its process id.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tempdir.h"

extern char** environ;

namespace vorn {
namespace testing {

class CSmtpServer {
 public:
  // options: e.g. {"--refuse", "rcpt"} or {"--raw", "silent"}. Mails land
  // in `out`, which must exist.
  CSmtpServer(const std::string& out, const std::vector<std::string>& options = {}) : myOut(out) {
    std::vector<std::string> args = {"/usr/bin/python3", VORN_SOURCE_DIR "/tests/mail/smtpserver.py",
                                     "--out", out};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    if (posix_spawn(&myPid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) myPid = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (myPid > 0 && std::chrono::steady_clock::now() < deadline) {
      std::ifstream in((out + "/port").c_str());
      if (in >> myPort) break;
      int status = 0;
      if (waitpid(myPid, &status, WNOHANG) == myPid) {
        myPid = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  ~CSmtpServer() {
    if (myPid <= 0) return;
    kill(myPid, SIGTERM);
    int status = 0;
    waitpid(myPid, &status, 0);
  }

  CSmtpServer(const CSmtpServer&) = delete;
  CSmtpServer& operator=(const CSmtpServer&) = delete;

  // 0 when the server did not come up.
  int Port() const { return myPort; }

  std::string Raw(int mail) const { return ReadFile(File(mail, ".raw")); }
  std::vector<std::string> Envelope(int mail) const { return ReadLines(File(mail, ".envelope")); }
  // Leaf parts: type, file name, size, defects, tab-separated.
  std::vector<std::string> Parts(int mail) const { return ReadLines(File(mail, ".parts")); }
  std::string Part(int mail, int k) const { return ReadFile(File(mail, ".part-" + std::to_string(k))); }
  bool Received(int mail) const { return std::ifstream(File(mail, ".parts").c_str()).good(); }

 private:
  std::string File(int mail, const std::string& suffix) const {
    return myOut + "/" + std::to_string(mail) + suffix;
  }

  std::string myOut;
  pid_t myPid = -1;
  int myPort = 0;
};

}  // namespace testing
}  // namespace vorn

#endif
