/*
 * Tests the singleton texture manager through Gfx::LoadImage and its own calls. One decoded
 * surface is shared for each exact file name and counted by reference, so it stays until the last
 * image using it is freed. Misuse is checked too: looking up an unknown name or adding a name
 * twice is logged and leaves the registry as it was. A surface added with a true third argument
 * stays registered after Release.
 */
#include <gtest/gtest.h>

#include "gfxtestsupport.h"
#include "support/tempdir.h"
#include "vorn/gfx/sdl/ctexturemanager.h"

namespace {

using vorn::CColor;
using vorn::COLOR_KEY;
using vorn::CTextureManager;
using vorn::IPixel;
using vorn::testing::CImage;
namespace Gfx = vorn::Gfx;

void WritePicture(const std::string& name, const CColor& colour) {
  // A 3 x 2 buffer filled with one colour, so any pixel read later shows whether the surface still
  // holds the picture.
  CImage image(Gfx::NewBuffer(3, 2, COLOR_KEY));
  vorn::testing::Fill(image.get(), colour);
  // In a void helper a failed ASSERT_TRUE only returns from the helper; the calling test goes on.
  ASSERT_TRUE(image->SaveToFile(name));
}

TEST(CTextureManager, LoadedPicturesAreSharedAndReleasedWithTheLastImage) {
  vorn::testing::CTempDir dir;
  WritePicture("pic.bmp", CColor(0, 0, 255, 255));
  CTextureManager* textures = CTextureManager::GetSingletonPtr();
  // The singleton lives across tests, so the name must not be registered before the first load.
  ASSERT_FALSE(textures->Exists("pic.bmp"));

  IPixel* first = Gfx::LoadImage("pic.bmp", COLOR_KEY);
  IPixel* second = Gfx::LoadImage("pic.bmp", COLOR_KEY);
  ASSERT_FALSE(first->IsEmpty());
  EXPECT_EQ("pic.bmp", first->GetFileName());
  // Equal raw surfaces show that the second load reused the first decode instead of reading the
  // file again.
  EXPECT_EQ(vorn::gfx_cast(first)->GetRawSurface(), vorn::gfx_cast(second)->GetRawSurface());
  EXPECT_TRUE(textures->Exists("pic.bmp"));

  // Names are compared exactly: another spelling of the path decodes anew.
  IPixel* other = Gfx::LoadImage("./pic.bmp", COLOR_KEY);
  EXPECT_NE(vorn::gfx_cast(first)->GetRawSurface(), vorn::gfx_cast(other)->GetRawSurface());
  Gfx::FreeImage(other);
  // The differently spelled entry had one user, so freeing it removed it.
  EXPECT_FALSE(textures->Exists("./pic.bmp"));

  Gfx::FreeImage(first);
  // The second image still holds a reference, so the entry survives the first free.
  EXPECT_TRUE(textures->Exists("pic.bmp"));
  // Pixel (1, 1) still reads the blue fill, 0 red and 255 blue, so the shared surface was not
  // freed early.
  EXPECT_EQ(0, second->GetPixel(1, 1).r);
  EXPECT_EQ(255, second->GetPixel(1, 1).b);
  Gfx::FreeImage(second);
  EXPECT_FALSE(textures->Exists("pic.bmp"));

  // A file that cannot be read gives a null buffer and leaves no entry behind.
  EXPECT_TRUE(Gfx::LoadImage("missing.png", COLOR_KEY)->IsNullBuffer());
  EXPECT_FALSE(textures->Exists("missing.png"));
}

TEST(CTextureManager, MisuseIsLoggedAndChangesNothing) {
  CTextureManager* textures = CTextureManager::GetSingletonPtr();
  vorn::testing::CLogLines log;
  EXPECT_EQ(nullptr, textures->GetPointer("nothing.png"));
  EXPECT_TRUE(log.Has("CTextureManager::GetPointer() - trying to get pointer to a file that doesn't exist: "
                      "nothing.png",
                      vorn::CLogger::LEVEL_WARNING));

  SDL_Surface* a = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
  SDL_Surface* b = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
  textures->AddNew("dup", a, false);
  textures->AddNew("dup", b, false);
  EXPECT_TRUE(log.Has("CTextureManager::AddNew() - trying to add a new texture, but we already have one of the "
                      "same name: dup",
                      vorn::CLogger::LEVEL_ERROR));
  // The first AddNew counts one and GetPointer adds one; the rejected second AddNew added nothing.
  EXPECT_EQ(a, textures->GetPointer("dup"));  // count 2
  // Two releases are needed before the entry goes.
  textures->Release(a);
  EXPECT_TRUE(textures->Exists("dup"));
  textures->Release(a);
  EXPECT_FALSE(textures->Exists("dup"));
  textures->Release(b);  // never registered: freed at once
  // Releasing null must be tolerated without a crash or a change.
  textures->Release(nullptr);

  SDL_Surface* kept = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0, 0, 0, 0);
  // Never freed by the manager: held here so that it stays reachable.
  static SDL_Surface* const keptForever = kept;
  textures->AddNew("kept", keptForever, true);
  // A release of a kept surface does not remove it, so GetPointer still returns it.
  textures->Release(keptForever);
  EXPECT_TRUE(textures->Exists("kept"));
  EXPECT_EQ(keptForever, textures->GetPointer("kept"));
}

}  // namespace
