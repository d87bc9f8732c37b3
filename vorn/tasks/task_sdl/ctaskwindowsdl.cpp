#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"

#include <cstdlib>

#include "vorn/console/cconsoleparams.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/gfx/gfx.h"
#include "vorn/gfx/picturelimits.h"
#include "vorn/gfx/sdl/cscreensdl.h"
#include "vorn/gfx/sdl/csdlsurfacecreator.h"
#include "vorn/gfx/sdl/pictureformats/pictureformat.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/platform/regularfile.h"
#include "vorn/taskcore/cstartupfailure.h"
#include "vorn/taskcore/ctaskcommands.h"
#include "vorn/tasks/task_sdl/cwindowcommands.h"
#include "vorn/tasks/task_sdl/videodriverchoice.h"
#include "vorn/utils/logger/clogger.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {

const Uint32 theSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER;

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

// Why a window of w x h is not asked of SDL, or empty when it may be: SDL
// crashes on huge sizes and allocates the whole surface at once, so the
// window has the limits of a picture.
std::string SizeProblem(int w, int h) {
  if (w <= 0 || h <= 0) return "a window needs a width and a height of at least 1 pixel";
  if (IsPictureSizeAllowed(w, h)) return SurfaceWidthProblem(w);
  return "a window may have at most " + std::to_string(MAX_PICTURE_SIDE) + " pixels a side and " +
         std::to_string(MAX_PICTURE_PIXELS) + " in all";
}

// " (DISPLAY=:0, SDL_VIDEODRIVER=x11)" with the settings that are given:
// what SDL was asked to reach.
std::string VideoSettings() {
  std::string text;
  for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(name);
    if (value == nullptr) continue;
    text += (text.empty() ? " (" : ", ") + std::string(name) + "=" + value;
  }
  return text.empty() ? text : text + ")";
}

bool IsDummyDriver() {
  char driver[32] = {0};
  const char* name = SDL_VideoDriverName(driver, sizeof(driver));
  return name != nullptr && std::string(name) == "dummy";
}

}  // namespace

// --- the task ----------------------------------------------------------------------

CTaskWindowSDL::CTaskWindowSDL()
    : myScreen(nullptr),
      myVideoStarted(false),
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
  if (myVideoStarted && myScreen == nullptr) CStartupFailure::Report("cannot open the window: " + myModeFailure);
  return false;
}

void CTaskWindowSDL::Exit() {
  CEventManager::GetSingletonPtr()->RemoveResizeListener(this);
  // SDL frees the display surface: the screen image must not draw into it.
  CScreenSDL* screen = dynamic_cast<CScreenSDL*>(GetScreen());
  if (IsVideoUp() && screen != nullptr && screen->GetSurface() != nullptr &&
      screen->GetSurface() == SDL_GetVideoSurface()) {
    screen->SetSurface(nullptr);
  }
  myScreen = nullptr;
  myVideoStarted = false;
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
  if (params->IsNumber(0)) myWidth = ClampToInt(params->GetNumber(0));
  if (params->IsNumber(1)) myHeight = ClampToInt(params->GetNumber(1));
  if (params->IsNumber(2)) myBpp = ClampToInt(params->GetNumber(2));
  if (params->IsNumber(3)) myFullscreen = params->GetNumber(3) != 0;
  if (params->IsNumber(4)) myResizable = params->GetNumber(4) != 0;
  if (params->IsString(5)) myCaption = params->GetString(5);
  if (params->IsString(6)) myIconFile = params->GetString(6);
  if (params->IsNumber(7)) myFramed = params->GetNumber(7) != 0;
}

