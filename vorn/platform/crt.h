#ifndef VORN_PLATFORM_CRT_H
#define VORN_PLATFORM_CRT_H

// Small runtime layer: the engine's behaviour is defined against these, not
// against whatever the host C library happens to do.

#include <string>

namespace vorn {
namespace platform {

// Largest value returned by Rand().
const int RAND_MAXIMUM = 32767;

// Linear congruential generator with the classic 15-bit output range
// 0..32767. Process-wide state, seeded with 1 until SRand is called.
int Rand();
void SRand(unsigned int seed);

// Case mapping of single characters; only a-z and A-Z change.
char ToUpper(char c);
char ToLower(char c);

// The local time now, formatted with strftime's rules.
std::string LocalTimeText(const char* format);

// The process's current directory; empty when it cannot be read.
std::string CurrentDirectory();

// Gives up the rest of the time slice (a sleep of `ms` milliseconds).
void Sleep(unsigned int ms);

}  // namespace platform
}  // namespace vorn

#endif
