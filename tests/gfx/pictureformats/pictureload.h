#ifndef VORN_TESTS_GFX_PICTUREFORMATS_PICTURELOAD_H
#define VORN_TESTS_GFX_PICTUREFORMATS_PICTURELOAD_H

// Picture files that must load with no log line, at the size they give.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/gfxtestsupport.h"
#include "support/tempdir.h"

namespace vorn {
namespace testing {
namespace pictures {

struct CLoadCase {
  const char* name;
  std::string bytes;
  int w, h;
};

// Writes each file in a scratch folder and loads it.
inline void ExpectLoadsAtTheirSize(const std::vector<CLoadCase>& cases) {
  CTempDir dir;
  for (const CLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.name, c.bytes);
    CLogLines log;
    CImage image(Gfx::LoadImage(c.name, COLOR_KEY));
    EXPECT_EQ(0u, log.Count());
    EXPECT_EQ(c.w, image->GetWidth());
    EXPECT_EQ(c.h, image->GetHeight());
  }
}

}  // namespace pictures
}  // namespace testing
}  // namespace vorn

#endif
