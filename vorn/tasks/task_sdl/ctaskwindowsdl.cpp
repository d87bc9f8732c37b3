#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"

#include "vorn/console/cconsoleparams.h"
#include "vorn/console/ctaskcommands.h"
#include "vorn/gfx/sdl/csdlsurfacecreator.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/tasks/task_sdl/cwindowcommands.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {

const Uint32 theSubsystems = 0x21;  // video and timer

bool theSdlStarted = false;

// SDL is shut down exactly once: by the window task's Exit, or here at
// program end when the task was never exited (it waits in the paused list).
void ShutDownSdl() {
  if (!theSdlStarted) return;
  theSdlStarted = false;
  SDL_Quit();
}

struct CSdlShutdownAtExit {
  ~CSdlShutdownAtExit() { ShutDownSdl(); }
};

void StartSdlShutdownGuard() { static CSdlShutdownAtExit theGuard; }

bool IsNumber(const CConsoleParams& params, int index) {
  return index < params.GetParamCount() && params.IsType(index, CConsoleParam::TYPE_NUMBER);
}

bool IsString(const CConsoleParams& params, int index) {
  return index < params.GetParamCount() && params.IsType(index, CConsoleParam::TYPE_STRING);
}

}  // namespace

// --- the task ----------------------------------------------------------------------

CTaskWindowSDL::CTaskWindowSDL()
    : myScreen(nullptr),
      myWindowFlags(0),
      myWidth(640),
      myHeight(480),
      myBpp(0),
      myFullscreen(false),
      myResizable(true),
      myFramed(true),
      myCaption("SDL Window"),
      myPublishedFlags(0) {}

CTaskWindowSDL::~CTaskWindowSDL() {
  // The hub must not call a destroyed window.
  if (myCommands) CEventManager::GetSingletonPtr()->RemoveResizeListener(this);
}

bool CTaskWindowSDL::Init() {
  if (myScreen != nullptr) return false;
  return Init(nullptr);
}

bool CTaskWindowSDL::Init(CConsoleParams* params) {
  ReadParams(params);
  InitVideo();
  CreateWindow();
  RegisterCommands();
  CEventManager* events = CEventManager::GetSingletonPtr();
  events->RemoveResizeListener(this);
  events->AddResizeListener(this);
  events->OnResize(myWidth, myHeight);
  return false;
}

void CTaskWindowSDL::Exit() {
  CEventManager::GetSingletonPtr()->RemoveResizeListener(this);
  myScreen = nullptr;
  ShutDownSdl();
}

bool CTaskWindowSDL::ExecuteCommand(const std::string& line) {
  return ForwardTaskCommand(myCommands.get(), line);
}

void CTaskWindowSDL::ReadParams(CConsoleParams* params) {
  if (params == nullptr) {
    myWindowFlags = 0;
    myWidth = 640;
    myHeight = 480;
    myBpp = 0;
    myFullscreen = false;
    myCaption = "SDL Window";
    return;
  }
  if (IsNumber(*params, 0)) myWidth = ClampToInt(params->GetNumber(0));
  if (IsNumber(*params, 1)) myHeight = ClampToInt(params->GetNumber(1));
  if (IsNumber(*params, 2)) myBpp = ClampToInt(params->GetNumber(2));
  if (IsNumber(*params, 3)) myFullscreen = params->GetNumber(3) != 0;
  if (IsNumber(*params, 4)) myResizable = params->GetNumber(4) != 0;
  if (IsString(*params, 5)) myCaption = params->GetString(5);
  if (IsString(*params, 6)) myIconFile = params->GetString(6);
  if (IsNumber(*params, 7)) myFramed = params->GetNumber(7) != 0;
}

void CTaskWindowSDL::InitVideo() {
  CLogger* log = GetLogger();
  *log << "Initializing video ";
  if (SDL_Init(theSubsystems) != -1) {
    theSdlStarted = true;
    StartSdlShutdownGuard();
    *log << "[OK]" << std::endl << std::endl;
    return;
  }
  CLogIndent indent(log);
  log->Error() << "Error on initialing video or timer." << std::endl << " SDL Says:" << std::endl;
  log->Error() << SDL_GetError() << std::endl;
  log->Error() << "Exiting on error " << std::endl;
}

