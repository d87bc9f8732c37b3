// Every built-in test source of the engine ends up in the registry, and the
// build refuses a test source that is missing from its ordered list.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempdir.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace {

namespace fs = std::filesystem;

// Paths below the repository root of the .cpp files in the engine's tests
// folders.
std::vector<std::string> BuiltInTestSources() {
  std::vector<std::string> sources;
  const fs::path root(VORN_SOURCE_DIR);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / "vorn")) {
    if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
    if (e.path().parent_path().filename() != "tests") continue;
    sources.push_back(fs::relative(e.path(), root).generic_string());
  }
  return sources;
}

TEST(SelfTestSources, EveryTestSourceRegistersTests) {
  const std::vector<std::string> sources = BuiltInTestSources();
  ASSERT_FALSE(sources.empty());
  vorn::CTestRegistrar* registry = vorn::CTestRegistrar::GetSingletonPtr();
  for (const std::string& source : sources) {
    bool found = false;
    for (unsigned int i = 0; i < registry->GetTestCount() && !found; ++i) {
      const std::string file = registry->GetTestFile(i);
      found = file.size() >= source.size() &&
              file.compare(file.size() - source.size(), source.size(), source) == 0;
    }
    EXPECT_TRUE(found) << source << " registers no test";
  }
}

// Copies what the build reads into `to` and configures it; returns cmake's
// exit code, its output in "configure.txt".
int ConfigureCopy(const fs::path& to) {
  const fs::path root(VORN_SOURCE_DIR);
  fs::create_directories(to);
  fs::copy_file(root / "CMakeLists.txt", to / "CMakeLists.txt");
  for (const char* folder : {"vorn", "gorblin", "tests", "fuzz", "bench"}) {
    if (fs::exists(root / folder)) fs::copy(root / folder, to / folder, fs::copy_options::recursive);
  }
  const std::string cmd = "cmake -S '" + to.string() + "' -B '" + (to / "build").string() +
                          "' >configure.txt 2>&1";
  return std::system(cmd.c_str());
}

TEST(SelfTestSources, BuildConfiguresInsideAFolderNamedTests) {
  vorn::testing::CTempDir dir;
  EXPECT_EQ(0, ConfigureCopy(fs::current_path() / "tests" / "checkout"))
      << vorn::testing::ReadFile("configure.txt");
}

TEST(SelfTestSources, UnlistedTestSourceInANestedModuleStopsTheBuild) {
  vorn::testing::CTempDir dir;
  const fs::path copy = fs::current_path() / "checkout";
  fs::create_directories(copy / "vorn/utils/extra/tests");
  vorn::testing::WriteFile((copy / "vorn/utils/extra/tests/extra_test.cpp").string(), "int x;\n");
  EXPECT_NE(0, ConfigureCopy(copy));
  EXPECT_NE(std::string::npos,
            vorn::testing::ReadFile("configure.txt")
                .find("vorn/utils/extra/tests/extra_test.cpp is a built-in test source missing"))
      << vorn::testing::ReadFile("configure.txt");
}

}  // namespace
