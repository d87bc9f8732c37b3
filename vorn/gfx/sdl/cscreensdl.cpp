#include "vorn/gfx/sdl/cscreensdl.h"

#include "vorn/taskcore/cappconsole.h"
#include "vorn/taskcore/cconsolenamespacefactory.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// Console variables "gfx_flip_rects_size" and "gfx_flip_debug_rects".
int theFlipRectsSize = 75;
bool theFlipDebugRects = false;
bool theVariablesAdded = false;

// Done by the first screen of the run; the variables outlive every screen.
void AddScreenVariables() {
  if (theVariablesAdded) return;
  theVariablesAdded = true;
  CConsole* console = CConsoleNamespaceFactory::GetSingletonPtr()->GetBasicNamespace();
  console->AddVariable("gfx_flip_rects_size", &theFlipRectsSize);
  console->AddVariable("gfx_flip_debug_rects", &theFlipDebugRects);
}

}  // namespace

CScreenSDL::CScreenSDL() : myFullUpdate(false), myScreenRect(0, 0, 0, 0), myWidth(0), myHeight(0) {
  AddScreenVariables();
}

CScreenSDL::~CScreenSDL() {
  // The display surface is SDL's: detach it so that it is never freed here.
  FreeClipSurface();
  mySurface = nullptr;
  myClipSurface = nullptr;
}

void CScreenSDL::SetSurface(SDL_Surface* display) {
  FreeClipSurface();
  mySurface = display;
  myClipSurface = display;
  int w = display != nullptr ? display->w : 0;
  int h = display != nullptr ? display->h : 0;
  myFullRect = CRect(0, 0, w, h);
  myClipRect = myFullRect;
  myClipSurfaceRect = myFullRect;
  myWidth = w;
  myHeight = h;
  myScreenRect = CRect(0, 0, myWidth, myHeight);
  myFullUpdate = true;
  *GetLogger() << "myWidth = " << w << std::endl;
  *GetLogger() << "myHeight = " << h << std::endl;
}

void CScreenSDL::AddDirtyRect(const CRect& rect) {
  if (myFullUpdate) return;
  if (rect == myScreenRect) {
    myFullUpdate = true;
    return;
  }
  CRect clipped = rect;
  ClipRect(clipped, myScreenRect);
  if (theFlipRectsSize != 0 && myDirtyRects.size() >= static_cast<unsigned int>(theFlipRectsSize)) {
    myFullUpdate = true;
    return;
  }
  myDirtyRects.push_back(clipped);
}

void CScreenSDL::Flip() {
  // Only the live display: after video is shut down the surface is gone.
  if (mySurface != nullptr && mySurface == SDL_GetVideoSurface()) SDL_Flip(mySurface);
  myDirtyRects.clear();
  myFullUpdate = false;
}

}  // namespace vorn
