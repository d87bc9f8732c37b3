// Path texts: normalising, absolute and relative forms, and paths made
// against a working directory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorn/io/cpath.h"
#include "workingdirectory.h"

namespace {

using vorn::CPath;

// One input text and its expected normalised form.
struct CTextCase {
  const char* in;
  const char* out;
};

// Every expected form starts with / or a drive letter. A .. above the root is kept when nothing
// follows it (.. gives /.., /a/../../.. gives /../..) but dropped when a name follows (../../x
// gives /x), and C:/.. loses the drive for /. Blanks around components go, and A: is no drive, so
// it becomes a folder under /.
TEST(PathText, NormalisesToOneAbsoluteForm) {
  const std::vector<CTextCase> cases = {
      {"", "/"},
      {"/", "/"},
      {".", "/"},
      {"..", "/.."},
      {"../../x", "/x"},
      {" a / b ", "/a/b"},
      {"C:/a/./b/../c", "C:/a/c"},
      {"/x/y/..", "/x"},
      {"/C:/x", "C:/x"},
      {"/a/../..", "/.."},
      {"/a/../../..", "/../.."},
      {"a/../../b", "/b"},
      {"//a///b//", "/a/b"},
      {"a/./././b", "/a/b"},
      {"C:", "C:"},
      {"C:/..", "/"},
      {"A:/x", "/A:/x"},
  };
  for (const CTextCase& c : cases) EXPECT_EQ(c.out, vorn::NormalisePath(c.in)) << "'" << c.in << "'";
}

// Only drive letters B to Y, in either case, make a path absolute, besides a leading slash. Blanks
// before the path are skipped, so an empty or all-blank text is relative.
TEST(PathText, TellsAbsolutePathsByRootOrDriveLetterBToY) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"C:/x", true}, {"/x", true},    {"  /x", true},  {"b:", true},  {"y:/", true},
      {"A:/x", false}, {"Z:", false},  {"a:/x", false}, {"z:", false}, {"x/y", false},
      {"", false},     {"   ", false}, {"C", false},    {"1:/", false}, {"C/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.second, vorn::IsAbsolutePath(c.first)) << c.first;
}

TEST(PathText, ComponentsAndBackslashes) {
  EXPECT_FALSE(vorn::IsValidPathComponent(""));
  // " . " is refused as a component, while .. is accepted.
  EXPECT_FALSE(vorn::IsValidPathComponent(" . "));
  EXPECT_TRUE(vorn::IsValidPathComponent(".."));
  EXPECT_TRUE(vorn::IsValidPathComponent("a"));
  EXPECT_EQ("a/b/c", vorn::ConvertBackslashes("a\\b/c"));
  // A path starting at the root has an empty first component.
  EXPECT_EQ("", vorn::GetFirstPathComponent("/a/b"));
  EXPECT_EQ("a", vorn::GetFirstPathComponent("a/b"));
  EXPECT_EQ("abc", vorn::GetFirstPathComponent("abc"));
}

TEST(PathText, MakesRelativePaths) {
  struct CRelativeCase {
    const char* path;
    const char* base;
    const char* relative;
  };
  // A base deeper than the path gives ups ending in a slash (../../), and equal paths give ".";
  // two empty texts also give ".".
  const std::vector<CRelativeCase> cases = {
      {"/a/b/c", "/a/x", "../b/c"},
      {"/a/b", "/a/b", "."},
      {"/a", "/a/b/c", "../../"},
      {"/w/a/b", "/w", "a/b"},
      {"/", "/w", "../"},
      {"/w", "/", "w"},
      {"/x/y", "/a/b", "../../x/y"},
      {"", "", "."},
      {"C:/x", "C:/y/z", "../../x"},
  };
  for (const CRelativeCase& c : cases) {
    EXPECT_EQ(c.relative, vorn::MakeRelativePath(c.path, c.base)) << c.path << " from " << c.base;
  }
}

TEST(PathText, MakesAbsolutePathsAgainstABase) {
  EXPECT_EQ("/w/a/b", vorn::MakeAbsolutePath("a\\b", "/w"));
  EXPECT_EQ("/x", vorn::MakeAbsolutePath("/x", "/w"));
  EXPECT_EQ("C:/x", vorn::MakeAbsolutePath("C:\\x", "/w"));
  EXPECT_EQ("/w/A:/x", vorn::MakeAbsolutePath("A:/x", "/w"));
  // .. against /w climbs to /, and A:/x is joined under the base since A is no drive.
  EXPECT_EQ("/", vorn::MakeAbsolutePath("..", "/w"));
}

