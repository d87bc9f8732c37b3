/*
 * Sets FluidSynth's line prefix, its line budget per music start and the wording that names that
 * span.
 */
#include "vorn/tasks/task_sdlmixer/cfluidsynthlog.h"

namespace vorn {

CFluidSynthLog::CFluidSynthLog() : CLibraryLog("FluidSynth: ", FLUIDSYNTH_LOG_BUDGET, "since the music started") {}

}  // namespace vorn
