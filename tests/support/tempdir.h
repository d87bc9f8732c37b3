#ifndef VORN_TESTS_SUPPORT_TEMPDIR_H
#define VORN_TESTS_SUPPORT_TEMPDIR_H

// Test helpers: a scratch folder that becomes the current directory, file
// reading and writing, and running the built program.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace vorn {
namespace testing {

// Creates a fresh folder under /tmp, makes it the current directory and
// removes it again (with everything in it) on destruction.
class CTempDir {
 public:
  CTempDir() {
    char templ[] = "/tmp/vorn_test_XXXXXX";
    const char* made = mkdtemp(templ);
    myPath = made ? made : "/tmp";
    char old[4096];
    myOld = getcwd(old, sizeof(old)) ? old : "/";
    if (chdir(myPath.c_str()) != 0) myPath.clear();
  }
  ~CTempDir() {
    if (chdir(myOld.c_str()) != 0) return;
    if (myPath.size() > 5) {
      std::string cmd = "rm -rf '" + myPath + "'";
      if (std::system(cmd.c_str()) != 0) return;
    }
  }
  CTempDir(const CTempDir&) = delete;
  CTempDir& operator=(const CTempDir&) = delete;

  const std::string& Path() const { return myPath; }
  std::string File(const std::string& name) const { return myPath + "/" + name; }

 private:
  std::string myPath;
  std::string myOld;
};

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name.c_str(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const std::string& name, const std::string& content) {
  std::ofstream out(name.c_str(), std::ios::binary);
  out << content;
}

inline bool FileExists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

inline std::vector<std::string> ReadLines(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(name.c_str(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Runs the built program in the current directory with the dummy SDL
// drivers; returns its exit code, or -1 when it did not exit normally.
// `seconds` bounds the run.
inline int RunProgram(int seconds = 60) {
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                    std::to_string(seconds) + " " VORN_PROGRAM " >stdout.txt 2>stderr.txt";
  int status = std::system(cmd.c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace testing
}  // namespace vorn

#endif
