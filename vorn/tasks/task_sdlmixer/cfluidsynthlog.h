#ifndef VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOG_H
#define VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOG_H

#include <cstddef>

#include "vorn/utils/logger/clibrarylog.h"

namespace vorn {

// The most lines FluidSynth's messages take from one start of music by the
// game to the next, the restarts of its loop included; the rest are counted
// in one line at the next start or the exit. A piece logs 4 or 5 debug
// lines each time it starts (FluidSynth 2.3.1 reads the file again), the
// same but for a time after its first start, so a piece that loops for
// ever takes some 35 lines before they are only counted, and 5 more for
// each instrument it names that the shipped soundfont lacks (one warning
// for each program change to it). A drum channel changed through 127 kits
// logs 1,880 warnings a start, 127 different ones: 28,009 lines in a minute
// without this bound.
const std::size_t FLUIDSYNTH_LOG_BUDGET = 128;

// FluidSynth's store: "FluidSynth: " before each line, FLUIDSYNTH_LOG_BUDGET
// lines a start of music.
class CFluidSynthLog : public CLibraryLog {
 public:
  CFluidSynthLog();
};

}  // namespace vorn

#endif
