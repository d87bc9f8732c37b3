// The sprite registry: reading and writing its file, lookups and defaults.

#include <gtest/gtest.h>

#include <string>

#include "gorblin/game/cgfxresources.h"
#include "support/tempdir.h"
#include "vorn/utils/xml/cxmlfilesys.h"

namespace {

using vorn::CGfxResources;
using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
using vorn::testing::WriteFile;

// The root is named Whatever, yet the load that names GfxFactory still reads it. Only three of the
// nine children count: Other is not a Sprite, two lack an attribute, handle x3 is not a number,
// and the second 8 loses to the first.
TEST(GfxResourcesTest, ReadsSpriteChildrenWithBothAttributesOnly) {
  CTempDir dir;
  WriteFile("registry.xml",
            "<Whatever>\n"
            "  <Sprite handle=\"8\" sprite_file=\"data/gfx/kitten_01.xml\" ></Sprite>\n"
            "  <Sprite handle=\"7\" sprite_file=\"data/gfx/gorb.xml\" ></Sprite>\r\n"
            "  <Other handle=\"1\" sprite_file=\"data/gfx/other.xml\" ></Other>\n"
            "  <Sprite handle=\"2\" ></Sprite>\n"
            "  <Sprite sprite_file=\"data/gfx/nohandle.xml\" ></Sprite>\n"
            "  <Sprite handle=\"x3\" sprite_file=\"data/gfx/bad.xml\" ></Sprite>\n"
            "  <Sprite handle=\"8\" sprite_file=\"data/gfx/second.xml\" ></Sprite>\n"
            "  <Sprite handle=\"-4\" sprite_file=\"data/gfx/negative.xml\" ></Sprite>\n"
            "</Whatever>\n");
  CGfxResources registry;
  vorn::XmlLoad(registry, "registry.xml", "GfxFactory");
  // The three are 8, 7 (whose line ends in CR LF) and -4, so negative handles are kept.
  EXPECT_EQ(3, registry.GetCount());
  EXPECT_EQ("data/gfx/kitten_01.xml", registry.GetSpriteFile(8));  // the first entry stays
  EXPECT_EQ("data/gfx/gorb.xml", registry.GetSpriteFile(7));
  EXPECT_EQ("data/gfx/negative.xml", registry.GetSpriteFile(-4));
  // Handles that were never read fall back to the close button's picture. This includes 3, which
  // only x3 named.
  for (int handle : {1, 2, 3, 9}) {
    EXPECT_EQ("data/gui/close.gif", registry.GetSpriteFile(handle)) << handle;
  }
}

TEST(GfxResourcesTest, MissingOrBrokenFileLeavesTheRegistryAsItWas) {
  CTempDir dir;
  CGfxResources registry;
  registry.Add(3, "data/gfx/three.xml");
  // Neither the missing file nor the one cut off inside an attribute clears or adds entries. The
  // entry for 3, added before both loads, survives.
  vorn::XmlLoad(registry, "nosuch.xml", "GfxFactory");
  WriteFile("broken.xml", "<GfxFactory><Sprite handle=");
  vorn::XmlLoad(registry, "broken.xml", "GfxFactory");
  EXPECT_EQ(1, registry.GetCount());
  EXPECT_EQ("data/gfx/three.xml", registry.GetSpriteFile(3));
}

TEST(GfxResourcesTest, AddKeepsTheFirstFileOfAHandle) {
  CGfxResources registry;
  registry.Add(5, "a.xml");
  // A second Add for handle 5 is dropped rather than replacing the first.
  registry.Add(5, "b.xml");
  EXPECT_EQ("a.xml", registry.GetSpriteFile(5));
  EXPECT_EQ(1, registry.GetCount());
}

TEST(GfxResourcesTest, WritesEntriesInHandleOrderAndReadsThemBack) {
  CTempDir dir;
  CGfxResources registry;
  registry.Add(8, "data/gfx/kitten_01.xml");
  registry.Add(0, "data/gfx/wall_left.xml");
  registry.Add(7, "data/gfx/gorb.xml");
  // Entries were added as 8, 0, 7, but the file lists them by handle, 0 before 7 before 8. Each is
  // a Sprite element under a GfxFactory root.
  vorn::XmlSave(registry, "out.xml", "GfxFactory");
  std::string text = ReadFile("out.xml");
  size_t h0 = text.find("<Sprite handle=\"0\" sprite_file=\"data/gfx/wall_left.xml\"");
  size_t h7 = text.find("<Sprite handle=\"7\" sprite_file=\"data/gfx/gorb.xml\"");
  size_t h8 = text.find("<Sprite handle=\"8\" sprite_file=\"data/gfx/kitten_01.xml\"");
  ASSERT_NE(std::string::npos, h0) << text;
  ASSERT_NE(std::string::npos, h7) << text;
  ASSERT_NE(std::string::npos, h8) << text;
  EXPECT_LT(h0, h7);
  EXPECT_LT(h7, h8);
  EXPECT_NE(std::string::npos, text.find("<GfxFactory")) << text;

  CGfxResources back;
  // Loading the saved file into a fresh registry gives the same three lookups.
  vorn::XmlLoad(back, "out.xml", "GfxFactory");
  EXPECT_EQ(3, back.GetCount());
  for (int handle : {0, 7, 8}) EXPECT_EQ(registry.GetSpriteFile(handle), back.GetSpriteFile(handle));
}

}  // namespace
