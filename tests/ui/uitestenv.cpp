// Every widget suite runs with SDL on the dummy video driver and the SDL
// image factory installed, so that widgets can load their sprites.

#include "support/sdlenvironment.h"

namespace {

::testing::Environment* const theSdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new vorn::testing::CSdlEnvironment(64, 48));

}  // namespace
