// play.sh's messages. Without a display it says in one line what to run,
// and that line works on the machine it is printed on; with a display that
// cannot be reached the game ends with its own clear message. The runs use a
// copy of play.sh whose install and build steps are stand-ins and whose
// build/gorblin is the built program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/deaddisplay.h"
#include "support/tempdir.h"

namespace {

using vorn::testing::ReadFile;
using vorn::testing::ReadLines;
using vorn::testing::WriteFile;

const char* const XVFB_RUN = "xvfb-run -a -s '-screen 0 800x600x24 -noreset' ./play.sh";

void WriteScript(const std::string& name, const std::string& text) {
  WriteFile(name, "#!/bin/sh\n" + text);
  chmod(name.c_str(), 0755);
}

// The checkout as play.sh sees it, in a scratch folder; "bin" holds the
// stand-in cmake and whatever tools a case puts there.
class PlayScript : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile("play.sh", ReadFile(VORN_SOURCE_DIR "/play.sh"));
    chmod("play.sh", 0755);
    ASSERT_EQ(0, mkdir("tools", 0755));
    WriteScript("tools/install-deps.sh", "exit 0\n");
    ASSERT_EQ(0, mkdir("build", 0755));
    ASSERT_EQ(0, symlink(VORN_PROGRAM, "build/gorblin"));
    ASSERT_EQ(0, mkdir("bin", 0755));
    WriteScript("bin/cmake", "exit 0\n");
  }
  // The tools a fresh machine has for the lines before the hint.
  void LinkBasicTools() {
    for (const char* tool : {"bash", "dirname", "id"}) {
      const std::string path = "/usr/bin/" + std::string(tool);
      const std::string target = access(path.c_str(), X_OK) == 0 ? path : "/bin/" + std::string(tool);
      ASSERT_EQ(0, symlink(target.c_str(), ("bin/" + std::string(tool)).c_str())) << tool;
    }
  }
  // play.sh's exit status, or -1 when it did not end by itself.
  int Play(const std::string& environment) {
    const std::string cmd = "env -u DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " + environment +
                            " /usr/bin/timeout 30 ./play.sh >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::string Bin() const { return myDir.Path() + "/bin"; }

  vorn::testing::CTempDir myDir;
};

// A stand-in tool; sudo answers `sudo -n true` (may this user in without a
// password?) by `sudoAdmits`.
void WriteTool(const std::string& tool, bool sudoAdmits) {
  WriteScript("bin/" + tool, tool == "sudo" && !sudoAdmits ? "echo 'sudo: a password is required' >&2\nexit 1\n"
                                                            : "exit 0\n");
}

std::string HintFor(const std::string& run) {
  return "play.sh: no display (DISPLAY is not set); to play without one, " + run;
}

TEST_F(PlayScript, WithoutADisplayTheHintInstallsXvfbWhereItIsMissing) {
  LinkBasicTools();
  const bool root = geteuid() == 0;
  const std::string install = "apt-get update && apt-get install -y xvfb xauth";
  struct Case {
    const char* name;
    std::vector<const char*> tools;
    std::string hint;
    bool sudoAdmits = true;
  };
  const Case cases[] = {
      {"xvfb installed", {"xvfb-run", "xauth"}, HintFor(std::string("run: ") + XVFB_RUN)},
      {"fresh machine", {},
       root ? HintFor("run: " + install + " && " + XVFB_RUN)
            : HintFor("as root run: " + install + "; then run: " + XVFB_RUN)},
      {"xauth missing", {"xvfb-run"},
       root ? HintFor("run: " + install + " && " + XVFB_RUN)
            : HintFor("as root run: " + install + "; then run: " + XVFB_RUN)},
      {"fresh machine with sudo", {"sudo"},
       root ? HintFor("run: " + install + " && " + XVFB_RUN)
            : HintFor("run: sudo apt-get update && sudo apt-get install -y xvfb xauth && " +
                      std::string(XVFB_RUN))},
      {"fresh machine with a sudo that asks for a password", {"sudo"},
       root ? HintFor("run: " + install + " && " + XVFB_RUN)
            : HintFor("as root run: " + install + "; then run: " + XVFB_RUN),
       false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* tool : c.tools) WriteTool(tool, c.sudoAdmits);
    EXPECT_NE(0, Play("PATH=" + Bin()));
    EXPECT_EQ("", ReadFile("out.txt"));
    EXPECT_EQ(std::vector<std::string>{c.hint}, ReadLines("err.txt"));
    for (const char* tool : c.tools) unlink(("bin/" + std::string(tool)).c_str());
  }
}

