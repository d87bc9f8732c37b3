// What libpng reads of a PNG before its image data (every chunk up to the
// first IDAT, as SDL_image calls png_read_info) is checked as libpng judges
// it: a chunk whose CRC fails, one libpng warns about, one past libpng's
// caps or compressed chunks that inflate past the bound are refused with
// one line; what real encoders write loads, with nothing on standard error.

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gfx/pictureformats/pngchild.h"
#include "gfx/pictureformats/pngfiles.h"
#include "support/tempdir.h"
#include "vorn/gfx/sdl/pictureformats/picturesize.h"
#include "vorn/gfx/sdl/pictureformats/pnginflate.h"

namespace {

using namespace vorn::testing::pictures;
using vorn::CPictureFormat;
using vorn::CPngInflation;
using vorn::testing::CTempDir;
using vorn::testing::WriteFile;

// The one line a refused load is expected to print is this prefix, then the file's name, then ":
// ", then the reason Check gives. The expected text built for LoadInChild below is put together in
// that order.
const std::string thePrefix = "CGfxFactorySDL::LoadImage - could not load ";

// Returns ReadPictureSizeOf's string for the bytes read as a PNG: the empty string when the file
// passes, otherwise the one reason the cases compare against. The size it fills is dropped.
std::string Check(const std::string& bytes) {
  vorn::CPictureSize size;
  return vorn::ReadPictureSizeOf(CPictureFormat::PNG, bytes, size);
}

// A tEXt chunk whose data is the keyword, one nul and the text. For "k" and "v" the data is 3
// bytes, so the chunk is 4 of length, 4 of type, those 3 and 4 of CRC: 15 bytes. That is the step
// that puts the 999th such chunk at 33 + 998 × 15 = 15003.
std::string Text(const std::string& keyword, const std::string& text) { return PngChunk("tEXt", keyword + '\0' + text); }

// A grey picture's chunks start at byte 33, after its IHDR; a palette
// picture's after its PLTE at byte 51.
struct Case {
  // Names the case in SCOPED_TRACE, so a failing expectation says which file it came from.
  const char* what;
  // The whole file, signature included; the byte offsets in the reasons count from its first byte.
  std::string bytes;
  std::string reason;  // "" for a file that passes
  // What libpng writes to standard error for the file unchecked: as a
  // rule something when the check refuses it and nothing when it passes.
  enum Unchecked { AS_REFUSED, WRITES, QUIET } unchecked = AS_REFUSED;
};

// The chunks before the image data, each rule beside the file it lets
// pass. Each refused file makes libpng write to standard error or stop
// when it is handed over unchecked; each passing one makes it write
// nothing (see the test below).
std::vector<Case> RuleCases() {
  // The untouched grey picture, kept so that the two CRC cases below can each flip one bit in
  // their own copy of it.
  const std::string grey = Png(3, 2);
  std::string idatCrc = grey, headerCrc = grey;
  // An empty IEND is the last 12 bytes, so size - 13 is the last byte of the IDAT's CRC. With no
  // chunks between IHDR and IDAT, that IDAT starts at byte 33, as its reason says.
  idatCrc[grey.size() - 13] = static_cast<char>(idatCrc[grey.size() - 13] ^ 1);
  // The IHDR chunk runs from byte 8 to byte 32 with its CRC ending the span, so this flips one bit
  // of the IHDR's CRC.
  headerCrc[32] = static_cast<char>(headerCrc[32] ^ 1);
  // A 1 x 1 palette picture at 8 bits; with no chunks given before it, its PLTE sits right at byte
  // 33.
  std::string noPalette = PngOf(3, 8, 1, 1);
  // Cuts the 18 bytes from byte 33: the PLTE chunk's 4 bytes of length, 4 of type, 6 of two
  // colours and 4 of CRC. This leaves a palette IHDR straight before the image data.
  noPalette.erase(33, 18);
  std::string wideHeader = Png(3, 2);
  // Swaps the 25-byte IHDR chunk at bytes 8 to 32 for one of 14 data bytes, one more than libpng
  // takes; everything after it moves on by a byte.
  wideHeader.replace(8, 25, PngChunk("IHDR", Be32(3) + Be32(2) + std::string("\x08\0\0\0\0\0", 6)));
  // Builds a 3 x 2 grey file whose IHDR alone is rewritten with the given fields and a CRC made by
  // PngChunk, with compression and filter fixed at 0. Its image data stays that of the 3 x 2 grey
  // picture, so only the header's fields can be what the check refuses.
  auto header = [](unsigned long w, unsigned long h, unsigned depth, unsigned colour, unsigned interlace) {
    std::string png = Png(3, 2);
    // replace returns a reference to png, which the lambda then returns by value.
    return png.replace(8, 25, PngChunk("IHDR", Be32(w) + Be32(h) + static_cast<char>(depth) + static_cast<char>(colour) +
                                                   std::string(2, '\0') + static_cast<char>(interlace)));
  };
  // The keyword "k" with its nul. Each iTXt case adds the compression flag, the method, a
  // language, a nul, an empty translated keyword's nul and the text.
  const std::string itxt = std::string("k\0", 2);
  // Passing and refused cases sit in pairs that differ in one byte or value, so each rule is seen
  // to hold at its edge and not only far from it.
  return {
      {"a tEXt chunk whose CRC holds", Png(3, 2, Text("k", "v")), ""},
      {"a tEXt chunk whose CRC fails", Png(3, 2, BadCrc(Text("k", "v"))),
       "the PNG file's tEXt chunk at byte 33 fails its CRC"},
      {"an unknown chunk whose CRC fails", Png(3, 2, BadCrc(PngChunk("prIv", ""))),
       "the PNG file's prIv chunk at byte 33 fails its CRC"},
      {"an IDAT chunk whose CRC fails", idatCrc, "the PNG file's IDAT chunk at byte 33 fails its CRC"},
      {"an IHDR chunk whose CRC fails", headerCrc, "the PNG file's IHDR chunk at byte 8 fails its CRC"},
      {"a chunk named with a digit", Png(3, 2, PngChunk("t3Xt", "")),
       "the PNG file's chunk at byte 33 is named \"t3Xt\", not 4 letters"},
      {"an unknown ancillary chunk", Png(3, 2, PngChunk("prIv", "abc")), ""},
      {"an unknown critical chunk", Png(3, 2, PngChunk("PRIV", "abc")),
       "the PNG file's PRIV chunk at byte 33 is critical and unknown to libpng"},
      {"an IEND before the image data", Png(3, 2, PngChunk("IEND", "")),
       "the PNG file's IEND chunk at byte 33 comes before its image data"},
      {"a second IHDR", Png(3, 2, grey.substr(8, 25)), "the PNG file has a second IHDR chunk at byte 33"},
      {"an IHDR of 14 bytes", wideHeader, "the PNG file's IHDR chunk at byte 8 is 14 bytes, where libpng takes 13"},
      {"an IHDR of bit depth 3", header(3, 2, 3, 0, 0),
       "the PNG file's IHDR chunk gives bit depth 3, colour type 0, compression 0, filter 0 and interlace 0, which "
       "libpng refuses"},
      {"an IHDR of colour type 1", header(3, 2, 8, 1, 0),
       "the PNG file's IHDR chunk gives bit depth 8, colour type 1, compression 0, filter 0 and interlace 0, which "
       "libpng refuses"},
      {"an IHDR of interlace 2", header(3, 2, 8, 0, 2),
       "the PNG file's IHDR chunk gives bit depth 8, colour type 0, compression 0, filter 0 and interlace 2, which "
       "libpng refuses"},
      {"an IHDR of width 0", header(0, 2, 8, 0, 0), "the PNG file's IHDR chunk gives a size of 0 x 2, which libpng refuses"},
      {"a gAMA chunk", Png(3, 2, PngChunk("gAMA", Be32(45455))), ""},
      {"a second gAMA chunk", Png(3, 2, Repeated(PngChunk("gAMA", Be32(45455)), 2)),
       "the PNG file has a second gAMA chunk at byte 49"},
      {"a second pHYs chunk", Png(3, 2, Repeated(PngChunk("pHYs", Be32(2835) + Be32(2835) + "\x01"), 2)),
       "the PNG file has a second pHYs chunk at byte 54"},
      {"a gAMA of 16", Png(3, 2, PngChunk("gAMA", Be32(16))), ""},
      {"a gAMA of 15", Png(3, 2, PngChunk("gAMA", Be32(15))),
       "the PNG file's gAMA chunk at byte 33 holds a gamma of 15, which libpng warns about"},
      {"a gAMA of 5 bytes", Png(3, 2, PngChunk("gAMA", Be32(45455) + std::string(1, '\0'))),
       "the PNG file's gAMA chunk at byte 33 is 5 bytes, where libpng takes 4"},
      {"a gAMA before the PLTE", PngOf(3, 8, 1, 1, PngChunk("gAMA", Be32(45455))), ""},
      {"a gAMA after the PLTE", PngOf(3, 8, 1, 1, "", PngChunk("gAMA", Be32(45455))),
       "the PNG file's gAMA chunk at byte 51 comes after its PLTE chunk"},
      {"an sBIT of 8 bits", Png(3, 2, PngChunk("sBIT", "\x08")), ""},
      {"an sBIT of 9 bits", Png(3, 2, PngChunk("sBIT", "\x09")),
       "the PNG file's sBIT chunk at byte 33 holds a bit count of 9, which libpng warns about"},
      {"an sBIT of 3 bytes in a grey picture", Png(3, 2, PngChunk("sBIT", "\x08\x08\x08")),
       "the PNG file's sBIT chunk at byte 33 is 3 bytes, where libpng takes 1"},
      {"an sRGB of intent 3", Png(3, 2, PngChunk("sRGB", "\x03")), ""},
      {"an sRGB of intent 4", Png(3, 2, PngChunk("sRGB", "\x04")),
       "the PNG file's sRGB chunk at byte 33 holds rendering intent 4, which libpng warns about"},
      {"a cHRM of sRGB's values",
       PngOf(2, 8, 1, 1, PngChunk("cHRM", Be32(31270) + Be32(32900) + Be32(64000) + Be32(33000) + Be32(30000) +
                                              Be32(60000) + Be32(15000) + Be32(6000))),
       ""},
      {"a cHRM value past 2^31 - 1", PngOf(2, 8, 1, 1, PngChunk("cHRM", Be32(0x80000000UL) + std::string(28, '\x01'))),
       "the PNG file's cHRM chunk at byte 33 holds a value past 2^31 - 1, which libpng warns about"},
      {"a tIME of a day", Png(3, 2, PngChunk("tIME", Be16(2024) + "\x0c\x1f\x17\x3b\x3c")), ""},
      {"a tIME of month 13", Png(3, 2, PngChunk("tIME", Be16(2024) + "\x0d\x1f\x17\x3b\x3c")),
       "the PNG file's tIME chunk at byte 33 holds a time of no day, which libpng warns about"},
      {"an eXIf in Motorola order", Png(3, 2, PngChunk("eXIf", std::string("MM\0\x2a\0\0\0\x08\0\0", 10))), ""},
      {"an eXIf of no byte order", Png(3, 2, PngChunk("eXIf", std::string("MI\0\x2a\0\0\0\x08\0\0", 10))),
       "the PNG file's eXIf chunk at byte 33 holds no byte order, which libpng warns about"},
      {"an sCAL of 4 bytes", Png(3, 2, PngChunk("sCAL", std::string("\x01" "1\0" "2", 4))), ""},
      {"an sCAL of 3 bytes", Png(3, 2, PngChunk("sCAL", std::string("\x01" "1\0", 3))),
       "the PNG file's sCAL chunk at byte 33 is 3 bytes, where libpng takes 4 or more"},
      {"a grey bKGD within 8 bits", Png(3, 2, PngChunk("bKGD", Be16(255))), ""},
      {"a grey bKGD past 8 bits", Png(3, 2, PngChunk("bKGD", Be16(256))),
       "the PNG file's bKGD chunk at byte 33 holds a colour past its 8 bits, which libpng warns about"},
      {"a grey tRNS of 3 bytes", Png(3, 2, PngChunk("tRNS", "abc")),
       "the PNG file's tRNS chunk at byte 33 is 3 bytes, where libpng takes 2"},
      {"a tRNS in a picture with alpha", PngOf(6, 8, 1, 1, PngChunk("tRNS", "abcdef")),
       "the PNG file's tRNS chunk at byte 33 is in a picture with an alpha channel"},
      {"a tRNS of 2 colours after the PLTE", PngOf(3, 8, 1, 1, "", PngChunk("tRNS", "\xff\x80")), ""},
      {"a tRNS of 3 colours for 2", PngOf(3, 8, 1, 1, "", PngChunk("tRNS", std::string("\xff\x80\x00", 3))),
       "the PNG file's tRNS chunk at byte 51 is 3 bytes, where libpng takes 1 to 2"},
      {"a tRNS before the PLTE", PngOf(3, 8, 1, 1, PngChunk("tRNS", "\xff")),
       "the PNG file's tRNS chunk at byte 33 comes before its PLTE chunk"},
      {"a bKGD of colour 1 of 2", PngOf(3, 8, 1, 1, "", PngChunk("bKGD", "\x01")), ""},
      {"a bKGD of colour 2 of 2", PngOf(3, 8, 1, 1, "", PngChunk("bKGD", "\x02")),
       "the PNG file's bKGD chunk at byte 51 holds colour 2 of 2, which libpng warns about"},
      {"an hIST of 2 colours", PngOf(3, 8, 1, 1, "", PngChunk("hIST", Be16(1) + Be16(0))), ""},
      {"an hIST of 3 colours", PngOf(3, 8, 1, 1, "", PngChunk("hIST", Be16(1) + Be16(0) + Be16(0))),
       "the PNG file's hIST chunk at byte 51 is 6 bytes, where libpng takes 4"},
      {"an hIST with no PLTE", Png(3, 2, PngChunk("hIST", Be16(1))),
       "the PNG file's hIST chunk at byte 33 comes before any PLTE chunk"},
      {"a palette picture with no PLTE", noPalette,
       "the PNG file has no PLTE chunk before its image data, which its palette pixels need"},
      {"a PLTE in a grey picture", Png(3, 2, PngChunk("PLTE", std::string(3, '\0'))),
       "the PNG file's PLTE chunk at byte 33 is in a grey picture"},
      {"a suggested PLTE of 4 bytes", PngOf(2, 8, 1, 1, PngChunk("PLTE", std::string(4, '\0'))),
       "the PNG file's PLTE chunk at byte 33 is 4 bytes, where libpng takes 3 to 768, a multiple of 3"},
      {"a second PLTE", PngOf(3, 8, 1, 1, "", PngChunk("PLTE", std::string(3, '\0'))),
       "the PNG file has a second PLTE chunk at byte 51"},
      {"a PLTE after a bKGD", PngOf(2, 8, 1, 1, PngChunk("bKGD", std::string(6, '\0')) + PngChunk("PLTE", std::string(3, '\0'))),
       "the PNG file's PLTE chunk at byte 51 comes after its bKGD chunk"},
      {"an sPLT of one entry", Png(3, 2, PngChunk("sPLT", std::string("p\0\x08", 3) + "rgbaff")), ""},
      {"an sPLT of 5 bytes of entries", Png(3, 2, PngChunk("sPLT", std::string("p\0\x08", 3) + "rgbaf")),
       "the PNG file's sPLT chunk at byte 33 holds 5 bytes of entries, not a whole number of 6-byte entries"},
      {"an sPLT of no entries", Png(3, 2, PngChunk("sPLT", std::string("p\0\x08", 3))),
       "the PNG file's sPLT chunk at byte 33 is cut short"},
      {"a zTXt of a keyword of 79 bytes", Png(3, 2, ZtxtChunk(10, std::string(79, 'k'))), ""},
      {"a zTXt of a keyword of 80 bytes", Png(3, 2, ZtxtChunk(10, std::string(80, 'k'))),
       "the PNG file's zTXt chunk at byte 33 has a keyword of 80 bytes, where libpng takes 1 to 79"},
      {"a zTXt of no keyword", Png(3, 2, PngChunk("zTXt", std::string(2, '\0') + Deflated("abc"))),
       "the PNG file's zTXt chunk at byte 33 has a keyword of 0 bytes, where libpng takes 1 to 79"},
      {"a zTXt of compression method 1", Png(3, 2, PngChunk("zTXt", std::string("k\0\x01", 3) + Deflated("abc"))),
       "the PNG file's zTXt chunk at byte 33 has compression method 1, which libpng does not know"},
      {"a zTXt of a stream cut by a byte", Png(3, 2, PngChunk("zTXt", std::string("k\0\0", 3) + Deflated("abc").substr(0, 10))),
       "the PNG file's zTXt chunk at byte 33 holds a broken compressed stream"},
      {"a zTXt of a byte past its stream", Png(3, 2, PngChunk("zTXt", std::string("k\0\0", 3) + Deflated("abc") + "z")),
       "the PNG file's zTXt chunk at byte 33 holds bytes past the end of its compressed stream"},
      {"a compressed iTXt", Png(3, 2, PngChunk("iTXt", itxt + "\x01" + std::string("\0en\0\0", 5) + Deflated("abc"))), ""},
      {"an iTXt of flag 0 and method 5", Png(3, 2, PngChunk("iTXt", itxt + std::string("\0\x05", 2) + std::string("en\0\0", 4) + "abc")),
       ""},
      {"an iTXt of flag 2", Png(3, 2, PngChunk("iTXt", itxt + "\x02" + std::string("\0en\0\0", 5) + "abc")),
       "the PNG file's iTXt chunk at byte 33 has compression flag 2 and method 0, which libpng does not know"},
      {"an iTXt of flag 1 and method 1", Png(3, 2, PngChunk("iTXt", itxt + "\x01\x01" + std::string("en\0\0", 4) + "abc")),
       "the PNG file's iTXt chunk at byte 33 has compression flag 1 and method 1, which libpng does not know"},
      {"an iTXt cut in its language", Png(3, 2, PngChunk("iTXt", itxt + std::string("\0\0", 2) + "en")),
       "the PNG file's iTXt chunk at byte 33 is cut short"},
      {"a zTXt stream of a wrong checksum",
       Png(3, 2, PngChunk("zTXt", std::string("k\0\0", 3) + Deflated("abc").replace(10, 1, 1, '\x55'))),
       "the PNG file's zTXt chunk at byte 33 holds a broken compressed stream"},
      // Within the bound libpng still warns, once a tag.
      {"an ICC profile of 8 misaligned tags", PngOf(2, 8, 1, 1, IccpChunk(IccProfile(1000, 9, 8))), "", Case::WRITES},
      {"an ICC profile of 9 misaligned tags", PngOf(2, 8, 1, 1, IccpChunk(IccProfile(1000, 9, 9))),
       "the PNG file's iCCP chunk at byte 33 holds a profile of 9 tags whose data does not start on a multiple of 4 "
       "bytes, more than 8 (libpng warns of each)"},
      {"an iCCP of a keyword of 80 bytes", PngOf(2, 8, 1, 1, IccpChunk(IccProfile(1000), std::string(80, 'k'))),
       "the PNG file's iCCP chunk at byte 33 has a keyword of 80 bytes or more, where libpng takes 1 to 79"},
      {"an iCCP after the PLTE", PngOf(3, 8, 1, 1, "", IccpChunk(IccProfile(1000))),
       "the PNG file's iCCP chunk at byte 51 comes after its PLTE chunk"},
      // libpng inflates each iCCP it meets, and keeps the last: silently.
      {"a second iCCP", PngOf(2, 8, 1, 1, Repeated(IccpChunk(IccProfile(1000)), 2)),
       "the PNG file has a second iCCP chunk at byte " + std::to_string(33 + IccpChunk(IccProfile(1000)).size()),
       Case::QUIET},
  };
}

TEST(PngChunks, EachRuleRefusesWhatLibpngWarnsAboutAndPassesTheFileBesideIt) {
  for (const Case& c : RuleCases()) {
    SCOPED_TRACE(c.what);
    // Compared whole, so a reason naming the wrong byte offset or chunk fails as surely as a
    // missing reason or a wrong pass.
    EXPECT_EQ(c.reason, Check(c.bytes));
  }
}

// The rules stand for libpng's own judgement: unchecked, libpng writes to
// standard error for each refused file and for none of the passing ones,
// but where the case says otherwise.
TEST(PngChunks, LibpngWritesToStandardErrorForEachRefusedFileAndNoneThatPasses) {
  // Held for the whole loop, while each case's file is written and read.
  CTempDir dir;
  for (const Case& c : RuleCases()) {
    SCOPED_TRACE(c.what);
    // Every case reuses the one name, each write replacing the last case's file before it is read.
    WriteFile("rule.png", c.bytes);
    // What libpng wrote to standard error when it loaded the file with no check before it; empty
    // when it wrote nothing.
    const std::string errors = UncheckedErrorsOf("rule.png");
    // AS_REFUSED ties the expectation to the reason: refused files must make libpng write, and
    // passing ones must not. WRITES and QUIET state the outcome outright instead. The profile of 8
    // misaligned tags passes yet libpng warns, and the second iCCP is refused yet libpng stays
    // silent.
    const bool writes = c.unchecked == Case::AS_REFUSED ? !c.reason.empty() : c.unchecked == Case::WRITES;
    if (writes)
      EXPECT_NE("", errors);
    else
      EXPECT_EQ("", errors);
  }
}

// Each rule at its value and one past it: libpng's caps and the bound on
// what it inflates.
TEST(PngChunks, CapsAndTheInflateBoundHoldAtTheirValueAndRefuseOnePast) {
  const std::string text = Text("k", "v");  // 15 bytes
  // The results below fit a sum in which each zTXt byte weighs twice and each profile byte once.
  // So 7999000 + 2 × 500 is 8000000 and passes, while 7999000 + 2 × 501 is refused. The same
  // weights bring 4000000 alone, and 2000000 twice, to 8000000 exactly.
  const std::string profile = IccpChunk(IccProfile(7999000));
  // Five million bytes of language, so that the iTXt's prefix before its compressed text takes
  // most of the one-chunk cap.
  const std::string language(5000000, 'e');
  // The prefix is 4 bytes (keyword "k", its nul, flag 1, method 0), then the 5000000 of language
  // and 2 nuls, 5000006 in all. count sets how many bytes the stream inflates to.
  auto itxt = [&](std::size_t count) {
    return PngChunk("iTXt", std::string("k\0\x01\0", 4) + language + std::string(2, '\0') + Deflated(std::string(count, 'a')));
  };
  std::string afterData = Png(3, 2, "", nullptr);
  // Drops the last 12 bytes, the length of a chunk with no data, so the 4-byte length and "tEXt"
  // appended in the cases start at byte afterData.size(). Their data and CRC are never written, so
  // only the stated length can be judged.
  afterData.resize(afterData.size() - 12);
  // Each refused case names the chunk at which the count or sum first passes its bound. In the
  // two-zTXt case that is the second chunk, at 33 plus the first chunk's size; in the
  // profile-first case it is the zTXt after the profile.
  const Case cases[] = {
      {"998 text chunks", Png(1, 1, Repeated(text, 998)), ""},
      {"999 text chunks", Png(1, 1, Repeated(text, 999)),
       "the PNG file's tEXt chunk at byte 15003 is its 999th text or suggested-palette chunk, more than libpng keeps "
       "(998)"},
      {"a zTXt of 4000000 bytes", Png(1, 1, ZtxtChunk(4000000)), ""},
      {"a zTXt of 4000001 bytes", Png(1, 1, ZtxtChunk(4000001)),
       "the PNG file's compressed chunks take libpng more than 8000000 bytes to inflate, from its zTXt chunk at byte "
       "33 on"},
      {"zTXt chunks of 2000000 and 2000000 bytes", Png(1, 1, ZtxtChunk(2000000) + ZtxtChunk(2000000)), ""},
      {"zTXt chunks of 2000000 and 2000001 bytes", Png(1, 1, ZtxtChunk(2000000) + ZtxtChunk(2000001)),
       "the PNG file's compressed chunks take libpng more than 8000000 bytes to inflate, from its zTXt chunk at byte " +
           std::to_string(33 + ZtxtChunk(2000000).size()) + " on"},
      {"a profile of 8000000 bytes", PngOf(2, 8, 1, 1, IccpChunk(IccProfile(8000000))), ""},
      {"a profile of 7999000 bytes and a zTXt of 500", PngOf(2, 8, 1, 1, profile + ZtxtChunk(500)), ""},
      {"a profile of 7999000 bytes and a zTXt of 501", PngOf(2, 8, 1, 1, profile + ZtxtChunk(501)),
       "the PNG file's compressed chunks take libpng more than 8000000 bytes to inflate, from its zTXt chunk at byte " +
           std::to_string(33 + profile.size()) + " on"},
      {"a zTXt of 500 bytes and a profile of 7999000", PngOf(2, 8, 1, 1, ZtxtChunk(500) + profile), ""},
      {"a zTXt of 501 bytes and a profile of 7999000", PngOf(2, 8, 1, 1, ZtxtChunk(501) + profile),
       "the PNG file's compressed chunks take libpng more than 8000000 bytes to inflate, from its iCCP chunk at byte " +
           std::to_string(33 + ZtxtChunk(501).size()) + " on"},
      // libpng's cap on one chunk's inflated data counts its prefix: 8000000 less 5000006 and a nul.
      {"an iTXt of a long language, 2999993 bytes of text", Png(1, 1, itxt(2999993)), ""},
      {"an iTXt of a long language, 2999994 bytes of text", Png(1, 1, itxt(2999994)),
       "the PNG file's iTXt chunk at byte 33 inflates to more than libpng keeps of a chunk (2999993 bytes)"},
      {"a chunk of 8000000 bytes", Png(1, 1, PngChunk("prIv", std::string(8000000, 'x'))), ""},
      {"a chunk of 8000001 bytes", Png(1, 1, PngChunk("prIv", std::string(8000001, 'x'))),
       "the PNG file's prIv chunk at byte 33 is 8000001 bytes, more than libpng reads of one (8000000)"},
      {"an IDAT of 8000001 bytes for 1 x 1 pixels", Png(1, 1).substr(0, 33) + PngChunk("IDAT", std::string(8000001, 'x')),
       "the PNG file's IDAT chunk at byte 33 is 8000001 bytes, more than libpng reads of one (8000000)"},
      {"a chunk after the image data said to be 8000000 bytes", afterData + Be32(8000000) + "tEXt", ""},
      {"a chunk after the image data said to be 8000001 bytes", afterData + Be32(8000001) + "tEXt",
       "the PNG file's tEXt chunk at byte " + std::to_string(afterData.size()) +
           " is 8000001 bytes, more than libpng reads of one (8000000)"},
  };
  // The same exact comparison as the first test, over the caps' boundary cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.reason, Check(c.bytes));
  }
}

