#ifndef VORN_GFX_CFRAMESOUND_H
#define VORN_GFX_CFRAMESOUND_H

#include <memory>
#include <string>

#include "vorn/gfx/ianimationframe.h"

namespace vorn {

// Plays a sound effect through the task named "Audio" and is done at once.
class CFrameSound : public IAnimationFrame {
 public:
  CFrameSound();
  explicit CFrameSound(IAnimationFrame* wrapped);
  ~CFrameSound() override;
  CFrameSound(const CFrameSound&) = delete;
  CFrameSound& operator=(const CFrameSound&) = delete;

  int GetType() const override { return TYPE_SOUND; }
  // Runs 'Audio::PlayEffect( "file" );' on the basic console; a name that
  // could change what the line does is refused with a warning.
  bool Apply(CSprite* sprite, types::ticks elapsed) override;
  types::ticks GetUpdateDelay() const override;
  types::ticks GetLength() const override;
  void Serialize(CXmlFileSys* filesys) override;

  void SetSoundFile(const std::string& file) { mySoundFile = file; }
  const std::string& GetSoundFile() const { return mySoundFile; }

 private:
  std::string mySoundFile;
  std::unique_ptr<IAnimationFrame> myWrapped;
};

}  // namespace vorn

#endif
