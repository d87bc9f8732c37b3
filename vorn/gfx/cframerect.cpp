/*
 * Frame that shows one rectangle of the sprite's image. It can wrap another frame, which then
 * supplies the done test, update delay and length. A file-static registrar registers it as the
 * rect type at start-up. Serialize writes the type, rectangle, length and any wrapped frame; when
 * reading, it keeps the current values for missing children.
 */
#include "vorn/gfx/cframerect.h"

#include "vorn/gfx/cframefactory.h"
#include "vorn/gfx/csprite.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {
const CFrameRegistrar<CFrameRect> theRectFrameRegistrar(IAnimationFrame::TYPE_RECT);
}

CFrameRect::CFrameRect() : myRect(), myLength(0) {}

CFrameRect::CFrameRect(IAnimationFrame* wrapped) : myRect(), myLength(0), myWrapped(wrapped) {}

CFrameRect::CFrameRect(IAnimationFrame* wrapped, types::ticks length, const CRect& rect)
    : myRect(rect), myLength(length), myWrapped(wrapped) {}

CFrameRect::CFrameRect(types::ticks length, const CRect& rect) : myRect(rect), myLength(length) {}

CFrameRect::~CFrameRect() = default;

bool CFrameRect::Apply(CSprite* sprite, types::ticks elapsed) {
  // The rectangle is set on every apply, even when the wrapped frame decides completion.
  sprite->SetImageRect(myRect);
  if (myWrapped != nullptr) return myWrapped->Apply(sprite, elapsed);
  // Done once the elapsed ticks passed in reach the length; a length of 0 is done at once.
  return elapsed >= myLength;
}

types::ticks CFrameRect::GetUpdateDelay() const {
  // Without a wrapped frame, the next update comes one full length later.
  return myWrapped != nullptr ? myWrapped->GetUpdateDelay() : GetLength();
}

types::ticks CFrameRect::GetLength() const {
  return myWrapped != nullptr ? myWrapped->GetLength() : myLength;
}

void CFrameRect::Serialize(CXmlFileSys* filesys) {
  if (filesys->IsWriting()) {
    WriteFrameType(filesys, *this);
    filesys->Write(myRect, "Rect");
    filesys->Write(myLength, "FrameLength");
    if (myWrapped != nullptr) filesys->Write(*myWrapped, "Wrapped");
  } else if (filesys->IsReading()) {
    if (filesys->HasChild("Rect")) filesys->Read(myRect, "Rect");
    if (filesys->HasChild("FrameLength")) filesys->Read(myLength, "FrameLength");
    CXmlNode* wrapped = filesys->HasChild("Wrapped") ? filesys->FindChild("Wrapped") : nullptr;
    // Read through ReadFrameElement so that the nesting limit applies; a dropped frame leaves the
    // current wrapped frame in place.
    IAnimationFrame* frame = wrapped != nullptr ? ReadFrameElement(wrapped) : nullptr;
    if (frame != nullptr) myWrapped.reset(frame);
  }
}

}  // namespace vorn
