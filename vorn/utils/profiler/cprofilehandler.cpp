/*
 * Records nested timed samples twice: in a call tree, where a call site gets a node per parent,
 * and in a flat list with one node per call site. Begin finds or takes a node, starts its call,
 * pauses the enclosing node's timer and pushes it. End closes the innermost node and resumes its
 * parent, so Begin and End must pair in stack order. All nodes come from one process-wide pool and
 * are never returned to it.
 */
#include "vorn/utils/profiler/cprofilehandler.h"

#include <deque>

namespace vorn {

namespace {

const types::uint32 POOL_STEP = 200;

// The process-wide node pool and the one count of handed-out nodes. A deque
// keeps nodes in place when it grows. Index 0 is never handed out.
struct CProfileNodePool {
  // Starts with 200 nodes; index 0 stays unused, so GetPoolNode finds no node for it.
  CProfileNodePool() : handedOut(0) { nodes.resize(POOL_STEP); }
  std::deque<CProfileNode> nodes;
  types::uint32 handedOut;
};

CProfileNodePool& Pool() {
  static CProfileNodePool thePool;
  return thePool;
}

}  // namespace

CProfileNode::CProfileNode() : myPoolIndex(0) { Clear(); }

void CProfileNode::Clear() {
  myName.clear();
  myFile.clear();
  myLine = 0;
  myTotalCalls = myTotalTime = myTotalChildTime = 0;
  myCalls = myTime = myChildTime = 0;
  // Minima start at the largest uint32, so the first folded frame sets them.
  myMinCalls = myMinTime = myMinChildTime = 4294967295u;
  myMaxCalls = myMaxTime = myMaxChildTime = 0;
  myLastFrame = 0;
  myTimer = CTimer();
  myChildren.clear();
}

bool CProfileNode::HasKey(const std::string& name, const std::string& file, int line) const {
  return myName == name && myFile == file && myLine == line;
}

void CProfileNode::SetKey(const std::string& name, const std::string& file, int line) {
  myName = name;
  myFile = file;
  myLine = line;
}

// The first call in a new frame folds the previous frame's figures into totals, minima and maxima
// and zeroes them. Example: 3 calls in frame 1, then a call in frame 2 adds 3 to the total calls
// and restarts the count at 1.
void CProfileNode::StartCall(int frame) {
  if (frame != myLastFrame) {
    myLastFrame = frame;
    if (myCalls < myMinCalls) myMinCalls = myCalls;
    if (myTime < myMinTime) myMinTime = myTime;
    if (myChildTime < myMinChildTime) myMinChildTime = myChildTime;
    if (myCalls > myMaxCalls) myMaxCalls = myCalls;
    if (myTime > myMaxTime) myMaxTime = myTime;
    if (myChildTime > myMaxChildTime) myMaxChildTime = myChildTime;
    myTotalCalls += myCalls;
    myTotalTime += myTime;
    myTotalChildTime += myChildTime;
    myCalls = myTime = myChildTime = 0;
  }
  ++myCalls;
  myTimer.Reset();
  myTimer.Resume();
}

// The timer ran only while no child was open, so it holds self time: with elapsed 10 and timer 4,
// the children took 6.
void CProfileNode::EndCall(types::ticks elapsed) {
  myTime += elapsed;
  myChildTime += elapsed - myTimer.GetTime();
}

CProfileHandler::CProfileHandler() : myFrame(0), myCurrentTop(nullptr) {}

CProfileNode* CProfileHandler::GetPoolNode(types::uint32 index) {
  CProfileNodePool& pool = Pool();
  // Only indices 1 up to the handed-out count are live.
  if (index == 0 || index > pool.handedOut) return nullptr;
  return &pool.nodes[index];
}

types::uint32 CProfileHandler::GetHandedOutCount() { return Pool().handedOut; }

CProfileNode* CProfileHandler::FindOrCreate(std::list<CProfileNode*>& list, const std::string& name,
                                            const std::string& file, int line) {
  for (std::list<CProfileNode*>::iterator it = list.begin(); it != list.end(); ++it) {
    if ((*it)->HasKey(name, file, line)) return *it;
  }
  CProfileNodePool& pool = Pool();
  const types::uint32 index = ++pool.handedOut;
  // Grows in steps of 200 past the needed index; growing a deque at its end keeps earlier node
  // pointers valid.
  if (index >= pool.nodes.size()) pool.nodes.resize(index + POOL_STEP);
  CProfileNode* node = &pool.nodes[index];
  node->Clear();  // a node handed out is always fresh
  node->SetKey(name, file, line);
  node->SetPoolIndex(index);
  list.push_back(node);
  return node;
}

types::uint32 CProfileHandler::Begin(const std::string& file, int line, const std::string& name,
                                     const std::string& extra) {
  (void)extra;
  std::list<CProfileNode*>& siblings = myCurrentTop ? myCurrentTop->GetChildren() : myRoots;
  CProfileNode* node = FindOrCreate(siblings, name, file, line);
  node->StartCall(myFrame);
  if (myCurrentTop != nullptr) myCurrentTop->PauseTimer();
  myTreeStack.push_back(node);
  myCurrentTop = node;

  CProfileNode* flat = FindOrCreate(myFlat, name, file, line);
  flat->StartCall(myFrame);
  if (!myFlatStack.empty()) myFlatStack.back()->PauseTimer();
  myFlatStack.push_back(flat);
  return node->GetPoolIndex();
}

void CProfileHandler::End(types::uint32 id, types::ticks elapsed) {
  (void)id;
  if (!myTreeStack.empty()) {
    myTreeStack.back()->EndCall(elapsed);
    myTreeStack.pop_back();
    myCurrentTop = myTreeStack.empty() ? nullptr : myTreeStack.back();
    if (myCurrentTop != nullptr) myCurrentTop->ResumeTimer();
  }
  if (!myFlatStack.empty()) {
    myFlatStack.back()->EndCall(elapsed);
    myFlatStack.pop_back();
    if (!myFlatStack.empty()) myFlatStack.back()->ResumeTimer();
  }
}

}  // namespace vorn
