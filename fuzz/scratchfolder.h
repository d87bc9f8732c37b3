#ifndef VORN_FUZZ_SCRATCHFOLDER_H
#define VORN_FUZZ_SCRATCHFOLDER_H

// A scratch folder, made once per process and removed at its end, that is
// the working folder while an input runs, so that files named in inputs
// stay inside it. Crash files are written where the fuzzer started.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

namespace fuzz {

class CScratchFolder {
 public:
  // Empties the folder (made at the first call) and works in it.
  explicit CScratchFolder(const char* prefix) {
    if (Path().empty()) {
      std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
      if (mkdtemp(&pattern[0]) == nullptr) std::abort();
      Path() = pattern;
      StartFolder() = open(".", O_RDONLY | O_DIRECTORY);
      if (StartFolder() < 0) std::abort();
      std::atexit(&RemoveAll);
    }
    Empty();
    if (chdir(Path().c_str()) != 0) std::abort();
  }
  ~CScratchFolder() {
    if (fchdir(StartFolder()) != 0) std::abort();
  }
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;

 private:
  static std::string& Path() {
    static std::string path;
    return path;
  }
  static int& StartFolder() {
    static int folder = -1;
    return folder;
  }
  static int RemoveEntry(const char* path, const struct stat*, int, struct FTW* where) {
    if (where->level > 0) std::remove(path);
    return 0;
  }
  static void Empty() { nftw(Path().c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }
  static void RemoveAll() {
    Empty();
    rmdir(Path().c_str());
  }
};

// For LLVMFuzzerInitialize: a crash may come while the scratch folder is
// the working folder, so crash files go where the fuzzer started unless
// the command line says where.
inline void KeepArtifactsHere(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    if (std::strncmp((*argv)[i], "-artifact_prefix=", 17) == 0 ||
        std::strncmp((*argv)[i], "-exact_artifact_path=", 21) == 0)
      return;
  }
  char* here = getcwd(nullptr, 0);
  if (here == nullptr) return;
  static std::string prefix = std::string("-artifact_prefix=") + here + "/";
  std::free(here);
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  args.insert(args.begin() + 1, &prefix[0]);
  args.push_back(nullptr);
  *argc += 1;
  *argv = args.data();
}

}  // namespace fuzz

#endif
