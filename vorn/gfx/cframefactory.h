#ifndef VORN_GFX_CFRAMEFACTORY_H
#define VORN_GFX_CFRAMEFACTORY_H

#include <map>
#include <memory>

#include "vorn/designpatterns/singleton/cstaticsingleton.h"

namespace vorn {

class IAnimationFrame;

class CFrameCreator {
 public:
  virtual ~CFrameCreator() {}
  // A new frame of the creator's type, default constructed.
  virtual IAnimationFrame* Create() = 0;
};

template <class T>
class CFrameCreatorOf : public CFrameCreator {
 public:
  IAnimationFrame* Create() override { return new T; }
};

// Makes animation frames by type number.
class CFrameFactory : public CStaticSingleton<CFrameFactory> {
 public:
  // ReadFrameElement reads a frame and the frames wrapped in it down to this
  // many levels; deeper ones are dropped with one error line per file.
  static constexpr int MAX_FRAME_NESTING = 64;

  ~CFrameFactory() override;
  // Null for a number that is not registered.
  IAnimationFrame* Create(int type) const;
  // Takes the creator; a number already present keeps its first creator
  // (the new one is deleted).
  void Register(int type, CFrameCreator* creator);

 private:
  std::map<int, std::unique_ptr<CFrameCreator>> myCreators;
};

// A file-static instance registers a frame type at start-up.
template <class T>
class CFrameRegistrar {
 public:
  explicit CFrameRegistrar(int type) {
    CFrameFactory::GetSingletonPtr()->Register(type, new CFrameCreatorOf<T>);
  }
};

}  // namespace vorn

#endif
