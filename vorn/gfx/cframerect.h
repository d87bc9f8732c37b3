#ifndef VORN_GFX_CFRAMERECT_H
#define VORN_GFX_CFRAMERECT_H

#include <memory>

#include "vorn/gfx/ianimationframe.h"
#include "vorn/utils/rect/crect.h"

namespace vorn {

// Shows one rectangle of the sprite's image (a frame of a sprite sheet) for
// its length; a wrapped frame, when present, decides when it is done.
class CFrameRect : public IAnimationFrame {
 public:
  CFrameRect();
  explicit CFrameRect(IAnimationFrame* wrapped);
  CFrameRect(IAnimationFrame* wrapped, types::ticks length, const CRect& rect);
  CFrameRect(types::ticks length, const CRect& rect);
  ~CFrameRect() override;
  CFrameRect(const CFrameRect&) = delete;
  CFrameRect& operator=(const CFrameRect&) = delete;

  int GetType() const override { return TYPE_RECT; }
  bool Apply(CSprite* sprite, types::ticks elapsed) override;
  types::ticks GetUpdateDelay() const override;
  types::ticks GetLength() const override;
  void Serialize(CXmlFileSys* filesys) override;

  void SetLength(types::ticks length) { myLength = length; }
  void SetRect(const CRect& rect) { myRect = rect; }
  const CRect& GetRect() const { return myRect; }
  const IAnimationFrame* GetWrapped() const { return myWrapped.get(); }

 private:
  CRect myRect;
  types::ticks myLength;
  std::unique_ptr<IAnimationFrame> myWrapped;
};

}  // namespace vorn

#endif
