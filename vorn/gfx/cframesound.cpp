/*
 * Frame that plays a sound effect by running a console line built from the file name, then reports
 * itself done. It is registered as the sound type at start-up. Its length and update delay come
 * from a wrapped frame, or are 0 without one. Serialize stores only the sound file name.
 */
#include "vorn/gfx/cframesound.h"

#include "vorn/console/playeffectline.h"
#include "vorn/gfx/cframefactory.h"
#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {
const CFrameRegistrar<CFrameSound> theSoundFrameRegistrar(IAnimationFrame::TYPE_SOUND);
}

CFrameSound::CFrameSound() {}

CFrameSound::CFrameSound(IAnimationFrame* wrapped) : myWrapped(wrapped) {}

CFrameSound::~CFrameSound() = default;

bool CFrameSound::Apply(CSprite* sprite, types::ticks elapsed) {
  (void)sprite;
  (void)elapsed;
  // With no file, the frame is done without a sound.
  if (mySoundFile.empty()) return true;
  const std::string line = MakePlayEffectLine(mySoundFile);
  // An empty line from MakePlayEffectLine runs nothing; otherwise the sound is started on each
  // Apply.
  if (!line.empty()) CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace()->Execute(line, false);
  return true;
}

types::ticks CFrameSound::GetUpdateDelay() const {
  return myWrapped != nullptr ? myWrapped->GetUpdateDelay() : GetLength();
}

types::ticks CFrameSound::GetLength() const {
  // A length of 0 lets the animation move past this frame on its first update.
  return myWrapped != nullptr ? myWrapped->GetLength() : 0;
}

void CFrameSound::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    WriteFrameType(filesys, *this);
    filesys->AddAttribute("sound_file", CAnyContainer(mySoundFile));
  } else if (filesys->IsReading()) {
    XmlReadAttribute(filesys->GetNode(), "sound_file", mySoundFile);
  }
}

}  // namespace vorn
