// tools/install-deps.sh as a user who is not root, with every package
// missing: stand-ins for id, dpkg-query and sudo on a PATH of their own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/tempdir.h"

using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::WriteFile;

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void Script(const std::string& name, const std::string& body) {
  WriteFile("bin/" + name, "#!/bin/sh\n" + body);
  chmod(("bin/" + name).c_str(), 0755);
}

// A PATH with only what the script needs besides the stand-ins. The sudo
// stand-in logs each command; `sudo -n true` (may this user in without a
// password?) is answered by `admits` and not logged.
void MakeBin(bool withSudo, int sudoStatus, bool admits = true) {
  mkdir("bin", 0755);
  for (const char* tool : {"grep", "env", "cat"}) {
    const std::string target = std::string("/usr/bin/") + tool;
    const std::string fallback = std::string("/bin/") + tool;
    if (symlink(access(target.c_str(), X_OK) == 0 ? target.c_str() : fallback.c_str(),
                (std::string("bin/") + tool).c_str()) != 0) {
      ADD_FAILURE() << "cannot link " << tool;
    }
  }
  Script("id", "echo 1000\n");
  Script("dpkg-query", "exit 1\n");
  if (withSudo) {
    Script("sudo", std::string("[ \"$*\" = \"-n true\" ] && exit ") + (admits ? "0" : "1") +
                       "\necho \"$*\" >> sudo.log\nexit " + std::to_string(sudoStatus) + "\n");
  }
}

int RunInstall(const std::string& args) {
  const std::string cmd = "PATH=\"$PWD/bin\" /bin/bash " VORN_SOURCE_DIR "/tools/install-deps.sh " + args +
                          " >out.txt 2>err.txt";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Without sudo, and with a sudo that does not let the user in without a
// password (no entry for the user, or one that asks for it).
TEST(InstallDeps, WithoutRootOrSudoPrintsTheLineToRunAndStops) {
  for (const bool withSudo : {false, true}) {
    SCOPED_TRACE(withSudo ? "sudo that asks for a password" : "no sudo");
    CTempDir dir;
    MakeBin(withSudo, 0, false);
    EXPECT_EQ(1, RunInstall("--tests"));
    const std::string err = ReadFile("err.txt");
    EXPECT_TRUE(Has(err, "Run as root, then start this again:")) << err;
    EXPECT_TRUE(Has(err, "  apt-get update && apt-get install -y --no-install-recommends g++ cmake make")) << err;
    // The line names the --tests packages too.
    const size_t at = err.find("apt-get install");
    const std::string line = at == std::string::npos ? "" : err.substr(at);
    EXPECT_TRUE(Has(line, " libgtest-dev")) << err;
    EXPECT_TRUE(Has(line, " libbenchmark-dev")) << err;
    EXPECT_FALSE(Has(err, "sudo")) << err;
    EXPECT_NE(0, access("sudo.log", F_OK)) << ReadFile("sudo.log");
  }
}

TEST(InstallDeps, WithoutRootInstallsThroughSudo) {
  CTempDir dir;
  MakeBin(true, 0);
  EXPECT_EQ(0, RunInstall(""));
  const std::string calls = ReadFile("sudo.log");
  EXPECT_TRUE(Has(calls, "env DEBIAN_FRONTEND=noninteractive apt-get update -qq\n")) << calls;
  EXPECT_TRUE(Has(calls, "env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends g++ "))
      << calls;
  EXPECT_FALSE(Has(calls, "libbenchmark-dev")) << calls;
}

TEST(InstallDeps, AFailedInstallStopsWithAClearMessage) {
  CTempDir dir;
  MakeBin(true, 100);
  EXPECT_EQ(1, RunInstall(""));
  const std::string err = ReadFile("err.txt");
  EXPECT_TRUE(Has(err, "Could not install: g++ cmake")) << err;
  EXPECT_TRUE(Has(err, "As root: apt-get update && apt-get install -y --no-install-recommends g++")) << err;
}

// What play.sh folds into its one install line: the missing packages on one
// line, nothing installed.
TEST(InstallDeps, MissingOnlyListsThePackages) {
  CTempDir dir;
  MakeBin(true, 0);
  const std::string build =
      "g++ cmake make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev "
      "libgtest-dev libfltk1.3-dev libflac-dev libfluidsynth-dev libtiff-dev zlib1g-dev";
  EXPECT_EQ(0, RunInstall("--missing"));
  EXPECT_EQ(build + "\n", ReadFile("out.txt"));
  EXPECT_EQ(0, RunInstall("--tests --missing"));
  const std::string withTests = ReadFile("out.txt");
  EXPECT_EQ(0u, withTests.find(build + " libbenchmark-dev ")) << withTests;
  EXPECT_EQ(1, std::count(withTests.begin(), withTests.end(), '\n')) << withTests;
  EXPECT_EQ("", ReadFile("err.txt"));
  EXPECT_NE(0, access("sudo.log", F_OK)) << ReadFile("sudo.log");

  // With every package installed: nothing at all.
  Script("dpkg-query", "echo 'install ok installed'\n");
  EXPECT_EQ(0, RunInstall("--missing"));
  EXPECT_EQ("", ReadFile("out.txt"));

  EXPECT_EQ(2, RunInstall("--misssing"));
  EXPECT_EQ("install-deps.sh: unknown option: --misssing\n", ReadFile("err.txt"));
}

}  // namespace