// libpng allows an IDAT chunk as long as the picture's rows and zlib's
// overhead: 16-bit RGBA of 1000 x 1000 has rows of 8001 bytes, 8001000 in
// all, and 5 bytes of overhead for each of its 1001 blocks and 6 more.
TEST(PngChunks, AnImageDataChunkMayHoldThePicturesRows) {
  // Keeps only the signature and the IHDR of a 16-bit RGBA 1000 x 1000 picture; its own image data
  // is dropped for a chunk of chosen length.
  const std::string head = PngOf(6, 16, 1000, 1000).substr(0, 33);
  // An empty IEND closes each file.
  const std::string end = PngChunk("IEND", "");
  // 8001000 + 5 × 1001 + 6 is 8006011. An IDAT of that length passes even though its bytes are no
  // zlib stream, so only length is judged here; one byte more is refused.
  EXPECT_EQ("", Check(head + PngChunk("IDAT", std::string(8006011, 'x')) + end));
  EXPECT_EQ("the PNG file's IDAT chunk at byte 33 is 8006012 bytes, more than libpng reads of one (8006011)",
            Check(head + PngChunk("IDAT", std::string(8006012, 'x')) + end));
}

// The check's own cost: however much a stream holds, no more than one byte
// past the limit is inflated.
TEST(PngChunks, InflationStopsAtItsLimit) {
  // 64 MiB of 'a' at zlib level 1: a short stream that inflates far past every limit below.
  const std::string large = DeflatedRun(64 << 20);
  // Inflates to the 6 bytes "abcdef".
  const std::string small = Deflated("abcdef");
  // One call's input and expected outcome: the limit on inflated bytes, the result, how many bytes
  // came out and, for ENDED, how many stream bytes were used.
  struct InflateCase {
    const char* what;
    std::string stream;
    unsigned long long limit;
    CPngInflation::Result result;
    unsigned long long inflated, consumed;
  };
  // Worked cases: the 6-byte stream ends within a limit of 6 but is LONGER under a limit of 5,
  // with just 5 bytes handed on. A trailing "z" still gives ENDED with consumed at small.size(),
  // leaving the extra byte for the caller to see. Cutting the last byte, which lies in zlib's
  // closing Adler-32 checksum, lets all 6 bytes out before the call fails.
  const InflateCase cases[] = {
      {"a stream of its limit", small, 6, CPngInflation::ENDED, 6, small.size()},
      {"a stream one byte past it", small, 5, CPngInflation::LONGER, 5, 0},
      {"a stream of 64 MiB", large, 1000000, CPngInflation::LONGER, 1000000, 0},
      {"a stream and a byte after it", small + "z", 100, CPngInflation::ENDED, 6, small.size()},
      {"a stream cut by a byte", small.substr(0, small.size() - 1), 100, CPngInflation::FAILED, 6, 0},
      {"no stream", "", 100, CPngInflation::FAILED, 0, 0},
      {"bytes of no stream", "abcdef", 100, CPngInflation::FAILED, 0, 0},
  };
  for (const InflateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The sink's running total, which must equal made.inflated: every byte counted is handed to
    // the sink, and no other.
    unsigned long long handed = 0;
    // The arguments are the stream, its length, the limit and a sink. This sink keeps everything,
    // returning true to ask for more.
    const CPngInflation made = vorn::InflatePngStream(reinterpret_cast<const unsigned char*>(c.stream.data()),
                                                      c.stream.size(), c.limit,
                                                      [&](const unsigned char*, std::size_t count) {
                                                        handed += count;
                                                        return true;
                                                      });
    EXPECT_EQ(c.result, made.result);
    EXPECT_EQ(c.inflated, made.inflated);
    EXPECT_EQ(c.inflated, handed);
    // consumed is checked only for ENDED; the other cases give 0 there, a value never compared.
    if (c.result == CPngInflation::ENDED) {
      EXPECT_EQ(c.consumed, made.consumed);
    }
  }
  // A sink that asks for no more stops it at once.
  unsigned long long handed = 0;
  // A limit of 2^40 is far past the stream's 64 MiB, so only the sink can end this run.
  const CPngInflation stopped = vorn::InflatePngStream(reinterpret_cast<const unsigned char*>(large.data()),
                                                       large.size(), 1ULL << 40,
                                                       [&](const unsigned char*, std::size_t count) {
                                                         handed += count;
                                                         // Returns false once the total reaches 10000, asking
                                                         // for no more.
                                                         return handed < 10000;
                                                       });
  EXPECT_EQ(CPngInflation::STOPPED, stopped.result);
  // Fewer than 20000 bytes handed from a 64 MiB stream shows that inflation ends soon after the
  // sink's refusal instead of running on.
  EXPECT_LT(handed, 20000u);
}