void CTaskWindowSDL::InitVideo() {
  CLogger* log = GetLogger();
  *log << "Initializing video ";
  ChooseVideoDriver();
  if (SDL_Init(theSubsystems) != -1) {
    myVideoStarted = true;
    theSdlStarted = true;
    StartSdlShutdownGuard();
    *log << "[OK]" << std::endl << std::endl;
    return;
  }
  CLogIndent indent(log);
  log->Error() << "Error on initialing video or timer." << std::endl << " SDL Says:" << std::endl;
  log->Error() << SDL_GetError() << std::endl;
  log->Error() << "Exiting on error " << std::endl;
  CStartupFailure::Report(std::string("cannot open the window: video did not start: ") + SDL_GetError() +
                          VideoSettings());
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
    SDL_Rect** modes = IsVideoUp() ? SDL_ListModes(nullptr, flags) : nullptr;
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
  // Another window task that ended shut video down: the screen this one
  // opened is freed (SDL may have opened another since).
  if (myScreen != SDL_GetVideoSurface()) myScreen = nullptr;
  Uint32 flags = myWindowFlags;
  if (myFullscreen) flags |= FLAG_FULLSCREEN;
  const std::string sizeProblem = SizeProblem(myWidth, myHeight);
  const bool ask = IsVideoUp() && sizeProblem.empty();
  int depth = 0;
  // Depths below 8 do not exist; SDL is not asked about them.
  if (ask && myBpp >= 0 && (myBpp == 0 || myBpp >= 8)) depth = SDL_VideoModeOK(myWidth, myHeight, myBpp, flags);
  // SDL's dummy driver gives a screen pixel depth / 8 bytes of its buffer
  // but lays pixels out in whole bytes: a depth between whole bytes would
  // overrun the buffer, so it is asked for the whole bytes.
  if (depth % 8 != 0 && IsDummyDriver()) depth += 8 - depth % 8;
  if (depth == 0) {
    log->Error() << "Error the screen mode is not available" << std::endl;
    log->Error() << "Resolution: " << myWidth << ", " << myHeight << " @ " << myBpp << std::endl;
    log->Error() << "Flags: " << flags << std::endl;
  }
  if (depth != myBpp) {
    log->Error() << "Error the screen mode is not available with the bpp " << myBpp << std::endl;
    log->Error() << "Using bpp " << depth << std::endl;
  }
  if (!ask) {
    // The window, if there is one, stays as it was.
    myModeFailure = !IsVideoUp() ? "video did not start" : sizeProblem;
    log->Error() << "Error creating the new window" << std::endl;
    log->Error() << "  " << myModeFailure << std::endl;
  } else {
    myScreen = SDL_SetVideoMode(myWidth, myHeight, depth, flags);
    if (myScreen == nullptr) {
      myModeFailure = SDL_GetError();
      log->Error() << "Error creating the new window" << std::endl;
      log->Error() << "  " << myModeFailure << std::endl;
    }
  }
  CSDLSurfaceCreator::PublishFlags(myPublishedFlags);
  if (myScreen != nullptr) CSDLSurfaceCreator::PublishBpp(myScreen->format->BitsPerPixel);
}

void CTaskWindowSDL::SetCaption(const std::string& caption) {
  myCaption = caption;
  if (IsVideoUp()) SDL_WM_SetCaption(caption.c_str(), caption.c_str());
}

void CTaskWindowSDL::WindowSetIcon(const std::string& file) {
  CLogger* log = GetLogger();
  // Read once and measured before SDL decodes it: a FIFO or a huge header
  // costs nothing.
  std::string bytes;
  CPictureSize size;
  const bool measured = platform::ReadRegularFile(file, MAX_PICTURE_FILE_BYTES, bytes).empty() &&
                        PickPictureFormat(bytes, nullptr) == CPictureFormat::BMP && ReadBmpSize(bytes, size).empty();
  SDL_Surface* image = nullptr;
  if (measured && size.width < 33 && size.height < 33)
    image = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (measured && size.width >= 33) {
    log->Warning() << " CApplicationSDL::WindowSetIcon() Image's (" << file << ") width is larger than 32 pixels "
                   << std::endl;
  } else if (measured && size.height >= 33) {
    log->Warning() << " CApplicationSDL::WindowSetIcon() Image's (" << file
                   << ") height is larger than 32 pixels " << std::endl;
  } else if (image == nullptr) {
    log->Warning() << " CApplicationSDL::WindowSetIcon() Could not load file: " << file << std::endl;
  } else if (IsVideoUp()) {
    SDL_WM_SetIcon(image, nullptr);
  }
  // SDL copies the icon; the loaded picture is ours to free.
  if (image != nullptr) SDL_FreeSurface(image);
}

}  // namespace vorn
