/*
 * Exercises CAnyContainer: empty containers, reassignment across types, casts to many types, and
 * copies into a vector. Every result is discarded and the test returns 0.
 */
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "vorn/utils/containers/anycontainer/canycontainer.h"
#include "vorn/utils/unittest/ctestregistrar.h"

namespace vorn {
namespace test {
namespace {

// A value class that converts through text.
class CAnyFucker {
 public:
  CAnyFucker() : myValue(0) {}
  explicit CAnyFucker(int value) : myValue(value) {}

  int myValue;
};

// Stream insertion gives this value its text through VariableToText, which is what GetString
// returns for a container holding it.
std::ostream& operator<<(std::ostream& stream, const CAnyFucker& value) { return stream << value.myValue; }
std::istream& operator>>(std::istream& stream, CAnyFucker& value) { return stream >> value.myValue; }

// Reads the container as every type the engine casts to.
void CastToAll(const CAnyContainer& any) {
  // Only the cast whose type matches the held type returns the value directly. Every other cast
  // reads the container's text and gives T() if that text does not read as a T.
  AnyCast<int>(any);
  AnyCast<unsigned int>(any);
  AnyCast<float>(any);
  AnyCast<double>(any);
  AnyCast<short>(any);
  AnyCast<unsigned long>(any);
  AnyCast<bool>(any);
  AnyCast<std::string>(any);
  AnyCast<CAnyFucker>(any);
}

int CAnyContainerTest() {
  {
    // An empty container reports typeid(void) and empty strings, because both of its shared
    // pointers are null.
    CAnyContainer any;
    any.GetTypeName();
    any.GetString();
    any.GetType();
    any = 1;
    AnyCast<int>(any);
    any = 2u;
    AnyCast<unsigned int>(any);
    any = std::string("foo");
    AnyCast<std::string>(any);
    // Assigning an empty container replaces both shared pointers with null ones, so the following
    // getters report an empty container again.
    any = CAnyContainer();
    any.GetTypeName();
    any.GetString();
    any.GetType();
    any = CAnyFucker(5);
    AnyCast<CAnyFucker>(any);
  }
  {
    CAnyContainer any;
    any = 1;
    CastToAll(any);
    // With the text "1" held, only the std::string cast matches the held type; every other cast
    // parses "1".
    any = std::string("1");
    CastToAll(any);
  }
  {
    CAnyContainer number(1);
    CAnyContainer text(std::string("2"));
  }
  {
    std::vector<CAnyContainer> values;
    values.push_back(CAnyContainer(0));
    values.push_back(CAnyContainer(std::string("1")));
    values.push_back(CAnyContainer(2));
    values.push_back(CAnyContainer(CAnyFucker(3)));
  }
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_canycontainertest(&vorn::test::CAnyContainerTest, "CAnyContainerTest", __FILE__);