// Files that cost libpng gigabytes, seconds or thousands of lines on
// standard error before they were checked: each ends with its one line,
// in little memory, and libpng writes nothing.
TEST(PngChunks, AttackFilesEndWithTheirLineAndNothingOnStandardError) {
  // A file name, its bytes and the reason its one line must carry.
  struct Attack {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // A zTXt of 7990000 bytes. The reason below names the zTXt at byte 33, the first of the 130
  // copies.
  const std::string text = ZtxtChunk(7990000);
  // Worked offsets: the second gAMA is at 33 + 16 = 49, since a gAMA chunk is 4 bytes of length, 4
  // of type, 4 of value and 4 of CRC. The 100000-tag profile's tag table ends at 132 + 12 × 100000
  // = 1200132 bytes, inside its 1700000.
  const Attack attacks[] = {
      {"ztxt_130.png", Png(1, 1, Repeated(text, 130)),
       "the PNG file's compressed chunks take libpng more than 8000000 bytes to inflate, from its zTXt chunk at byte "
       "33 on"},
      {"crc_10000.png", Png(1, 1, Repeated(BadCrc(PngChunk("prIv", "")), 10000)),
       "the PNG file's prIv chunk at byte 33 fails its CRC"},
      {"text_1000.png", Png(1, 1, Repeated(Text("k", "v"), 1000)),
       "the PNG file's tEXt chunk at byte 15003 is its 999th text or suggested-palette chunk, more than libpng keeps "
       "(998)"},
      {"gama_1000.png", Png(1, 1, Repeated(PngChunk("gAMA", Be32(45455)), 1000)),
       "the PNG file has a second gAMA chunk at byte 49"},
      {"tags_100000.png", PngOf(2, 8, 1, 1, IccpChunk(IccProfile(1700000, 100000, 100000))),
       "the PNG file's iCCP chunk at byte 33 holds a profile of 100000 tags whose data does not start on a multiple "
       "of 4 bytes, more than 8 (libpng warns of each)"},
  };
  CTempDir dir;
  for (const Attack& a : attacks) {
    SCOPED_TRACE(a.name);
    // Written under its own name, which the expected line carries after thePrefix.
    WriteFile(a.name, a.bytes);
    // Runs the load with the one line expected, the prefix, name and reason joined as the loader
    // prints them. The result says whether the load ended and loaded, how many lines it printed
    // and matched, what reached standard error and how many KB it added.
    const CChildLoad load = LoadInChild(a.name, thePrefix + a.name + ": " + a.reason);
    // ASSERT stops the whole test at the first load that did not end, skipping the later files.
    ASSERT_TRUE(load.ended);
    EXPECT_FALSE(load.loaded);
    // Exactly one line is printed, and the next check requires it to be the expected one.
    EXPECT_EQ(1, load.lines);
    EXPECT_EQ(1, load.matching);
    EXPECT_EQ("", load.errors);
    // addedKb counts kilobytes, so the ceiling is 64 × 1024 KB, or 64 MiB.
    EXPECT_LT(load.addedKb, 64 * 1024);
  }
}

// The dearest files that pass, at each bound: they load, with nothing on
// standard error and no more memory than the bound's few copies of 8 MB.
TEST(PngChunks, TheDearestFilesThatPassLoadWithNothingOnStandardError) {
  struct Dear {
    const char* name;
    std::string bytes;
  };
  // Each sits on a passing edge from the tests above: a zTXt of 4000000, a profile of 8000000, 998
  // text chunks and an unknown chunk of 8000000 bytes.
  const Dear files[] = {
      {"ztxt_4000000.png", Png(1, 1, ZtxtChunk(4000000))},
      {"profile_8000000.png", PngOf(2, 8, 1, 1, IccpChunk(IccProfile(8000000)))},
      {"text_998.png", Png(1, 1, Repeated(Text("k", std::string(1000, 'v')), 998))},
      {"unknown_8000000.png", Png(1, 1, PngChunk("prIv", std::string(8000000, 'x')))},
  };
  CTempDir dir;
  for (const Dear& d : files) {
    SCOPED_TRACE(d.name);
    WriteFile(d.name, d.bytes);
    // No expected line is given here; a passing load must print none, as lines is checked against
    // 0.
    const CChildLoad load = LoadInChild(d.name);
    ASSERT_TRUE(load.ended);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(0, load.lines);
    EXPECT_EQ("", load.errors);
    // The same 64 MiB ceiling as for the refused files, though each of these files is read and
    // kept whole.
    EXPECT_LT(load.addedKb, 64 * 1024);
  }
}

// Tries the fixed path first, then python3 as found on PATH, and returns the first whose
// interpreter imports PIL.PngImagePlugin, or "" when neither does. Both outputs go to /dev/null,
// so only the exit status counts.
std::string FindPythonWithPil() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const std::string cmd = std::string(python) + " -c 'import PIL.PngImagePlugin' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) == 0) return python;
  }
  return "";
}