void CTaskWindowSDL::CreateWindow() {
  CLogger* log = GetLogger();
  myPublishedFlags = 0;
  *log << "Creating new window" << std::endl;
  {
    CLogIndent indent(log);
    *log << "Compiled with SDL version: " << SDL_MAJOR_VERSION << "." << SDL_MINOR_VERSION << "."
         << SDL_PATCHLEVEL << std::endl;
    const SDL_version* linked = SDL_Linked_Version();
    *log << "Running with SDL version: " << static_cast<int>(linked->major) << "."
         << static_cast<int>(linked->minor) << "." << static_cast<int>(linked->patch) << std::endl;
    char driver[256] = {0};
    // Null when video did not start.
    const char* name = SDL_VideoDriverName(driver, sizeof(driver));
    *log << "Using driver: " << (name != nullptr ? name : "") << std::endl;

    Uint32 flags = 0;
    if (!myFullscreen && myResizable) {
      flags |= FLAG_RESIZABLE;
      *log << "Using resizable ( SDL_RESIZABLE )" << std::endl;
    }
    if (myBpp == 0 && !myFullscreen) {
      flags |= FLAG_ANYFORMAT;
      *log << "Using anyformat ( SDL_ANYFORMAT )" << std::endl;
    }
    if (!myFramed) {
      flags |= FLAG_NOFRAME;
      *log << "Using no window frames," << std::endl
           << "  ( oh my god our window doesn't have frames!? ) ( SDL_NOFRAME )" << std::endl;
    }
    *log << "Valid resolutions for current flags" << std::endl;
    SDL_Rect** modes = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_ListModes(nullptr, flags) : nullptr;
    if (modes == reinterpret_cast<SDL_Rect**>(-1)) {
      *log << "All resolutions available" << std::endl;
    } else if (modes != nullptr) {
      for (int i = 0; modes[i] != nullptr; ++i) {
        *log << "Width: " << modes[i]->w << "\tHeight:" << modes[i]->h << std::endl;
      }
    }
    myWindowFlags = flags;
    if (!myCaption.empty()) SetCaption(myCaption);
    if (!myIconFile.empty()) WindowSetIcon(myIconFile);
  }
  *log << "New window created succesfully" << std::endl << std::endl;
}

void CTaskWindowSDL::RegisterCommands() {
  if (!myCommands) myCommands.reset(new CTaskCommands(*this, WindowCommands()));
}

void CTaskWindowSDL::Resize(int w, int h) {
  myWidth = w;
  myHeight = h;
  SetVideoMode();
}

void CTaskWindowSDL::SetVideoMode() {
  CLogger* log = GetLogger();
  Uint32 flags = myWindowFlags;
  if (myFullscreen) flags |= FLAG_FULLSCREEN;
  int depth = 0;
  // Depths below 8 do not exist; SDL is not asked about them.
  if (SDL_WasInit(SDL_INIT_VIDEO) && myBpp >= 0 && (myBpp == 0 || myBpp >= 8) && myWidth > 0 && myHeight > 0) {
    depth = SDL_VideoModeOK(myWidth, myHeight, myBpp, flags);
  }
  if (depth == 0) {
    log->Error() << "Error the screen mode is not available" << std::endl;
    log->Error() << "Resolution: " << myWidth << ", " << myHeight << " @ " << myBpp << std::endl;
    log->Error() << "Flags: " << flags << std::endl;
  }
  if (depth != myBpp) {
    log->Error() << "Error the screen mode is not available with the bpp " << myBpp << std::endl;
    log->Error() << "Using bpp " << depth << std::endl;
  }
  myScreen = SDL_WasInit(SDL_INIT_VIDEO) && myWidth > 0 && myHeight > 0
                 ? SDL_SetVideoMode(myWidth, myHeight, depth, flags)
                 : nullptr;
  if (myScreen == nullptr) {
    log->Error() << "Error creating the new window" << std::endl;
    log->Error() << "  " << SDL_GetError() << std::endl;
  }
  CSDLSurfaceCreator::PublishFlags(myPublishedFlags);
  if (myScreen != nullptr) CSDLSurfaceCreator::PublishBpp(myScreen->format->BitsPerPixel);
}

void CTaskWindowSDL::SetCaption(const std::string& caption) {
  myCaption = caption;
  SDL_WM_SetCaption(caption.c_str(), caption.c_str());
}

void CTaskWindowSDL::WindowSetIcon(const std::string& file) {
  CLogger* log = GetLogger();
  SDL_Surface* image = SDL_LoadBMP_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
  if (image == nullptr) {
    log->Warning() << " CApplicationSDL::WindowSetIcon() Could not load file: " << file << std::endl;
    return;
  }
  if (image->w >= 33) {
    log->Warning() << " CApplicationSDL::WindowSetIcon() Image's (" << file << ") width is larger than 32 pixels "
                   << std::endl;
  } else if (image->h >= 33) {
    log->Warning() << " CApplicationSDL::WindowSetIcon() Image's (" << file
                   << ") height is larger than 32 pixels " << std::endl;
  } else {
    SDL_WM_SetIcon(image, nullptr);
  }
  // SDL copies the icon; the loaded picture is ours to free.
  SDL_FreeSurface(image);
}

}  // namespace vorn
