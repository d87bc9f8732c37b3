#include "support/sdlenvironment.h"

namespace {

::testing::Environment* const theSdlEnvironment =
    ::testing::AddGlobalTestEnvironment(new vorn::testing::CSdlEnvironment(64, 48));

}  // namespace
