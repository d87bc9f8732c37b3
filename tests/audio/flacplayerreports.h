#ifndef VORN_TESTS_AUDIO_FLACPLAYERREPORTS_H
#define VORN_TESTS_AUDIO_FLACPLAYERREPORTS_H

// SDL_mixer 1.2.12's FLAC music player moves what it holds over of a frame
// down within one buffer by memcpy (FLAC_getsome, built into
// FLAC_playAudio). The ranges overlap, but a move down copies right
// (glibc's memcpy runs forward), so AddressSanitizer's complaint is about
// the library's form, not about what plays. No suppression can let that
// complaint through alone: a suppression of FLAC_playAudio hides every
// report of its copies, a write past a buffer too.
//
// So the runtime goes on after a report of a library's copy
// (halt_on_error=0: code built here stops at its own reports whatever the
// flag says, -fno-sanitize-recover), checks that copy's bounds as it goes
// on, and the report callback ends the process at once for every report
// but that one move. Both gcc 12's runtime and clang 14's give the callback
// the whole text of each report. ASAN_OPTIONS may set other flags; one that
// sets halt_on_error=1 stops at that move too.
//
// Used by the audio sanitizer suite and the sound load fuzz target.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vorn {
namespace testing {

// The options that let a report of a library's copy go on to the callback.
const char FLAC_PLAYER_ASAN_OPTIONS[] = "halt_on_error=0";

// The stack frame line "    #N ..." of a report, up to its end, or null.
inline const char* ReportFrame(const char* report, int number, size_t& length) {
  char tag[16];
  std::snprintf(tag, sizeof(tag), "    #%d ", number);
  const char* at = std::strstr(report, tag);
  if (at == nullptr) return nullptr;
  const char* end = std::strchr(at, '\n');
  length = end == nullptr ? std::strlen(at) : static_cast<size_t>(end - at);
  return at;
}

inline bool FrameIn(const char* frame, size_t length, const char* function) {
  const size_t name = std::strlen(function);
  for (const char* at = std::strstr(frame, " in "); at != nullptr && at + 4 + name <= frame + length;
       at = std::strstr(at + 1, " in ")) {
    if (std::strncmp(at + 4, function, name) == 0 && (at[4 + name] == ' ' || at[4 + name] == '\n')) return true;
  }
  return false;
}

// True only for the report of that move: a memcpy whose ranges overlap,
// called straight from SDL_mixer's FLAC player, the destination below the
// source.
inline bool IsFlacPlayerMoveDown(const char* report) {
  if (report == nullptr) return false;
  const char kind[] = "ERROR: AddressSanitizer: memcpy-param-overlap: memory ranges [";
  const char* ranges = std::strstr(report, kind);
  if (ranges == nullptr) return false;
  unsigned long long to = 0, toEnd = 0, from = 0, fromEnd = 0;
  if (std::sscanf(ranges + sizeof(kind) - 2, "[%llx,%llx) and [%llx, %llx) overlap", &to, &toEnd, &from,
                  &fromEnd) != 4) {
    return false;
  }
  if (to >= from || toEnd - to != fromEnd - from) return false;
  size_t length = 0;
  const char* copy = ReportFrame(ranges, 0, length);
  if (copy == nullptr) return false;
  if (!FrameIn(copy, length, "__interceptor_memcpy") && !FrameIn(copy, length, "__asan_memcpy") &&
      !FrameIn(copy, length, "memcpy")) {
    return false;
  }
  const char* caller = ReportFrame(ranges, 1, length);
  return caller != nullptr && (FrameIn(caller, length, "FLAC_playAudio") || FrameIn(caller, length, "FLAC_getsome"));
}

// How many reports of that move went on (the audio thread makes them).
inline std::atomic<int>& FlacPlayerMovesLetThrough() {
  static std::atomic<int> count(0);
  return count;
}

// The report callback: every report but that move ends the process.
inline void FailAllButFlacPlayerMove(const char* report) {
  if (IsFlacPlayerMoveDown(report)) {
    ++FlacPlayerMovesLetThrough();
    std::fputs("(The report above is SDL_mixer's FLAC player moving samples down: it goes on.)\n", stderr);
    return;
  }
  std::fputs("AddressSanitizer report: the process ends.\n", stderr);
  std::abort();
}

}  // namespace testing
}  // namespace vorn

#endif
