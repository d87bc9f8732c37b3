/*
 * Tracks sprite files being read inside one another as a chain of scoped objects. theInnermost
 * points at the newest entered reading. A reading enters only if no outer reading has the same
 * absolute path and the depth limit is not passed. Only an entered reading unlinks itself, so
 * readings must end in reverse order of creation. Each reading also counts animation frames,
 * reporting the overflow once, and keeps a once-only nesting report flag.
 */
#include "vorn/gfx/cspritefilereading.h"

#include "vorn/io/cpath.h"
#include "vorn/platform/crt.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// Null while no sprite file is being read.
CSpriteFileReading* theInnermost = nullptr;

}  // namespace

// The key is an absolute path, so the same file reached through different relative names is still
// found. The outermost reading has depth 1.
CSpriteFileReading::CSpriteFileReading(const std::string& fileName)
    : myFileName(fileName),
      myKey(MakeAbsolutePath(fileName, platform::CurrentDirectory())),
      myEntered(false),
      myOuter(theInnermost),
      myDepth(theInnermost != nullptr ? theInnermost->myDepth + 1 : 1),
      myFrames(0),
      myNestingReported(false) {
  for (const CSpriteFileReading* outer = myOuter; outer != nullptr; outer = outer->myOuter) {
    if (outer->myKey == myKey) {
      GetLogger()->Error() << "CSpriteFactory::LoadSprite() - " << fileName
                           << " is already being read: it names itself, directly or through other sprite "
                              "files; an empty sprite takes its place"
                           << std::endl;
      return;
    }
  }
  // The depth check runs only after the loop finds no repeat.
  if (myDepth > MAX_FILE_DEPTH) {
    GetLogger()->Error() << "CSpriteFactory::LoadSprite() - " << fileName << " is named through more than "
                         << MAX_FILE_DEPTH << " sprite files; an empty sprite takes its place" << std::endl;
    return;
  }
  myEntered = true;
  theInnermost = this;
}

CSpriteFileReading::~CSpriteFileReading() {
  // A refused reading never became innermost, so it leaves the chain alone.
  if (myEntered) theInnermost = myOuter;
}

CSpriteFileReading* CSpriteFileReading::Innermost() { return theInnermost; }

// With a limit of 3, calls 1 to 3 return true, call 4 logs and returns false, and later calls
// return false silently.
bool CSpriteFileReading::CountFrame() {
  if (myFrames < MAX_FRAMES) {
    ++myFrames;
    return true;
  }
  // The extra increment marks the overflow as reported.
  if (myFrames == MAX_FRAMES) {
    ++myFrames;  // reported
    GetLogger()->Error() << "ReadFrameElement - " << myFileName << " holds more than " << MAX_FRAMES
                         << " animation frames; the rest are dropped" << std::endl;
  }
  return false;
}

// True on the first call only.
bool CSpriteFileReading::FirstNestingReport() {
  if (myNestingReported) return false;
  myNestingReported = true;
  return true;
}

}  // namespace vorn
