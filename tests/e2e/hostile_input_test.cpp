// Scripts saved by other editors, hostile scripts and a log file that cannot
// be written, run through the real program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/tempdir.h"
#include "support/textencoding.h"

using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::RunProgram;
using vorn::testing::Utf16Le;
using vorn::testing::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// "starttask" of an unknown type leaves a line naming it in the log: the
// mark of a script line that ran.
std::string Ran(const std::string& name) { return "[ERROR] Trying to start a task " + name + " that doesn't exist."; }
// Builds a starttask line for the name; with an unknown name, the line's run leaves Ran(name) in
// the log.
std::string Start(const std::string& name) { return "starttask( \"" + name + "\" )"; }

// Every logHas text must appear in the log, and no logHasNot text may.
struct ScriptCase {
  const char* what;
  std::string script;
  std::vector<std::string> logHas;
  std::vector<std::string> logHasNot;
};

// Each script runs in a fresh folder and must exit with 0 and write nothing to standard error. An
// over-long line ends the script at that line. A loaded file that fails ends only that load, and
// the next script line still runs.
TEST(HostileScripts, RunThroughTheProgram) {
  // 2 << 20 is 2097152 bytes, twice the 1048576 limit the console reports.
  const std::string longLine(2 << 20, 'x');
  const ScriptCase cases[] = {
      {"UTF-8 mark before the first line",
       "\xEF\xBB\xBF" + Start("first") + "\n" + Start("second") + "\n",
       {Ran("first"), Ran("second")},
       {}},
      {"lone CR line ends", Start("first") + "\r" + Start("second") + "\r", {Ran("first"), Ran("second")}, {}},
      {"UTF-16 refused with one error line", Utf16Le(Start("first") + "\r\n" + Start("second") + "\r\n"),
       {"<!> CConsole::ExecuteFile - \"autoexec.txt\" is UTF-16 little-endian text"},
       {"Trying to start"}},
      // A running event task keeps the loop going: only the quit ends it.
      {"comment holding a namespace split", "taskload( \"sdl\" )\nstarttask( \"event\" )\nquit // see a::b\n",
       {}, {"namespace", "[ERROR]"}},
      {"comment holding a statement split", Start("first") + " // a; " + Start("second") + "\n",
       {Ran("first")}, {Ran("second")}},
      {"line longer than a MiB", Start("first") + "\n" + longLine + "\n" + Start("after") + "\n",
       {Ran("first"), "<!> CConsole::ExecuteFile - \"autoexec.txt\" line 2 is longer than 1048576 bytes"},
       {Ran("after"), "xxxx"}},
      {"endless device loaded", "load( \"/dev/zero\" )\n" + Start("after") + "\n",
       {"<!> CConsole::ExecuteFile - \"/dev/zero\" line 1 is longer than 1048576 bytes", Ran("after")}, {}},
      {"folder loaded", "load( \"data\" )\n" + Start("after") + "\n",
       {"CConsole::ExecuteFile - \"data\" cannot be read: Is a directory", Ran("after")}, {}},
  };
  for (const ScriptCase& c : cases) {
    CTempDir dir;
    // The folder case loads this folder.
    ASSERT_EQ(mkdir("data", 0755), 0);
    WriteFile("autoexec.txt", c.script);
    ASSERT_EQ(RunProgram(30), 0) << c.what;
    const std::string log = ReadFile("log.txt");
    for (const std::string& part : c.logHas) EXPECT_TRUE(Has(log, part)) << c.what << ": " << part;
    for (const std::string& part : c.logHasNot) EXPECT_FALSE(Has(log, part)) << c.what << ": " << part;
    EXPECT_EQ(ReadFile("stderr.txt"), "") << c.what;
  }
}

// Runs `prefix program` in the current folder; the exit code, -1 when it
// did not exit normally.
int RunWith(const std::string& prefix) {
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 " + prefix + " " VORN_PROGRAM
                          " >stdout.txt 2>stderr.txt";
  const int status = std::system(cmd.c_str());
  // system returns -1 when it cannot start the shell; a program ended by a signal also yields -1
  // here.
  return status == -1 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
}

// The program's standard error, said in a folder the log cannot be written
// to; stdout.txt and stderr.txt go to `outputs`.
struct LogFailureCase {
  const char* what;
  const char* reason;
};

// The whole of standard error must be this one line, so a second report or any other output fails
// the check.
void ExpectOneReport(const std::string& stderrText, const char* what, const char* reason) {
  const std::string expected = std::string("vorn: cannot ") + what + " the log file \"log.txt\": " + reason +
                               "; the run goes on without it\n";
  EXPECT_EQ(stderrText, expected);
}

// Each case makes the log impossible to create or write, then expects a normal exit and one report
// naming the failed step and the system's reason.
TEST(LogFileFailures, AreSaidOnceOnStandardErrorAndTheRunGoesOn) {
  const std::string script = "starttask( \"unittest\" )\nquit\n";
  {
    SCOPED_TRACE("a folder named log.txt");
    CTempDir dir;
    ASSERT_EQ(mkdir("log.txt", 0755), 0);
    WriteFile("autoexec.txt", script);
    EXPECT_EQ(RunProgram(60), 0);
    ExpectOneReport(ReadFile("stderr.txt"), "create", "Is a directory");
  }
  {
    SCOPED_TRACE("a log linked to a full disk");
    CTempDir dir;
    ASSERT_EQ(symlink("/dev/full", "log.txt"), 0);
    WriteFile("autoexec.txt", script);
    EXPECT_EQ(RunProgram(60), 0);
    ExpectOneReport(ReadFile("stderr.txt"), "write", "No space left on device");
  }
  {
    SCOPED_TRACE("the working folder deleted");
    CTempDir dir;
    // The shell makes a folder, enters it, removes it and then execs the program. sh receives the
    // program as $0 because RunWith appends it, so the program starts in a working folder that no
    // longer exists.
    ASSERT_EQ(RunWith("sh -c 'mkdir gone && cd gone && rmdir ../gone && exec \"$0\"'"), 0);
    ExpectOneReport(ReadFile("stderr.txt"), "create", "No such file or directory");
  }
  {
    SCOPED_TRACE("a read-only folder with an old log in it");
    CTempDir dir;
    WriteFile("autoexec.txt", script);
    WriteFile("log.txt", "old log\n");
    ASSERT_EQ(chmod("log.txt", 0444), 0);
    ASSERT_EQ(mkdir("out", 0777), 0);
    ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
    // Root writes anywhere: the program then runs as an ordinary user.
    const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    if (geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "needs setpriv to drop root";
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 30 " + asUser + " " VORN_PROGRAM
                            " >out/stdout.txt 2>out/stderr.txt";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The folder gets its write bit back before any check can stop the test early.
    chmod(dir.Path().c_str(), 0755);
    ExpectOneReport(ReadFile("out/stderr.txt"), "create", "Permission denied");
    EXPECT_EQ(ReadFile("log.txt"), "old log\n");
  }
}

}  // namespace
