#ifndef VORN_GFX_CSPRITEFILEREADING_H
#define VORN_GFX_CSPRITEFILEREADING_H

#include <string>

namespace vorn {

// The sprite files being read right now, innermost last, and the limits on
// what reading one of them may build. A sprite file may name another one (a
// text sprite's backdrop), so a file that names itself, directly or through
// others, would be read until the stack runs out: a file that is already
// being read is refused, and so is a chain of files more than MAX_FILE_DEPTH
// deep. The frames read while a file is the innermost one count against its
// MAX_FRAMES. Each refusal and each limit is one error line naming the file.
class CSpriteFileReading {
 public:
  static constexpr int MAX_FILE_DEPTH = 32;
  static constexpr int MAX_FRAMES = 100000;

  // Enters the file, unless it is refused (logged once, and IsEntered is
  // then false: the file must not be read).
  explicit CSpriteFileReading(const std::string& fileName);
  ~CSpriteFileReading();
  CSpriteFileReading(const CSpriteFileReading&) = delete;
  CSpriteFileReading& operator=(const CSpriteFileReading&) = delete;

  bool IsEntered() const { return myEntered; }
  const std::string& GetFileName() const { return myFileName; }

  // The innermost file being read; null when no sprite file is being read.
  static CSpriteFileReading* Innermost();

  // Counts one more frame of this file; false once it holds MAX_FRAMES
  // (reported the first time).
  bool CountFrame();
  // True the first time a limit of the frame reader is reported for this
  // file, false after: one line per limit and file.
  bool FirstNestingReport();

 private:
  std::string myFileName;
  std::string myKey;  // the absolute name the files are compared by
  bool myEntered;
  CSpriteFileReading* myOuter;
  int myDepth;
  int myFrames;
  bool myNestingReported;
};

}  // namespace vorn

#endif
