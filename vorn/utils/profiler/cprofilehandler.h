#ifndef VORN_UTILS_PROFILER_CPROFILEHANDLER_H
#define VORN_UTILS_PROFILER_CPROFILEHANDLER_H

#include <list>
#include <string>
#include <vector>

#include "vorn/types.h"
#include "vorn/utils/profiler/iprofilehandler.h"
#include "vorn/utils/timer/ctimer.h"

namespace vorn {

// One call site in one position of the call tree, with its per-frame
// figures and their totals, minima and maxima over finished frames.
class CProfileNode {
 public:
  CProfileNode();

  bool HasKey(const std::string& name, const std::string& file, int line) const;
  void SetKey(const std::string& name, const std::string& file, int line);
  // Back to a fresh node (no key, no figures).
  void Clear();

  void StartCall(int frame);
  void EndCall(types::ticks elapsed);
  void PauseTimer() { myTimer.Pause(); }
  void ResumeTimer() { myTimer.Resume(); }

  // The node's index in the pool (0 for a node that was never handed out).
  types::uint32 GetPoolIndex() const { return myPoolIndex; }
  void SetPoolIndex(types::uint32 index) { myPoolIndex = index; }

  const std::string& GetName() const { return myName; }
  const std::string& GetFile() const { return myFile; }
  int GetLine() const { return myLine; }
  types::uint32 GetTotalCalls() const { return myTotalCalls; }
  types::uint32 GetTotalTime() const { return myTotalTime; }
  types::uint32 GetTotalChildTime() const { return myTotalChildTime; }
  types::uint32 GetCalls() const { return myCalls; }
  types::uint32 GetTime() const { return myTime; }
  types::uint32 GetChildTime() const { return myChildTime; }
  types::uint32 GetMinCalls() const { return myMinCalls; }
  types::uint32 GetMinTime() const { return myMinTime; }
  types::uint32 GetMaxCalls() const { return myMaxCalls; }
  types::uint32 GetMaxTime() const { return myMaxTime; }
  const std::list<CProfileNode*>& GetChildren() const { return myChildren; }
  std::list<CProfileNode*>& GetChildren() { return myChildren; }

 private:
  std::string myName;
  std::string myFile;
  int myLine;
  types::uint32 myTotalCalls, myTotalTime, myTotalChildTime;
  types::uint32 myCalls, myTime, myChildTime;
  types::uint32 myMinCalls, myMinTime, myMinChildTime;
  types::uint32 myMaxCalls, myMaxTime, myMaxChildTime;
  int myLastFrame;
  CTimer myTimer;  // runs only while this node is the innermost open sample
  std::list<CProfileNode*> myChildren;
  types::uint32 myPoolIndex;
};

// Collects samples into a call tree and a flat list (one node per call
// site). Nodes come from one process-wide pool; a sample id is the tree
// node's index in that pool.
class CProfileHandler : public IProfileHandler {
 public:
  CProfileHandler();

  types::uint32 Begin(const std::string& file, int line, const std::string& name,
                      const std::string& extra) override;
  void End(types::uint32 id, types::ticks elapsed) override;

  // Starts a new frame: the next call of each node folds its last frame's
  // figures into the statistics.
  void NextFrame() { ++myFrame; }

  const std::list<CProfileNode*>& GetRoots() const { return myRoots; }
  const std::list<CProfileNode*>& GetFlatNodes() const { return myFlat; }
  CProfileNode* GetCurrentTop() const { return myCurrentTop; }

  // The pool node with that index (ids returned by Begin), NULL if none.
  static CProfileNode* GetPoolNode(types::uint32 index);
  static types::uint32 GetHandedOutCount();

 private:
  // Finds the node with the key in the list, or takes a fresh one from the
  // pool and appends it.
  CProfileNode* FindOrCreate(std::list<CProfileNode*>& list, const std::string& name,
                             const std::string& file, int line);

  int myFrame;
  std::list<CProfileNode*> myFlat;
  std::vector<CProfileNode*> myFlatStack;
  std::list<CProfileNode*> myRoots;
  CProfileNode* myCurrentTop;
  std::vector<CProfileNode*> myTreeStack;
};

}  // namespace vorn

#endif
