/*
 * Checks that TypeName turns a std::type_info into a readable name, with std::string shown by that
 * short name even as a template argument, keeping a space before each ">" that follows it. Each
 * case runs under its own trace label, so a failure names the case.
 */
#include "vorn/platform/debugger.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

// Empty type whose name must carry the anonymous namespace prefix.
struct CWatched {};

TEST(PlatformTypeName, ReadableNamesWithTheStringTypeShortened) {
  struct Case {
    const char* name;
    const std::type_info& type;
    const char* expected;
  };
  const Case cases[] = {
      {"built-in", typeid(int), "int"},
      {"pointer", typeid(const char*), "char const*"},
      {"engine class", typeid(CWatched), "(anonymous namespace)::CWatched"},
      {"string", typeid(std::string), "std::string"},
      {"string pointer", typeid(std::string*), "std::string*"},
      {"strings side by side", typeid(std::pair<std::string, std::string>),
       "std::pair<std::string, std::string >"},
      {"strings nested",
       typeid(std::map<std::string, int>),
       "std::map<std::string, int, std::less<std::string >, "
       "std::allocator<std::pair<std::string const, int> > >"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, vorn::platform::TypeName(c.type));
  }
}

}  // namespace
