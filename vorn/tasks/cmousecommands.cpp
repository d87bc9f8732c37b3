#include "vorn/tasks/cmousecommands.h"

#include "vorn/console/cconsoleparams.h"
#include "vorn/events/ceventmanager.h"
#include "vorn/utils/numeric/numeric.h"

namespace vorn {

namespace {

const char* const theCursorNames[] = {
    "cursor_none",  "cursor_arrow", "cursor_cross",
    "cursor_text",  "cursor_hand",  "cursor_busy",
    "cursor_resize_horizontal",     "cursor_resize_vertical",
    "cursor_resize_diagonal1",      "cursor_resize_diagonal2"};

CEventManager* Hub() { return CEventManager::GetSingletonPtr(); }

}  // namespace

int CursorNameToType(const std::string& name) {
  const int count = static_cast<int>(sizeof(theCursorNames) / sizeof(theCursorNames[0]));
  for (int type = 0; type < count; ++type)
    if (name == theCursorNames[type]) return type;
  return CURSOR_NONE;
}

std::string CCursorHideCommand::Execute(CConsoleParams& params) {
  (void)params;
  return Execute();
}

std::string CCursorHideCommand::Execute() {
  Hub()->HideCursor();
  return "";
}

std::string CCursorShowCommand::Execute(CConsoleParams& params) {
  (void)params;
  return Execute();
}

std::string CCursorShowCommand::Execute() {
  Hub()->ShowCursor();
  return "";
}

std::string CCursorChangeToCommand::Execute(CConsoleParams& params) {
  if (!params.IsType(0, CConsoleParam::TYPE_STRING))
    return "[ERROR] Could not recognize your cursor type";
  Hub()->SetCursor(CursorNameToType(params.GetString(0)));
  return "";
}

std::string CCursorChangeToCommand::Execute() {
  return "[ERROR] Needs a parameter to define to what we change our cursor( like arrow, cross, "
         "text... )";
}

std::string CCaptureInputCommand::Execute(CConsoleParams& params) {
  if (!params.IsType(0, CConsoleParam::TYPE_NUMBER)) return Execute();
  Hub()->GrabInput(ClampToInt(params.GetNumber(0)) != 0);
  return "";
}

std::string CCaptureInputCommand::Execute() { return "[ERROR] Input need to be of number"; }

}  // namespace vorn
