/*
 * Checks CAnyContainer, which holds one value of any type and reports its type, type name and
 * text, together with AnyCast, which reads the held value as a requested type and parses the text
 * where needed. A text that fails to parse gives a default value. CVariableRef is checked too: it
 * binds a name to a variable, prints it with ToString and writes it with FromString unless it is
 * read-only or the text does not parse.
 */
#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "vorn/utils/containers/anycontainer/canycontainer.h"
#include "vorn/utils/containers/anycontainer/cvariableref.h"
#include "vorn/utils/smartptr/csmartptr.h"

namespace {

using vorn::AnyCast;
using vorn::CAnyContainer;
using vorn::CVariableRef;

// A user value that converts through text.
struct CPoint {
  // The -1 defaults let the unparsable-text test see that x stays -1 even though the text begins
  // with a valid 5.
  int x = -1;
  int y = -1;
};
// These give the container CPoint's text form, such as "3 4", and the way back from it.
std::ostream& operator<<(std::ostream& s, const CPoint& p) { return s << p.x << ' ' << p.y; }
std::istream& operator>>(std::istream& s, CPoint& p) { return s >> p.x >> p.y; }

// The specialisation applies only when writing a const T to an ostream compiles; otherwise
// substitution fails and the false primary template is used.
template <class T, class = void>
struct IsStreamable : std::false_type {};
template <class T>
struct IsStreamable<T, decltype(void(std::declval<std::ostream&>() << std::declval<const T&>()))>
    : std::true_type {};

// Writing a container must not become the way to write any other value:
// converting the value to a container to print it would recurse forever.
static_assert(IsStreamable<CAnyContainer>::value, "a container writes its text");
static_assert(!IsStreamable<vorn::CSmartPtr<int> >::value, "no stream output through the container");

TEST(CAnyContainerTest, EmptyContainer) {
  CAnyContainer any;
  EXPECT_TRUE(any.GetType() == typeid(void));
  EXPECT_EQ("", any.GetString());
  EXPECT_EQ("", any.GetTypeName());
  // An empty container casts to default values: 0 and the empty string.
  EXPECT_EQ(0, AnyCast<int>(any));
  EXPECT_EQ("", AnyCast<std::string>(any));

  any = 3;
  // Assigning a default container empties one that held a value.
  any = CAnyContainer();
  EXPECT_TRUE(any.GetType() == typeid(void));
  EXPECT_EQ("", any.GetString());
}

// The type member can be a reference because typeid yields objects that live for the whole
// program.
TEST(CAnyContainerTest, TextFormsOfHeldValues) {
  const struct {
    CAnyContainer any;
    const std::type_info& type;
    const char* text;
  } cases[] = {
      {CAnyContainer(5), typeid(int), "5"},
      {CAnyContainer(-12), typeid(int), "-12"},
      {CAnyContainer(2u), typeid(unsigned int), "2"},
      {CAnyContainer(true), typeid(bool), "1"},
      {CAnyContainer(false), typeid(bool), "0"},
      {CAnyContainer(1.5f), typeid(float), "1.5"},
      {CAnyContainer(3.14159265f), typeid(float), "3.14159"},
      {CAnyContainer(std::string(" a b ")), typeid(std::string), " a b "},
      {CAnyContainer("2"), typeid(std::string), "2"},  // a C text is held as a string, not a bool
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.any.GetType() == c.type) << c.text;
    EXPECT_EQ(c.text, c.any.GetString());
    // Compared with typeid(...).name() because that text is implementation-defined.
    EXPECT_EQ(c.type.name(), c.any.GetTypeName());
    std::ostringstream out;
    out << c.any;
    EXPECT_EQ(c.text, out.str());
  }
}

TEST(CAnyContainerTest, CastsReadTheHeldValueOrParseTheText) {
  EXPECT_EQ(5, AnyCast<int>(CAnyContainer(5)));
  EXPECT_FLOAT_EQ(5.0f, AnyCast<float>(CAnyContainer(5)));
  EXPECT_EQ(12, AnyCast<int>(CAnyContainer("12")));
  EXPECT_EQ(1, AnyCast<int>(CAnyContainer(1.5f)));  // the parse stops at the point
  EXPECT_EQ("5", AnyCast<std::string>(CAnyContainer(5)));
  EXPECT_EQ(" x y", AnyCast<std::string>(CAnyContainer(" x y")));  // taken whole

  CAnyContainer one("1");
  EXPECT_EQ(1, AnyCast<int>(one));
  EXPECT_EQ(1u, AnyCast<unsigned int>(one));
  EXPECT_DOUBLE_EQ(1.0, AnyCast<double>(one));
  EXPECT_EQ(1, AnyCast<short>(one));
  EXPECT_EQ(1ul, AnyCast<unsigned long>(one));
  EXPECT_TRUE(AnyCast<bool>(one));
  EXPECT_TRUE(AnyCast<bool>(CAnyContainer(1)));
  EXPECT_FALSE(AnyCast<bool>(CAnyContainer("0")));

  // The null pointer's type alone picks int as the result type.
  int* selector = nullptr;
  EXPECT_EQ(7, AnyCast(CAnyContainer("7"), selector));

  CPoint p;
  p.x = 3;
  p.y = 4;
  CAnyContainer point(p);
  EXPECT_EQ("3 4", point.GetString());
  EXPECT_EQ(4, AnyCast<CPoint>(point).y);
  // Text parses into a CPoint through its operator>>, so "8 9" gives y 9.
  EXPECT_EQ(9, AnyCast<CPoint>(CAnyContainer("8 9")).y);
}