TEST(Path, IsTakenAgainstTheWorkingDirectoryOfItsMaking) {
  vorn::testing::CWorkingDirectory w("/w");
  CPath ab("a/b");
  EXPECT_EQ("/w/a/b", ab.GetAbsolutePath());
  EXPECT_EQ("a/b", ab.GetRelativePath());
  EXPECT_TRUE(ab == CPath("a\\b"));
  EXPECT_TRUE("a\\b" == ab);
  EXPECT_TRUE(std::string("/w/a/b") == ab);
  EXPECT_TRUE("a" != ab);
  EXPECT_EQ("/w/A:/x", CPath("A:/x").GetAbsolutePath());

  // A path made earlier keeps its working directory.
  vorn::SetWorkingDirectory("/v");
  EXPECT_EQ("a/b", ab.GetRelativePath());
  // A path made now takes /v, so the same absolute path is read relative to /v.
  EXPECT_EQ("../w/a/b", CPath(ab.GetAbsolutePath()).GetRelativePath());
  EXPECT_EQ("../w/a/b", ab.GetRelativePathTo(CPath("/v")));
}

TEST(Path, EmptyDotAndDefaultPathsStandForTheWorkingDirectory) {
  vorn::testing::CWorkingDirectory w("/w/here");
  // All four forms stand for the working directory itself.
  for (const CPath& p : {CPath(), CPath(""), CPath("."), CPath(std::string("."))}) {
    EXPECT_EQ("/w/here", p.GetAbsolutePath());
    EXPECT_EQ(".", p.GetRelativePath());
  }
  CPath s("");
  CPath p("foo/bar");
  // Assigning over a path made from an empty text takes the other path's text along.
  s = p;
  EXPECT_TRUE(s == p);
  EXPECT_FALSE(s != p);
  EXPECT_EQ("foo/bar", s.GetRelativePath());
}

TEST(Path, AppendsTheOtherPathsOwnText) {
  vorn::testing::CWorkingDirectory w("/w");
  CPath a("/w/a");
  a += CPath("b/c");
  EXPECT_EQ("/w/a/b/c", a.GetAbsolutePath());

  CPath d("/w/a");
  // The right side's own text is appended, so its leading slash does not make it absolute: /d
  // lands under /w/a.
  d += CPath("/d");
  EXPECT_EQ("/w/a/d", d.GetAbsolutePath());

  CPath base("x");
  // x plus ../y climbs back out of x, giving /w/y.
  CPath sum = base + CPath("../y");
  EXPECT_EQ("/w/y", sum.GetAbsolutePath());
  EXPECT_EQ("/w/x", base.GetAbsolutePath()) << "operator+ leaves its left side alone";
  // A plain or std::string text on the left is taken as a path against /w.
  EXPECT_EQ("/w/q/r", ("q" + CPath("r")).GetAbsolutePath());
  EXPECT_EQ("/w/q/r", (std::string("q") + CPath("r")).GetAbsolutePath());
}

// A path grown by += keeps both its absolute and its relative form through copy and assignment.
TEST(Path, CopiesAndAssignmentsKeepAllThreeForms) {
  vorn::testing::CWorkingDirectory w("/w");
  CPath a("a");
  a += CPath("b");
  CPath copy(a);
  CPath assigned;
  assigned = a;
  for (const CPath* p : {&copy, &assigned}) {
    EXPECT_EQ("/w/a/b", p->GetAbsolutePath());
    EXPECT_EQ("a/b", p->GetRelativePath());
  }
}

TEST(Path, WorkingDirectoryGetsForwardSlashesOnly) {
  // Backslashes become slashes when the working directory is set, and paths made later join it
  // with slashes.
  vorn::testing::CWorkingDirectory w("C:\\games\\vorn");
  EXPECT_EQ("C:/games/vorn", vorn::GetWorkingDirectory());
  EXPECT_EQ("C:/games/vorn/data", CPath("data").GetAbsolutePath());
  EXPECT_EQ("data", CPath("data").GetRelativePath());
}

}  // namespace
