/*
 * Keeps a text, a font and an optional backdrop, and redraws them onto the base image whenever any
 * of them changes. Each editing method returns early when nothing would change. Otherwise it marks
 * the sprite dirty and calls Render. Resize and reading from XML go through Rebuild, which makes a
 * new canvas, resizes the backdrop and renders. The backdrop and the font are owned through unique
 * pointers.
 */
#include "vorn/gfx/ctextsprite.h"

#include "vorn/gfx/cfont.h"
#include "vorn/gfx/cspritefactory.h"
#include "vorn/gfx/cspritelayer.h"
#include "vorn/gfx/font/csystemfontloader.h"
#include "vorn/gfx/gfx.h"
#include "vorn/platform/regularfile.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {

namespace {

// Written for a font without a file: reading any name gives the built-in font.
const char* const theBuiltInFontName = "system";

}  // namespace

CTextSprite::CTextSprite() : FontStartPosition(0, 0), FontRect(0, 0, 0, 0) {}

CTextSprite::CTextSprite(CFont* font) : CTextSprite() { myFont.reset(font); }

CTextSprite::CTextSprite(CFont* font, int w, int h)
    : CSprite(Gfx::NewBuffer(w, h)), FontStartPosition(0, 0), FontRect(0, 0, w, h), myFont(font) {}

// The backdrop is sized to the canvas before the first render, so its whole image lies under the
// text.
CTextSprite::CTextSprite(CFont* font, int w, int h, CSprite* backdrop)
    : CSprite(Gfx::NewBuffer(w, h, COLOR_KEY)), FontStartPosition(0, 0), FontRect(0, 0, w, h),
      myBackdrop(backdrop), myFont(font) {
  if (myBackdrop != nullptr) myBackdrop->Resize(w, h);
  Render();
}

CTextSprite::~CTextSprite() = default;

// Without a font there is nothing to draw with, so Render does nothing.
bool CTextSprite::IsEmpty() const { return myFont == nullptr || CSprite::IsEmpty(); }

void CTextSprite::SetText(const std::string& text) {
  if (text == myText) return;
  MakeDirty();
  myText = text;
  Render();
}

void CTextSprite::Insert(unsigned int position, const std::string& text) {
  // The cast rejects positions above INT_MAX. A position equal to the length appends.
  if (text.empty() || static_cast<int>(position) < 0 || position > myText.size()) return;
  MakeDirty();
  myText.insert(position, text);
  Render();
}

void CTextSprite::Append(const std::string& text) {
  if (text.empty()) return;
  MakeDirty();
  myText += text;
  Render();
}

// A position at the end has nothing after it to erase. A count past the end is cut short by
// std::string::erase.
void CTextSprite::Erase(unsigned int position, int count) {
  if (static_cast<int>(position) < 0 || position > myText.size() || count <= 0) return;
  if (position == myText.size()) return;
  MakeDirty();
  myText.erase(position, static_cast<std::string::size_type>(count));
  Render();
}

void CTextSprite::EraseLast() {
  if (myText.empty()) return;
  MakeDirty();
  myText.erase(myText.size() - 1);
  Render();
}

// Passing the current font returns early, because resetting the unique pointer to the pointer it
// already holds would delete the font.
void CTextSprite::SetFont(CFont* font) {
  if (font == myFont.get()) return;
  MakeDirty();
  myFont.reset(font);
  Render();
}

// The same early return as in SetFont. A new backdrop is sized to the current canvas.
void CTextSprite::SetBackdrop(CSprite* backdrop) {
  if (backdrop == myBackdrop.get()) return;
  MakeDirty();
  myBackdrop.reset(backdrop);
  if (myBackdrop != nullptr) myBackdrop->Resize(myImageRect.w, myImageRect.h);
  Render();
}

