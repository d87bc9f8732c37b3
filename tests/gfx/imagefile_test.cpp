/*
 * Checks what SaveToFile writes. A lowercase ".tga" name gives an uncompressed TGA, and every
 * other name gives a BMP. The test compares header bytes and BGR(A) pixel bytes, then reads each
 * file back with SDL_image, SDL_LoadBMP or Pillow. It also checks that failed writes return false.
 * Each test keeps a CTempDir alive while it writes files by relative name.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "gfxtestsupport.h"
#include "support/tempdir.h"

namespace {

using vorn::CColor;
using vorn::COLOR_KEY;
using vorn::IPixel;
using vorn::testing::CImage;
using vorn::testing::CTempDir;
using vorn::testing::ReadFile;
namespace Gfx = vorn::Gfx;

// A 3 x 2 picture with six different colours, alpha falling from 255.
void Paint(IPixel* image, bool alpha) {
  // Paint writes through PutPixel on the raw surface, so it ignores the clip rect. For example,
  // pixel (1, 0) with alpha gets r 50, g 100, b 10, a 195.
  SDL_Surface* s = vorn::gfx_cast(image)->GetRawSurface();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      vorn::PutPixel(s, x, y,
                     SDL_MapRGBA(s->format, 40 * x + 10, 100 + 50 * y, 7 * x + 3, alpha ? 255 - 60 * (x + 3 * y) : 255));
}

// Repeats Paint's formula, so every check compares against exactly what Paint put in.
CColor Expected(int x, int y, bool alpha) {
  return CColor(40 * x + 10, 100 + 50 * y, 7 * x + 3, alpha ? 255 - 60 * (x + 3 * y) : 255);
}

// Reading as unsigned char keeps bytes above 127 in 0 to 255, and at() throws rather than read
// past a short file.
unsigned Byte(const std::string& data, size_t i) { return static_cast<unsigned char>(data.at(i)); }

TEST(ImageFiles, TgaHeaderAndPixelsOfTrueColourImages) {
  CTempDir dir;
  struct Case {
    bool alpha;
    unsigned depth, descriptor;
  };
  // An alpha buffer must give 32 bits with descriptor 0x28, which is 8 alpha bits plus the
  // top-left origin bit 0x20. A colour-keyed buffer must give 24 bits and only 0x20.
  for (const Case& c : {Case{true, 32, 0x28}, Case{false, 24, 0x20}}) {
    CImage image(c.alpha ? Gfx::NewBuffer(3, 2) : Gfx::NewBuffer(3, 2, COLOR_KEY));
    Paint(image.get(), c.alpha);
    image->SetClipRect(vorn::CRect(1, 0, 1, 1));  // the whole surface is written anyway
    ASSERT_TRUE(image->SaveToFile("x.tga"));
    const std::string data = ReadFile("x.tga");
    const unsigned bytes = c.depth / 8;
    // An 18-byte header is followed by six pixels, so 32 bits gives 18 + 24 = 42 bytes and 24 bits
    // gives 36.
    ASSERT_EQ(18 + 6 * bytes, data.size());
    // Image type 2 is uncompressed true colour. The width, 3, and the height, 2, sit little-endian
    // at bytes 12 and 14.
    const unsigned header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, c.depth, c.descriptor};
    for (size_t i = 0; i < 18; ++i) EXPECT_EQ(header[i], Byte(data, i)) << "header byte " << i;
    // Rows from the top, blue, green, red (, alpha).
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        size_t at = 18 + (y * 3 + x) * bytes;
        CColor e = Expected(x, y, c.alpha);
        EXPECT_EQ(e.b, Byte(data, at));
        EXPECT_EQ(e.g, Byte(data, at + 1));
        EXPECT_EQ(e.r, Byte(data, at + 2));
        if (c.alpha) {
          EXPECT_EQ(e.a, Byte(data, at + 3));
        }
      }
    }
    // The switched-off colour key and alpha are back.
    EXPECT_EQ(c.alpha ? 0u : static_cast<Uint32>(SDL_SRCCOLORKEY),
              image.sdl()->GetRawSurface()->flags & SDL_SRCCOLORKEY);

    // IMG_Load decodes the file independently, which proves the bytes form a valid TGA.
    SDL_Surface* back = IMG_Load("x.tga");
    ASSERT_NE(nullptr, back) << IMG_GetError();
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(vorn::GetPixelRaw(back, x, y), back->format, &r, &g, &b, &a);
        EXPECT_COLOUR(Expected(x, y, c.alpha), CColor(r, g, b, a)) << x << "," << y;
      }
    }
    SDL_FreeSurface(back);
  }
}

TEST(ImageFiles, TgaOfPaletteImages) {
  CTempDir dir;
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 1, 8, 0, 0, 0, 0);
  ASSERT_NE(nullptr, s);
  SDL_Color colours[3] = {{10, 20, 30, 0}, {40, 50, 60, 0}, {255, 0, 255, 0}};
  SDL_SetColors(s, colours, 0, 3);
  SDL_SetColorKey(s, SDL_SRCCOLORKEY, 2);
  static_cast<Uint8*>(s->pixels)[0] = 1;
  static_cast<Uint8*>(s->pixels)[1] = 2;
  vorn::CPixelSDL image(s);
  ASSERT_TRUE(image.SaveToFile("p.tga"));
  const std::string data = ReadFile("p.tga");
  const unsigned colourCount = static_cast<unsigned>(s->format->palette->ncolors);
  // The file is the header, 4 bytes per palette entry, then one index byte for each of the 2
  // pixels.
  ASSERT_EQ(18 + 4 * colourCount + 2, data.size());
  // Colour-map type 1 and image type 1 mark a colour-mapped image. Bytes 5 and 6 hold the palette
  // length, and byte 7 holds its 32-bit entry size.
  EXPECT_EQ(1u, Byte(data, 1));
  EXPECT_EQ(1u, Byte(data, 2));
  EXPECT_EQ(colourCount, Byte(data, 5) | (Byte(data, 6) << 8));
  EXPECT_EQ(32u, Byte(data, 7));
  EXPECT_EQ(8u, Byte(data, 16));
  EXPECT_EQ(0x20u, Byte(data, 17));
  // Entries are stored blue, green, red, alpha. Entry 1, {40, 50, 60}, is opaque, while entry 2 is
  // the colour key and gets alpha 0.
  const unsigned entry1[4] = {60, 50, 40, 255}, entry2[4] = {255, 0, 255, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(entry1[i], Byte(data, 18 + 4 + i));
    EXPECT_EQ(entry2[i], Byte(data, 18 + 8 + i));
  }
  // The pixel indices 1 and 2 follow straight after the palette.
  EXPECT_EQ(1u, Byte(data, 18 + 4 * colourCount));
  EXPECT_EQ(2u, Byte(data, 18 + 4 * colourCount + 1));
}

// Returns the first interpreter that can import PIL, or "", which makes the test skip.
std::string FindPythonWithPil() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    std::string cmd = std::string(python) + " -c 'import PIL.Image' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) return python;
  }
  return "";
}

TEST(ImageFiles, PillowReadsTheWrittenTga) {
  const std::string python = FindPythonWithPil();
  if (python.empty()) GTEST_SKIP() << "python3 with PIL is not installed";
  CTempDir dir;
  CImage image(Gfx::NewBuffer(3, 2));
  Paint(image.get(), true);
  ASSERT_TRUE(image->SaveToFile("pil.tga"));
  vorn::testing::WriteFile("read.py",
                           "import PIL.Image\n"
                           "im = PIL.Image.open('pil.tga').convert('RGBA')\n"
                           "print(im.size[0], im.size[1])\n"
                           "for y in range(im.size[1]):\n"
                           "    for x in range(im.size[0]):\n"
                           "        print(*im.getpixel((x, y)))\n");
  // Python's errors go to pixels.txt, so a failed run shows them in the message.
  ASSERT_EQ(0, std::system((python + " read.py > pixels.txt 2>&1").c_str())) << ReadFile("pixels.txt");
  const std::vector<std::string> lines = vorn::testing::ReadLines("pixels.txt");
  // The script prints one line for the size, then one for each of the six pixels, row by row.
  ASSERT_EQ(7u, lines.size()) << ReadFile("pixels.txt");
  EXPECT_EQ("3 2", lines[0]);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      CColor e = Expected(x, y, true);
      EXPECT_EQ(std::to_string(e.r) + " " + std::to_string(e.g) + " " + std::to_string(e.b) + " " +
                    std::to_string(e.a),
                lines[1 + y * 3 + x]);
    }
  }
}

TEST(ImageFiles, BmpRoundTripAndTheCaseOfTheSuffix) {
  CTempDir dir;
  CImage image(Gfx::NewBuffer(3, 2, COLOR_KEY));
  Paint(image.get(), false);
  // Neither an uppercase suffix nor a name shorter than ".tga" selects TGA, so all three names
  // must start with "BM".
  for (const char* name : {"shot.TGA", "plain.bmp", "ga"}) {
    ASSERT_TRUE(image->SaveToFile(name)) << name;
    EXPECT_EQ("BM", ReadFile(name).substr(0, 2)) << name;
    SDL_Surface* back = SDL_LoadBMP(name);
    ASSERT_NE(nullptr, back) << name;
    ASSERT_EQ(3, back->w);
    ASSERT_EQ(2, back->h);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        Uint8 r, g, b;
        // A BMP carries no alpha here, so the colours are compared as opaque.
        SDL_GetRGB(vorn::GetPixelRaw(back, x, y), back->format, &r, &g, &b);
        EXPECT_COLOUR(Expected(x, y, false), CColor(r, g, b, 255)) << name << " " << x << "," << y;
      }
    }
    SDL_FreeSurface(back);
  }
}

TEST(ImageFiles, FailedWritesAreReported) {
  CTempDir dir;
  CImage image(Gfx::NewBuffer(64, 64));
  EXPECT_FALSE(image->SaveToFile("no/such/folder/x.tga"));
  EXPECT_FALSE(image->SaveToFile("no/such/folder/x.bmp"));
  // A device that takes no data: the rows cannot be written; a small file
  // fails only when its buffered bytes go out.
  ASSERT_EQ(0, symlink("/dev/full", "full.tga"));
  ASSERT_EQ(0, symlink("/dev/full", "full.bmp"));
  CImage small(Gfx::NewBuffer(2, 2));
  for (IPixel* written : {image.get(), small.get()}) {
    EXPECT_FALSE(written->SaveToFile("full.tga")) << written->GetWidth();
    EXPECT_FALSE(written->SaveToFile("full.bmp")) << written->GetWidth();
  }
  // A default CPixelSDL has no surface, and saving it must fail.
  vorn::CPixelSDL empty;
  EXPECT_FALSE(empty.SaveToFile("empty.tga"));
}

}  // namespace
