/*
 * Binds the window task's console commands into one table, each a free function given the task and
 * its parsed parameters that returns an empty result. Resize and Fullscreen announce the size
 * through the event hub instead of calling the task, so every resize listener, the task's OnResize
 * among them, sees it.
 */
#include "vorn/tasks/task_sdl/cwindowcommands.h"

#include "vorn/events/ceventmanager.h"
#include "vorn/gfx/cscreenlayer.h"
#include "vorn/tasks/task_sdl/ctaskwindowsdl.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

std::string SetName(CTaskWindowSDL& task, const CConsoleParams& params, const CCommandUsage&) {
  task.SetCaption(params.GetString(0));
  return "";
}

std::string Resize(CTaskWindowSDL& task, const CConsoleParams& params, const CCommandUsage&) {
  // A parameter that is missing or no number keeps that side: "Resize( 800 )" gives 800 by the
  // current height.
  const int w = params.IsNumber(0) ? params.GetInt(0) : task.GetWidth();
  const int h = params.IsNumber(1) ? params.GetInt(1) : task.GetHeight();
  CEventManager::GetSingletonPtr()->OnResize(w, h);
  return "";
}

std::string SetIcon(CTaskWindowSDL& task, const CConsoleParams& params, const CCommandUsage&) {
  task.WindowSetIcon(params.GetString(0));
  return "";
}

std::string Fullscreen(CTaskWindowSDL& task, const CConsoleParams&, const CCommandUsage&) {
  *GetLogger() << "crappy shiet" << std::endl;
  task.ToggleFullscreen();
  // Announcing the unchanged size makes the task set its mode again with the toggled flag.
  CEventManager::GetSingletonPtr()->OnResize(task.GetWidth(), task.GetHeight());
  CScreenLayer::GetSingletonPtr()->RequestRedrawAll();
  return "";
}

const CTaskCommandRow<CTaskWindowSDL> theRows[] = {
    {"SetName", nullptr, &SetName},
    {"Resize", "[ERROR] You should give atleast two parameters", &Resize},
    {"SetIcon", "[ERROR] You have to give atleast one parameter", &SetIcon},
    {"Fullscreen", nullptr, &Fullscreen},
};

const CTaskCommandTable<CTaskWindowSDL> theTable(theRows, CCommandUsage::AS_RESULT);

}  // namespace

const CTaskCommandTable<CTaskWindowSDL>& WindowCommands() { return theTable; }

}  // namespace vorn
