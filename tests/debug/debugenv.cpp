// The debug suites run with SDL on the dummy video driver at 800 x 600 x 32,
// the SDL image factory installed and the game data reachable as "data/"
// from the working folder.

#include "support/sdlenvironment.h"

namespace {

::testing::Environment* const theSdlEnvironment = ::testing::AddGlobalTestEnvironment(
    new vorn::testing::CSdlEnvironment(800, 600, vorn::testing::CSdlEnvironment::LINK_DATA));

}  // namespace
