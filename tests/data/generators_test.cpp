// The committed data is what the generators in tools/ make: CI runs them
// into a scratch folder and compares every byte.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/datafiles.h"
#include "support/tempdir.h"

using namespace vorn::testing;

namespace {

bool SystemPythonHasPillow() {
  return std::system("/usr/bin/python3 -c 'import PIL.Image' >/dev/null 2>&1") == 0;
}

TEST(DataGenerators, MakeExactlyTheCommittedFiles) {
  if (!SystemPythonHasPillow()) GTEST_SKIP() << "/usr/bin/python3 with python3-pil is not installed";
  CTempDir dir;
  const std::string cmd = "/usr/bin/python3 " + SourcePath("tools/gen_data.py") + " '" + dir.Path() +
                          "' >gen.txt 2>&1";
  ASSERT_EQ(0, std::system(cmd.c_str())) << ReadFile("gen.txt");
  const std::vector<std::string> made = FilesUnder(dir.File("data"));
  const std::vector<std::string> committed = FilesUnder(SourcePath("data"));
  ASSERT_FALSE(made.empty());
  // Nothing is missing and nothing is left over that no generator makes.
  EXPECT_EQ(committed, made);
  for (const std::string& file : made) {
    const std::string fresh = ReadFile(dir.File("data/" + file));
    EXPECT_FALSE(fresh.empty()) << file;
    EXPECT_TRUE(fresh == ReadFile(SourcePath("data/" + file)))
        << "data/" << file << " differs from what tools/gen_data.py makes; run it and commit";
  }
}

}  // namespace