// What Pillow and ImageMagick write of real pictures: text of each kind,
// ICC profiles (littleCMS's sRGB and one of 654,496 bytes, the size of a
// large real RGB profile), sRGB, gAMA, cHRM, pHYs, tIME, bKGD, interlaced,
// 16-bit, palettes with tRNS. Each loads, with nothing on standard error.
TEST(PngChunks, RealFilesLoadWithNothingOnStandardError) {
  const std::string python = FindPythonWithPil();
  // GTEST_SKIP returns from the test, so nothing below runs without Pillow.
  if (python.empty()) GTEST_SKIP() << "python3 with PIL is not installed";
  CTempDir dir;
  // A 654496-byte profile of 17 tags, none misaligned, for Pillow to embed. It lies within the
  // 8000000 bound and has no misaligned tag for libpng to warn about.
  WriteFile("large.icc", IccProfile(654496, 17, 0));
  // The script saves eight files of different chunk mixes into the current directory; the names
  // listed below must match what it saves.
  WriteFile("make.py",
            "import PIL.Image, PIL.PngImagePlugin, PIL.ImageCms\n"
            "rgb = PIL.Image.new('RGB', (40, 30), (200, 100, 50))\n"
            "for x in range(40): rgb.putpixel((x, x % 30), (x * 6, 255 - x, 7))\n"
            "info = PIL.PngImagePlugin.PngInfo()\n"
            "info.add_text('Title', 'a picture')\n"
            "info.add_text('Comment', 'compressed ' * 500, zip=True)\n"
            "info.add_itxt('Description', 'international text', lang='en', tkey='Beschreibung')\n"
            "info.add_itxt('Author', 'compressed itxt ' * 300, zip=True)\n"
            "rgb.save('pil_text.png', pnginfo=info)\n"
            "srgb = PIL.ImageCms.ImageCmsProfile(PIL.ImageCms.createProfile('sRGB')).tobytes()\n"
            "rgb.save('pil_srgb_icc.png', icc_profile=srgb)\n"
            "rgb.save('pil_large_icc.png', icc_profile=open('large.icc', 'rb').read())\n"
            "rgb.save('pil_dpi.png', dpi=(300, 300))\n"
            "pal = rgb.convert('P', palette=PIL.Image.ADAPTIVE, colors=16)\n"
            "pal.info['transparency'] = 3\n"
            "pal.save('pil_palette_trns.png', transparency=3)\n"
            "rgba = rgb.convert('RGBA')\n"
            "rgba.save('pil_rgba.png')\n"
            "rgb.convert('L').save('pil_grey.png', transparency=40)\n"
            "rgb.convert('I').convert('I;16').save('pil_grey16.png')\n");
  // The script's output goes to make.txt, which is shown if it fails; ASSERT then ends the test,
  // since none of the files can be loaded.
  ASSERT_EQ(0, std::system((python + " make.py > make.txt 2>&1").c_str())) << vorn::testing::ReadFile("make.txt");
  // Pillow's eight files. ImageMagick's four are appended only when all four of its commands
  // succeed.
  std::vector<std::string> names = {"pil_text.png",        "pil_srgb_icc.png", "pil_large_icc.png", "pil_dpi.png",
                                    "pil_palette_trns.png", "pil_rgba.png",     "pil_grey.png",      "pil_grey16.png"};
  // ImageMagick writes sRGB, gAMA, cHRM, bKGD, tIME and its own text chunks.
  if (std::system("convert -version >/dev/null 2>&1") == 0 &&
      std::system("convert -size 40x30 gradient:red-blue -define png:bit-depth=16 im_16.png >im.txt 2>&1 && "
                  "convert -size 40x30 gradient:red-blue -interlace PNG im_interlaced.png >>im.txt 2>&1 && "
                  "convert -size 40x30 xc:white -fill red -draw 'rectangle 5,5 20,20' -transparent white "
                  "PNG8:im_palette.png >>im.txt 2>&1 && "
                  "convert pil_large_icc.png -set comment 'from ImageMagick' im_icc.png >>im.txt 2>&1") == 0) {
    // im_icc.png is made from pil_large_icc.png, so these commands must run after the Pillow
    // script.
    for (const char* name : {"im_16.png", "im_interlaced.png", "im_palette.png", "im_icc.png"}) names.push_back(name);
  } else {
    // Records the failure but goes on, so Pillow's files are still loaded and checked.
    ADD_FAILURE() << "ImageMagick did not write its files: " << vorn::testing::ReadFile("im.txt");
  }
  // Every listed file must load, printing no line and nothing on standard error.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const CChildLoad load = LoadInChild(name);
    ASSERT_TRUE(load.ended);
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(0, load.lines);
    EXPECT_EQ("", load.errors);
  }
}

}  // namespace
