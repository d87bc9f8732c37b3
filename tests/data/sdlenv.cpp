// Sprites load through the SDL image factory on the dummy display, in the
// game's 800 x 600 mode.

#include "support/sdlenvironment.h"

namespace {

::testing::Environment* const theSdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new vorn::testing::CSdlEnvironment(800, 600));

}  // namespace
