#include "vorn/gfx/cframefactory.h"

#include "vorn/gfx/ianimationframe.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

CFrameFactory::~CFrameFactory() {
  for (std::map<int, CFrameCreator*>::iterator i = myCreators.begin(); i != myCreators.end(); ++i)
    delete i->second;
}

IAnimationFrame* CFrameFactory::Create(int type) const {
  std::map<int, CFrameCreator*>::const_iterator i = myCreators.find(type);
  return i == myCreators.end() ? nullptr : i->second->Create();
}

void CFrameFactory::Register(int type, CFrameCreator* creator) {
  if (creator == nullptr) return;
  if (!myCreators.insert(std::make_pair(type, creator)).second) delete creator;
}

std::string GetFrameTypeName(int type) {
  switch (type) {
    case IAnimationFrame::TYPE_RECT: return "frame_rect";
    case IAnimationFrame::TYPE_SOUND: return "frame_sound";
    default: return "";
  }
}

int GetFrameTypeNumber(const std::string& name) {
  return name == "frame_sound" ? IAnimationFrame::TYPE_SOUND : IAnimationFrame::TYPE_RECT;
}

IAnimationFrame* ReadFrameElement(CXmlNode* element) {
  std::string type;
  if (!XmlReadAttribute(element, "type", type)) return nullptr;
  IAnimationFrame* frame = CFrameFactory::GetSingletonPtr()->Create(GetFrameTypeNumber(type));
  if (frame != nullptr) XmlDeserialize(element, *frame);
  return frame;
}

void WriteFrameType(CXmlFileSys* filesys, const IAnimationFrame& frame) {
  filesys->AddAttribute("type", CAnyContainer(GetFrameTypeName(frame.GetType())));
}

}  // namespace vorn
