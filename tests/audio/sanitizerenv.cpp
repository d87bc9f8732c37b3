#include "audio/flacplayerreports.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// SDL_mixer 1.2.12's FLAC effect loader keeps 56 bytes on every load: a
// leak of the library, not of the engine. FluidSynth's OpenMP runtime, met
// wherever MIDI loads or plays, keeps 192 bytes or not depending on when it
// starts its threads.
extern "C" const char* __lsan_default_suppressions() { return "leak:Mix_LoadFLAC_RW\nleak:libgomp.so\n"; }

#if defined(__SANITIZE_ADDRESS__)
// Its FLAC music player moves samples down within one buffer by memcpy:
// that report alone goes on, every other ends the suite (see
// flacplayerreports.h).
extern "C" const char* __asan_default_options() { return vorn::testing::FLAC_PLAYER_ASAN_OPTIONS; }

namespace {
const bool theCallbackSet =
    (__asan_set_error_report_callback(&vorn::testing::FailAllButFlacPlayerMove), true);
}  // namespace
#endif