// An empty DISPLAY counts as none, and the hint says which it found. So
// does an empty SDL_VIDEODRIVER, which names no driver.
TEST_F(PlayScript, TheHintSaysWhetherDisplayIsUnsetOrEmpty) {
  LinkBasicTools();
  for (const char* tool : {"xvfb-run", "xauth"}) WriteTool(tool, true);
  const std::string run = std::string("run: ") + XVFB_RUN;
  struct Case {
    const char* environment;
    std::string hint;
  };
  const Case cases[] = {
      {"", "play.sh: no display (DISPLAY is not set); to play without one, " + run},
      {"DISPLAY=", "play.sh: no display (DISPLAY is empty); to play without one, " + run},
      {"DISPLAY= SDL_VIDEODRIVER=", "play.sh: no display (DISPLAY is empty); to play without one, " + run},
      {"SDL_VIDEODRIVER=", "play.sh: no display (DISPLAY is not set); to play without one, " + run}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    EXPECT_EQ(1, Play(std::string(c.environment) + " PATH=" + Bin()));
    EXPECT_EQ("", ReadFile("out.txt"));
    EXPECT_EQ(std::vector<std::string>{c.hint}, ReadLines("err.txt"));
  }
}

// The build's packages that are missing go into the hint's one install, so
// that a user without root is not stopped again when the game is built. The
// user is root or not as a stand-in id says.
TEST_F(PlayScript, TheHintInstallsTheMissingBuildPackagesInTheSameLine) {
  LinkBasicTools();
  WriteScript("tools/install-deps.sh", "[ \"$1\" = --missing ] && echo \"g++ libsdl1.2-dev\"\nexit 0\n");
  struct Case {
    const char* name;
    bool root;
    std::vector<const char*> tools;
    std::string hint;
    bool sudoAdmits = true;
  };
  const std::string both = "apt-get update && apt-get install -y xvfb xauth g++ libsdl1.2-dev";
  const std::string build = "apt-get update && apt-get install -y g++ libsdl1.2-dev";
  const Case cases[] = {
      {"fresh machine", false, {}, HintFor("as root run: " + both + "; then run: " + XVFB_RUN)},
      {"fresh machine as root", true, {}, HintFor("run: " + both + " && " + XVFB_RUN)},
      {"xvfb installed", false, {"xvfb-run", "xauth"},
       HintFor("as root run: " + build + "; then run: " + XVFB_RUN)},
      {"xvfb installed, as root", true, {"xvfb-run", "xauth"}, HintFor("run: " + build + " && " + XVFB_RUN)},
      {"fresh machine with sudo", false, {"sudo"},
       HintFor("run: sudo apt-get update && sudo apt-get install -y xvfb xauth g++ libsdl1.2-dev && " +
               std::string(XVFB_RUN))},
      {"fresh machine with a sudo that asks for a password", false, {"sudo"},
       HintFor("as root run: " + both + "; then run: " + XVFB_RUN), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlink("bin/id");
    WriteScript("bin/id", c.root ? "echo 0\n" : "echo 1000\n");
    for (const char* tool : c.tools) WriteTool(tool, c.sudoAdmits);
    EXPECT_NE(0, Play("PATH=" + Bin()));
    EXPECT_EQ("", ReadFile("out.txt"));
    EXPECT_EQ(std::vector<std::string>{c.hint}, ReadLines("err.txt"));
    for (const char* tool : c.tools) unlink(("bin/" + std::string(tool)).c_str());
  }
}

// With the real tools/install-deps.sh on a machine where nothing is
// installed: the hint names every package of the build.
TEST_F(PlayScript, TheHintNamesEveryBuildPackageThatIsMissing) {
  LinkBasicTools();
  unlink("bin/id");
  WriteScript("bin/id", "echo 1000\n");
  WriteFile("tools/install-deps.sh", ReadFile(VORN_SOURCE_DIR "/tools/install-deps.sh"));
  chmod("tools/install-deps.sh", 0755);
  ASSERT_EQ(0, symlink(access("/usr/bin/grep", X_OK) == 0 ? "/usr/bin/grep" : "/bin/grep", "bin/grep"));
  WriteScript("bin/dpkg-query", "exit 1\n");
  const std::string packages =
      "xvfb xauth g++ cmake make pkg-config libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev "
      "libsdl-gfx1.2-dev libgtest-dev libfltk1.3-dev libflac-dev libfluidsynth-dev libtiff-dev zlib1g-dev";
  EXPECT_NE(0, Play("PATH=" + Bin()));
  EXPECT_EQ(std::vector<std::string>{HintFor("as root run: apt-get update && apt-get install -y " + packages +
                                             "; then run: " + XVFB_RUN)},
            ReadLines("err.txt"));
  EXPECT_EQ("", ReadFile("out.txt"));
}

TEST_F(PlayScript, TheHintNamesThePackagesThatHoldItsTools) {
  if (std::system("command -v dpkg >/dev/null 2>&1") != 0) GTEST_SKIP() << "not a Debian system";
  if (std::system("dpkg -S /usr/bin/xvfb-run /usr/bin/xauth >owners.txt 2>/dev/null") != 0) {
    GTEST_SKIP() << "xvfb and xauth are not installed here";
  }
  const std::vector<std::string> owners = ReadLines("owners.txt");
  EXPECT_EQ((std::vector<std::string>{"xvfb: /usr/bin/xvfb-run", "xauth: /usr/bin/xauth"}), owners);
}

TEST_F(PlayScript, TheHintRunsTheGameUnderXvfbAsPrinted) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh --tests installs it)";
  }
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"window\", \"window\", 0, 320, 200, 32 )\n"
            "quit\n");
  // Under the leak checker: libX11 keeps two small strings of its locale
  // set-up for the life of the process; nothing else is let through.
  WriteFile("lsan.supp", "leak:libX11.so\n");
  const std::string cmd = "env -u DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" +
                          myDir.File("lsan.supp") + ":print_suppressions=0 PATH=" + Bin() +
                          ":$PATH timeout 60 sh -c \"" + XVFB_RUN + "\" >out.txt 2>err.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status)) << ReadFile("err.txt");
  const std::string log = ReadFile("log.txt");
  EXPECT_NE(std::string::npos, log.find("Using driver: x11")) << log;
  EXPECT_NE(std::string::npos, log.find("New window created succesfully"));
}

