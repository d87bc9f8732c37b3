#include "vorn/tasks/task_sdlmixer/cfluidsynthloghook.h"

#include <fluidsynth.h>

#include "vorn/tasks/task_sdlmixer/cfluidsynthlog.h"
#include "vorn/utils/logger/clogger.h"

namespace vorn {

namespace {

// Hooks alive; the main thread alone counts them.
int theHooks = 0;

void SetLogFunction(fluid_log_function_t function, void* data) {
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, function, data);
}

}  // namespace

int FluidSynthLogLevel(int fluidLevel) {
  switch (fluidLevel) {
    case FLUID_PANIC:
    case FLUID_ERR:
      return CLogger::LEVEL_ERROR;
    case FLUID_WARN:
      return CLogger::LEVEL_WARNING;
    case FLUID_DBG:
      return CLogger::LEVEL_DEBUG;
    default:
      return CLogger::LEVEL_NORMAL;
  }
}

void FluidSynthLogFunction(int fluidLevel, const char* message, void* data) {
  // FluidSynth sets a level's function and its data in two steps: another
  // thread may meet this function before its store.
  if (data == nullptr) return;
  static_cast<CFluidSynthLog*>(data)->Post(FluidSynthLogLevel(fluidLevel), message);
}

CFluidSynthLog& TheFluidSynthLog() {
  static CFluidSynthLog* const theLog = new CFluidSynthLog;
  return *theLog;
}

CFluidSynthLogHook::CFluidSynthLogHook() {
  if (theHooks++ == 0) SetLogFunction(&FluidSynthLogFunction, &TheFluidSynthLog());
}

CFluidSynthLogHook::~CFluidSynthLogHook() {
  if (--theHooks == 0) SetLogFunction(&fluid_default_log_function, nullptr);
  TheFluidSynthLog().Flush(true);
}

void CFluidSynthLogHook::Flush() { TheFluidSynthLog().Flush(false); }

}  // namespace vorn
