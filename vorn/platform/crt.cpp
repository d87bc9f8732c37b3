/*
 * Implements the runtime layer over POSIX and the C library. It provides one process-wide linear
 * congruential generator, single-character case mapping, strftime formatting of the local time,
 * reading of the current directory through getcwd, and sleeping or yielding.
 */
#include "vorn/platform/crt.h"

#include <cctype>
#include <ctime>
#include <limits.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

namespace vorn {
namespace platform {

namespace {
unsigned int& RandState() {
  static unsigned int state = 1;
  return state;
}
}  // namespace

int Rand() {
  unsigned int& state = RandState();
  // The state wraps modulo 2^32, and bits 16 to 30 form the result. With seed 1 the state becomes
  // 2745024, so the first call returns 41.
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7fffu);
}

void SRand(unsigned int seed) { RandState() = seed; }

char ToUpper(char c) {
  // Casting to unsigned char keeps negative char values out of toupper, which requires values
  // representable as unsigned char.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

char ToLower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string LocalTimeText(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[256];
  size_t n = std::strftime(buffer, sizeof(buffer), format, &local);
  // strftime returns 0 when the text does not fit in 256 bytes, which gives an empty string.
  return std::string(buffer, n);
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof(buffer)) == nullptr) return std::string();
  return std::string(buffer);
}

void Sleep(unsigned int ms) {
  // A zero wait yields the processor instead of calling nanosleep.
  if (ms == 0) {
    sched_yield();
    return;
  }
  timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}

}  // namespace platform
}  // namespace vorn
