/*
 * Registers a test that saves a default CTextSprite as XML to temp/textsprite.xml and always
 * returns 0.
 */
#include "vorn/gfx/ctextsprite.h"
#include "vorn/utils/unittest/ctestregistrar.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace vorn {
namespace test {

int CTextSpriteTest() {
  CTextSprite sprite;
  XmlSave(sprite, "temp/textsprite.xml", "TextSprite");
  return 0;
}

}  // namespace test
}  // namespace vorn

static vorn::CTestRegistrar reg_ctextspritetest(&vorn::test::CTextSpriteTest, "CTextSpriteTest", __FILE__);
