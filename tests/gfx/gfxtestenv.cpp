#include "support/sdlenvironment.h"

namespace {

::testing::Environment* const theSdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new vorn::testing::CSdlEnvironment(64, 48));

}  // namespace

// SDL_image 1.2.12's XCF loader never frees its lists of layer offsets and
// some of what its helpers read: leaks of the library, not of the engine.
// Its stacks end in its own unnamed functions, so the library is named; what
// SDL allocates for it (the surfaces it hands over) is still checked.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL_image-1.2.so\n"; }
