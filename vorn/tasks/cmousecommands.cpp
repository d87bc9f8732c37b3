/*
 * Maps cursor names to cursor type numbers and builds the mouse task's command table. Each handler
 * fetches the event manager singleton on every call and passes the call on to it. A handler
 * returns the empty text on success, or an error text when its first parameter fails the check.
 * AS_RESULT makes that text the command's result.
 */
#include "vorn/tasks/cmousecommands.h"

#include "vorn/events/ceventmanager.h"

namespace vorn {

namespace {

// The position of a name here is the type number CursorNameToType returns; for example
// "cursor_text" gives 3.
const char* const theCursorNames[] = {
    "cursor_none",  "cursor_arrow", "cursor_cross",
    "cursor_text",  "cursor_hand",  "cursor_busy",
    "cursor_resize_horizontal",     "cursor_resize_vertical",
    "cursor_resize_diagonal1",      "cursor_resize_diagonal2"};

CEventManager* Hub() { return CEventManager::GetSingletonPtr(); }

std::string CursorHide(CTaskMouse&, const CConsoleParams&, const CCommandUsage&) {
  Hub()->HideCursor();
  return "";
}

std::string CursorShow(CTaskMouse&, const CConsoleParams&, const CCommandUsage&) {
  Hub()->ShowCursor();
  return "";
}

std::string CursorChangeTo(CTaskMouse&, const CConsoleParams& params, const CCommandUsage&) {
  // A non-string parameter gets this handler's own text instead of the usage text. An unknown name
  // still passes and becomes type 0.
  if (!params.IsString(0)) return "[ERROR] Could not recognize your cursor type";
  Hub()->SetCursor(CursorNameToType(params.GetString(0)));
  return "";
}

std::string CaptureInput(CTaskMouse&, const CConsoleParams& params, const CCommandUsage& usage) {
  // GetInt truncates, so 0.5 releases input while 1.5 grabs it.
  if (!params.IsNumber(0)) return usage.Misused();
  Hub()->GrabInput(params.GetInt(0) != 0);
  return "";
}

// Each row holds the command name, the usage text Misused() reports when the handler rejects its
// parameters, and the handler. Rows whose handler never rejects have nullptr.
const CTaskCommandRow<CTaskMouse> theRows[] = {
    {"CursorHide", nullptr, &CursorHide},
    {"CursorShow", nullptr, &CursorShow},
    {"CursorChangeTo",
     "[ERROR] Needs a parameter to define to what we change our cursor( like arrow, cross, text... )",
     &CursorChangeTo},
    {"CaptureInput", "[ERROR] Input need to be of number", &CaptureInput},
};

const CTaskCommandTable<CTaskMouse> theTable(theRows, CCommandUsage::AS_RESULT);

}  // namespace

int CursorNameToType(const std::string& name) {
  // The count (10) comes from the array itself, so adding a name needs no other change here.
  const int count = static_cast<int>(sizeof(theCursorNames) / sizeof(theCursorNames[0]));
  for (int type = 0; type < count; ++type)
    if (name == theCursorNames[type]) return type;
  return CURSOR_NONE;
}

const CTaskCommandTable<CTaskMouse>& MouseCommands() { return theTable; }

}  // namespace vorn
