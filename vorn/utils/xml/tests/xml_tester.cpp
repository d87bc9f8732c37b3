/*
 * Registers a test that round-trips CXmlTestObject through CXmlFileSys: it loads one file, saves
 * an object with integer 5, then loads that file back under the root name "Sprite" and again under
 * "gprite".
 */
#include <list>
#include <string>
#include <vector>

#include "vorn/utils/unittest/ctestregistrar.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {
namespace test {
namespace {

class CXmlTestObject {
 public:
  CXmlTestObject() : myInteger(0) {}

  // The source line and file are set before each binding; the integer is written or read by
  // direction, while XmlBindList handles both directions.
  void Serialize(CXmlFileSys* filesys) {
    filesys->SetSourceLine(__LINE__);
    filesys->SetSourceFile(__FILE__);
    if (filesys->IsWriting()) filesys->AddAttribute("integer", CAnyContainer(myInteger));
    if (filesys->IsReading()) XmlReadAttribute(filesys->GetNode(), "integer", myInteger);
    filesys->SetSourceLine(__LINE__);
    filesys->SetSourceFile(__FILE__);
    XmlBindList(filesys, myVector, "vector");
    filesys->SetSourceLine(__LINE__);
    filesys->SetSourceFile(__FILE__);
    XmlBindList(filesys, myList, "list");
  }

  int myInteger;
  std::vector<int> myVector;
  std::list<std::string> myList;
};

// Nothing loaded is compared, and the result is 0 in every case.
int CXmlTest() {
  CXmlTestObject fromSprite;
  XmlLoad(fromSprite, "temp/test_sprite.xml", "Sprite");

  CXmlTestObject saved;
  saved.myInteger = 5;
  XmlSave(saved, "temp/test_xml.xml", "Sprite");

  CXmlTestObject loaded;
  XmlLoad(loaded, "temp/test_xml.xml", "Sprite");

  CXmlTestObject otherRoot;
  XmlLoad(otherRoot, "temp/test_xml.xml", "gprite");
  return 0;
}

}  // namespace
}  // namespace test
}  // namespace vorn

// Registered under the name "CXmlTest" with this file's path.
static vorn::CTestRegistrar reg_CXmlTest(&vorn::test::CXmlTest, "CXmlTest", __FILE__);
