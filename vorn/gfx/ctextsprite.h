#ifndef VORN_GFX_CTEXTSPRITE_H
#define VORN_GFX_CTEXTSPRITE_H

#include <memory>
#include <string>

#include "vorn/gfx/csprite.h"
#include "vorn/utils/rect/crect.h"
#include "vorn/utils/vector/cvector2.h"

namespace vorn {

class CFont;

// A sprite whose picture is a text rendered with a bitmap font onto its
// canvas (the base image), over an optional backdrop sprite. Owns its font
// and its backdrop. Every change re-renders and marks the sprite dirty.
class CTextSprite : public CSprite {
 public:
  CTextSprite();
  explicit CTextSprite(CFont* font);
  // A transparent alpha canvas; not rendered until the first change.
  CTextSprite(CFont* font, int w, int h);
  // A display-format canvas with the backdrop (taken over) under the text.
  CTextSprite(CFont* font, int w, int h, CSprite* backdrop);
  ~CTextSprite() override;

  int GetType() const override { return TYPE_TEXT; }
  bool IsEmpty() const override;
  void Serialize(CXmlFileSys* filesys) override;
  void Resize(int w, int h) override;
  void SetText(const std::string& text) override;

  virtual std::string GetText() const { return myText; }
  virtual int Length() const { return static_cast<int>(myText.size()); }
  virtual const char* c_str() const { return myText.c_str(); }
  virtual void Insert(unsigned int position, const std::string& text);
  virtual void Append(const std::string& text);
  virtual void Erase(unsigned int position, int count);
  virtual void EraseLast();
  virtual CFont* GetFont() const { return myFont.get(); }
  virtual void SetFont(CFont* font);
  virtual CSprite* GetBackdrop() const { return myBackdrop.get(); }
  virtual void SetBackdrop(CSprite* backdrop);
  virtual void Render();

  // Where the text starts inside the canvas.
  CVector2<int> FontStartPosition;
  // The area handed to the font.
  CRect FontRect;

 private:
  // A new canvas of w x h (and the backdrop resized), then rendered.
  void Rebuild(int w, int h);

  std::unique_ptr<CSprite> myBackdrop;
  std::unique_ptr<CFont> myFont;
  std::string myText;
};

}  // namespace vorn

#endif