// The backdrop is blitted first, and the text is drawn over it.
void CTextSprite::Render() {
  if (IsEmpty()) return;
  MakeDirty();
  IPixel* canvas = myBaseImage;
  // Cleared also under a backdrop: a translucent backdrop would otherwise
  // blend with the text rendered before.
  canvas->Clear(canvas->GetClipRect());
  if (myBackdrop != nullptr) {
    IPixel* backdrop = myBackdrop->GetPixelData(myBackdrop.get());
    if (backdrop != nullptr) backdrop->Blit(canvas);
  }
  myFont->Draw(canvas, myText, FontRect, FontStartPosition);
  // When the shown image was a derived one, that image is freed and the canvas is shown instead.
  if (myPixelData != canvas) {
    FreeDerivedImage();
    myPixelData = canvas;
  }
}

void CTextSprite::Resize(int w, int h) {
  if (w == myImageRect.w && h == myImageRect.h) return;
  Rebuild(w, h);
}

// FontRect follows the canvas only along an edge it fully spanned. Example: on a 100-wide canvas
// resized to 200, a FontRect 100 wide becomes 200, while one 80 wide stays 80.
void CTextSprite::Rebuild(int w, int h) {
  MakeDirty();
  FreeDerivedImage();
  if (myBaseImage != nullptr) Gfx::FreeImage(myBaseImage);
  // With a backdrop the canvas is colour-keyed, as in the constructor that takes a backdrop.
  IPixel* canvas = myBackdrop != nullptr ? Gfx::NewBuffer(w, h, COLOR_KEY) : Gfx::NewBuffer(w, h);
  myBaseImage = canvas;
  myPixelData = canvas;
  if (myBackdrop != nullptr) myBackdrop->Resize(w, h);
  if (FontRect.w == myImageRect.w) FontRect.w = w;
  if (FontRect.h == myImageRect.h) FontRect.h = h;
  myImageRect.w = w;
  myImageRect.h = h;
  Render();
}

// Writing stores the backdrop by its name and the font by its file. A font without a file is
// written as theBuiltInFontName.
void CTextSprite::Serialize(CXmlFileSys* filesys) {
  CSprite::Serialize(filesys);
  XmlBindElement(filesys, FontStartPosition, "FontStartPosition", __LINE__, __FILE__);
  XmlBindElement(filesys, FontRect, "FontRect", __LINE__, __FILE__);
  XmlBindElement(filesys, myText, "Text", __LINE__, __FILE__);
  if (filesys->IsWriting()) {
    if (myBackdrop != nullptr) filesys->Write(myBackdrop->GetName(), "BackdropFile");
    if (myFont != nullptr) {
      std::string fontFile = myFont->GetFileName();
      filesys->Write(fontFile.empty() ? std::string(theBuiltInFontName) : fontFile, "FontFile");
    }
    return;
  }
  if (!filesys->IsReading()) return;
  std::string backdropFile;
  std::string fontFile;
  if (filesys->HasChild("BackdropFile")) filesys->Read(backdropFile, "BackdropFile");
  if (filesys->HasChild("FontFile")) filesys->Read(fontFile, "FontFile");
  // Both are dropped before reading, so a missing element leaves no backdrop or font rather than
  // the old ones.
  myBackdrop.reset();
  myFont.reset();
  // A backdrop that cannot be opened (missing, a FIFO, a loop of links) is
  // named once here; reading a FIFO would wait for a writer for ever.
  const std::string backdropProblem = backdropFile.empty() ? "" : platform::RegularFileProblem(backdropFile);
  if (!backdropProblem.empty()) {
    GetLogger()->Error() << "CTextSprite::Serialize - the backdrop " << backdropFile
                         << " cannot be opened: " << backdropProblem << std::endl;
  } else if (!backdropFile.empty()) {
    myBackdrop.reset(CSpriteFactory::GetSingletonPtr()->LoadSprite(backdropFile));
    // Drawn under the text only, not on the screen layer as well.
    myBackdrop->SetParent(nullptr);
  }
  // The loader fills the font while it is being constructed, and it is not used afterwards.
  // Rebuild then runs even when the size is unchanged, which Resize would skip.
  if (!fontFile.empty()) {
    myFont.reset(new CFont);
    CSystemFontLoader loader(myFont.get(), fontFile);
  }
  // The canvas and backdrop at the read size, rendered.
  Rebuild(myImageRect.w, myImageRect.h);
}

}  // namespace vorn