// A text that does not parse gives a default-constructed value, never a
// half-written one.
TEST(CAnyContainerTest, UnparsableTextGivesADefaultValue) {
  EXPECT_EQ(0, AnyCast<int>(CAnyContainer("abc")));
  EXPECT_EQ(0u, AnyCast<unsigned int>(CAnyContainer("")));
  EXPECT_FALSE(AnyCast<bool>(CAnyContainer("yes")));
  EXPECT_DOUBLE_EQ(0.0, AnyCast<double>(CAnyContainer("x1")));
  CPoint half = AnyCast<CPoint>(CAnyContainer("5 z"));
  EXPECT_EQ(-1, half.x);
  EXPECT_EQ(-1, half.y);
}

TEST(CAnyContainerTest, CopiesAreIndependent) {
  CAnyContainer* source = new CAnyContainer(std::string("kept"));
  CAnyContainer* copy = new CAnyContainer(*source);
  CAnyContainer assigned;
  assigned = *source;
  // Deleting the source must leave both the copy and the assigned container holding their own
  // "kept".
  delete source;
  EXPECT_EQ("kept", copy->GetString());
  EXPECT_EQ("kept", AnyCast<std::string>(assigned));

  *copy = 9;
  EXPECT_EQ(9, AnyCast<int>(*copy));
  EXPECT_EQ("kept", assigned.GetString());
  delete copy;
  EXPECT_EQ("kept", assigned.GetString());

  // Self-assignment keeps the value.
  assigned = assigned;
  EXPECT_EQ("kept", assigned.GetString());
}

TEST(CVariableRefTest, WritableReferenceParsesIntoTheVariable) {
  int value = 3;
  CVariableRef<int> ref("speed", &value, false);
  EXPECT_EQ("speed", ref.GetName());
  EXPECT_FALSE(ref.IsReadOnly());
  EXPECT_EQ(typeid(int).name(), ref.GetTypeName());
  ref.FromString("42");
  EXPECT_EQ(42, value);
  EXPECT_EQ("42", ref.ToString());
  ref.FromString("abc");  // does not parse: unchanged
  EXPECT_EQ(42, value);
  ref.FromString("");
  EXPECT_EQ(42, value);

  bool flag = false;
  CVariableRef<bool> flagRef("flag", &flag, false);
  flagRef.FromString("1");
  EXPECT_TRUE(flag);
  EXPECT_EQ("1", flagRef.ToString());
  // flag was already true, so this only shows that the unparsable word leaves it unchanged.
  flagRef.FromString("true");  // bools read as digits
  EXPECT_TRUE(flag);

  std::string text = "old";
  CVariableRef<std::string> textRef("text", &text, false);
  // Strings are taken whole, trailing space included.
  textRef.FromString("new text ");
  EXPECT_EQ("new text ", text);
}

TEST(CVariableRefTest, ReadOnlyReferenceIgnoresWrites) {
  int value = 3;
  CVariableRef<int> ref("", &value, true);
  EXPECT_TRUE(ref.IsReadOnly());
  ref.FromString("8");
  EXPECT_EQ(3, value);
  // Reading still works on a read-only reference.
  EXPECT_EQ("3", ref.ToString());
}

TEST(CVariableRefTest, UnsignedCharsAndPointers) {
  unsigned char byte = 200;
  CVariableRef<unsigned char> byteRef("byte", &byte, false);
  // An unsigned char prints as the number 200, not as a character.
  EXPECT_EQ("200", byteRef.ToString());
  byteRef.FromString("7");
  EXPECT_EQ(7, byte);
  byteRef.FromString("300");  // out of range: unchanged
  EXPECT_EQ(7, byte);

  int target = 0;
  int* pointer = &target;
  CVariableRef<int*> pointerRef("p", &pointer, false);
  EXPECT_FALSE(pointerRef.ToString().empty());
  pointerRef.FromString("0");  // pointers are never read from text
  EXPECT_EQ(&target, pointer);
}

}  // namespace
