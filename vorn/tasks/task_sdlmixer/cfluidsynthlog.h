#ifndef VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOG_H
#define VORN_TASKS_TASK_SDLMIXER_CFLUIDSYNTHLOG_H

#include <cstddef>

#include "vorn/utils/logger/clibrarylog.h"

namespace vorn {

// The most lines FluidSynth's messages take from one start of music by the
// game to the next, the restarts of its loop included; the rest are counted
// in one line at the next start or the exit. With Debian's FluidSynth 2.3.1
// and the shipped soundfont a piece logs 4 or 5 debug lines each time it
// starts (FluidSynth reads the file again), 5 different texts in all, so a
// piece that loops for ever takes at most 25 lines before they are only
// counted, and 5 more for each instrument it names that the soundfont lacks
// (a warning at each program change to it): 128 leave room for 20 of them.
// 2,000 program changes of the drum channel through its 127 kits, in 4 KB,
// log 1,888 warnings a start, 120 different ones: looped for a minute,
// 14,855 lines (1.4 MB) without this bound, 129 with it.
const std::size_t FLUIDSYNTH_LOG_BUDGET = 128;

// FluidSynth's store: "FluidSynth: " before each line, FLUIDSYNTH_LOG_BUDGET
// lines a start of music.
class CFluidSynthLog : public CLibraryLog {
 public:
  CFluidSynthLog();
};

}  // namespace vorn

#endif