// play.sh asks SDL for the x11 driver when there is a display, unless the
// user chose a driver: a dead display ends the game with its message instead
// of SDL drawing it into the terminal.
TEST_F(PlayScript, ADisplayThatCannotBeReachedEndsTheGameWithOneMessage) {
  const std::string dead = vorn::testing::DeadDisplay();
  ASSERT_FALSE(dead.empty());
  WriteFile("autoexec.txt",
            "taskload( \"sdl\" )\n"
            "starttask( \"window\", \"window\", 0, 320, 200, 32 )\n"
            "starttask( \"event\", \"event\", 1 )\n");
  EXPECT_EQ(1, Play("PATH=" + Bin() + ":$PATH DISPLAY=" + dead));
  const std::vector<std::string> err = ReadLines("err.txt");
  ASSERT_EQ(1u, err.size()) << ReadFile("err.txt");
  EXPECT_EQ(0u, err[0].find("vorn: cannot open the window: video did not start: ")) << err[0];

  // A driver of the user's own is kept.
  WriteFile("autoexec.txt", ReadFile("autoexec.txt") + "quit\n");
  EXPECT_EQ(0, Play("PATH=" + Bin() + ":$PATH DISPLAY=" + dead + " SDL_VIDEODRIVER=dummy"));
  EXPECT_EQ("", ReadFile("err.txt"));
  EXPECT_NE(std::string::npos, ReadFile("log.txt").find("Using driver: dummy"));
}

}  // namespace
