/*
 * Creates animation frames by type number and reads them from XML. Register keeps one creator per
 * number and Create asks it for a new frame. ReadFrameElement maps the element's type name to a
 * number, creates the frame and lets it deserialize itself. Wrapped frames are read by calling
 * ReadFrameElement again, so a depth counter limits nesting, and the sprite file being read can
 * refuse further frames.
 */
#include "vorn/gfx/cframefactory.h"

#include "vorn/gfx/cspritefilereading.h"
#include "vorn/gfx/ianimationframe.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

CFrameFactory::~CFrameFactory() = default;

IAnimationFrame* CFrameFactory::Create(int type) const {
  auto i = myCreators.find(type);
  return i == myCreators.end() ? nullptr : i->second->Create();
}

void CFrameFactory::Register(int type, CFrameCreator* creator) {
  std::unique_ptr<CFrameCreator> owned(creator);
  // try_emplace leaves `owned` alone for a number already present.
  if (owned != nullptr) myCreators.try_emplace(type, std::move(owned));
}

std::string GetFrameTypeName(int type) {
  switch (type) {
    case IAnimationFrame::TYPE_RECT: return "frame_rect";
    case IAnimationFrame::TYPE_SOUND: return "frame_sound";
    default: return "";
  }
}

int GetFrameTypeNumber(const std::string& name) {
  // Any other name, including an empty or unknown one, becomes a rect frame.
  return name == "frame_sound" ? IAnimationFrame::TYPE_SOUND : IAnimationFrame::TYPE_RECT;
}

namespace {

// Frames being read inside one another (a wrapped frame is read while the
// frame around it is).
int theFrameDepth = 0;
// Outside a sprite file the nesting limit is reported once per frame at the
// top.
bool theNestingReported = false;

class CFrameDepth {
 public:
  // A scope guard. When the outermost frame finishes, the report flag resets so the next top-level
  // frame can report again.
  CFrameDepth() { ++theFrameDepth; }
  ~CFrameDepth() {
    if (--theFrameDepth == 0) theNestingReported = false;
  }
};

bool FirstNestingReport(CSpriteFileReading* file) {
  // Inside a sprite file, the file decides whether this is its first report.
  if (file != nullptr) return file->FirstNestingReport();
  const bool first = !theNestingReported;
  theNestingReported = true;
  return first;
}

}  // namespace

IAnimationFrame* ReadFrameElement(CXmlNode* element) {
  std::string type;
  // An element without a type attribute yields no frame.
  if (!XmlReadAttribute(element, "type", type)) return nullptr;
  CSpriteFileReading* file = CSpriteFileReading::Innermost();
  // Checked before creating, so at depth 64 this frame and everything inside it are dropped.
  if (theFrameDepth >= CFrameFactory::MAX_FRAME_NESTING) {
    if (FirstNestingReport(file)) {
      GetLogger()->Error() << "ReadFrameElement - " << (file != nullptr ? file->GetFileName() : "a sprite")
                           << " wraps frames more than " << CFrameFactory::MAX_FRAME_NESTING
                           << " deep; the deeper frames are dropped" << std::endl;
    }
    return nullptr;
  }
  if (file != nullptr && !file->CountFrame()) return nullptr;
  // Raised before deserializing, so wrapped frames read inside see the greater depth.
  CFrameDepth depth;
  IAnimationFrame* frame = CFrameFactory::GetSingletonPtr()->Create(GetFrameTypeNumber(type));
  // An unregistered type gives null, and nothing is read.
  if (frame != nullptr) XmlDeserialize(element, *frame);
  return frame;
}

void WriteFrameType(CXmlFileSys* filesys, const IAnimationFrame& frame) {
  filesys->AddAttribute("type", CAnyContainer(GetFrameTypeName(frame.GetType())));
}

}  // namespace vorn
