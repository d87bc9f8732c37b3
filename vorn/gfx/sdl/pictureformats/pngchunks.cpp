#include "vorn/gfx/sdl/pictureformats/pngchunks.h"

#include "vorn/gfx/sdl/pictureformats/pngcompressed.h"
#include "vorn/gfx/sdl/pictureformats/pnglimits.h"
#include "vorn/utils/logger/logexcerpt.h"

namespace vorn {

namespace {

enum { GREY = 0, RGB = 2, PALETTE = 3, GREY_ALPHA = 4, RGB_ALPHA = 6 };

unsigned long Be32At(const unsigned char* p) {
  return static_cast<unsigned long>(p[0]) << 24 | static_cast<unsigned long>(p[1]) << 16 |
         static_cast<unsigned long>(p[2]) << 8 | p[3];
}

std::string At(const std::string& name, unsigned long long at) {
  return "the PNG file's " + LogExcerpt(name) + " chunk at byte " + std::to_string(at);
}

std::string Length(const std::string& name, unsigned long long at, unsigned long length, const std::string& wanted) {
  return At(name, at) + " is " + std::to_string(length) + " bytes, where libpng takes " + wanted;
}

std::string Value(const std::string& name, unsigned long long at, const std::string& what) {
  return At(name, at) + " holds " + what + ", which libpng warns about";
}

// The bit depths libpng takes for each colour type.
bool DepthFits(unsigned colour, unsigned depth) {
  switch (colour) {
    case GREY: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case PALETTE: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case RGB:
    case GREY_ALPHA:
    case RGB_ALPHA: return depth == 8 || depth == 16;
    default: return false;
  }
}

// The chunks libpng 1.6 reads with handlers of their own before the image data.
bool IsKnown(const std::string& name) {
  static const std::set<std::string> known = {"PLTE", "bKGD", "cHRM", "eXIf", "gAMA", "hIST", "oFFs",
                                              "pCAL", "sCAL", "pHYs", "sBIT", "sRGB", "iCCP", "sPLT",
                                              "tEXt", "tIME", "tRNS", "zTXt", "iTXt"};
  return known.count(name) != 0;
}

}  // namespace

std::string CPngChunks::Header(const unsigned char* data, unsigned long length) {
  if (length != 13) return Length("IHDR", 8, length, "13");
  myWidth = Be32At(data);
  myHeight = Be32At(data + 4);
  myDepth = data[8];
  myColour = data[9];
  myInterlace = data[12];
  // libpng's own cap on each side is 1,000,000 (PNG_USER_WIDTH_MAX, PNG_USER_HEIGHT_MAX).
  if (myWidth == 0 || myHeight == 0 || myWidth > 1000000 || myHeight > 1000000)
    return "the PNG file's IHDR chunk gives a size of " + std::to_string(myWidth) + " x " + std::to_string(myHeight) +
           ", which libpng refuses";
  if (!DepthFits(myColour, myDepth) || data[10] != 0 || data[11] != 0 || myInterlace > 1)
    return "the PNG file's IHDR chunk gives bit depth " + std::to_string(myDepth) + ", colour type " +
           std::to_string(myColour) + ", compression " + std::to_string(data[10]) + ", filter " +
           std::to_string(data[11]) + " and interlace " + std::to_string(myInterlace) + ", which libpng refuses";
  myChannels = myColour == RGB ? 3 : myColour == GREY_ALPHA ? 2 : myColour == RGB_ALPHA ? 4 : 1;
  return "";
}

unsigned long long CPngChunks::LongestChunk(bool idat) const {
  const unsigned long long most31 = 0x7FFFFFFFULL;
  if (!idat) return LIBPNG_CHUNK_BYTES;
  // As png_check_chunk_length works it out: the rows' bytes (a byte a
  // sample below 8 bits), their filter bytes and zlib's overhead.
  unsigned long long rowFactor =
      static_cast<unsigned long long>(myWidth) * myChannels * (myDepth > 8 ? 2 : 1) + 1 + (myInterlace ? 6 : 0);
  unsigned long long limit = myHeight > 0xFFFFFFFFULL / rowFactor ? most31 : myHeight * rowFactor;
  if (rowFactor > 32566) rowFactor = 32566;
  limit += 6 + 5 * (limit / rowFactor + 1);
  if (limit > most31) limit = most31;
  return limit > LIBPNG_CHUNK_BYTES ? limit : LIBPNG_CHUNK_BYTES;
}

std::string CPngChunks::ImageData() const {
  if (myColour == PALETTE && !myPalette)
    return "the PNG file has no PLTE chunk before its image data, which its palette pixels need";
  return "";
}

std::string CPngChunks::Chunk(const std::string& name, const unsigned char* data, unsigned long length,
                              unsigned long long at) {
  if (name == "IHDR") return "the PNG file has a second IHDR chunk at byte " + std::to_string(at);
  if (name == "IEND") return At(name, at) + " comes before its image data";
  if (IsKnown(name)) return Known(name, data, length, at);
  // An unknown chunk is skipped, unless it is critical (its first letter a capital).
  if ((static_cast<unsigned char>(name[0]) & 0x20) == 0) return At(name, at) + " is critical and unknown to libpng";
  return "";
}

std::string CPngChunks::Known(const std::string& name, const unsigned char* data, unsigned long length,
                              unsigned long long at) {
  if (name == "tEXt" || name == "zTXt" || name == "iTXt" || name == "sPLT") {
    if (++myTexts > LIBPNG_KEPT_TEXT_CHUNKS)
      return At(name, at) + " is its " + std::to_string(myTexts) + "th text or suggested-palette chunk, more than libpng keeps (" +
             std::to_string(LIBPNG_KEPT_TEXT_CHUNKS) + ")";
    if (name == "tEXt") return "";
    if (name != "sPLT") return CheckPngTextChunk(name, data, length, at, myInflated);
    // A palette's name, its nul, its sample depth, then whole entries.
    unsigned long end = 0;
    while (end < length && data[end] != 0) ++end;
    if (length < 2 || end + 1 > length - 2) return At(name, at) + " is cut short";
    const unsigned long entry = data[end + 1] == 8 ? 6 : 10, entries = length - end - 2;
    if (entries % entry != 0)
      return At(name, at) + " holds " + std::to_string(entries) + " bytes of entries, not a whole number of " +
             std::to_string(entry) + "-byte entries";
    return "";
  }
  if (name != "PLTE" && !mySeen.insert(name).second) return "the PNG file has a second " + name + " chunk at byte " + std::to_string(at);
  return Once(name, data, length, at);
}

std::string CPngChunks::Once(const std::string& name, const unsigned char* data, unsigned long length,
                             unsigned long long at) {
  const bool palette = myColour == PALETTE;
  if (name == "PLTE") {
    if (myPalette) return "the PNG file has a second PLTE chunk at byte " + std::to_string(at);
    if (myColour == GREY || myColour == GREY_ALPHA) return At(name, at) + " is in a grey picture";
    if (length == 0 || length > 768 || length % 3 != 0) return Length(name, at, length, "3 to 768, a multiple of 3");
    for (const char* after : {"tRNS", "hIST", "bKGD"})
      if (mySeen.count(after) != 0) return At(name, at) + " comes after its " + after + " chunk";
    myPalette = true;
    const unsigned long most = palette ? 1UL << myDepth : 256;
    myEntries = length / 3 < most ? length / 3 : most;
    return "";
  }
  // These tell how the colours are to be read, before the palette.
  if ((name == "gAMA" || name == "sBIT" || name == "cHRM" || name == "sRGB" || name == "iCCP") && myPalette)
    return At(name, at) + " comes after its PLTE chunk";
  if (name == "gAMA") {
    if (length != 4) return Length(name, at, length, "4");
    const unsigned long gamma = Be32At(data);
    if (gamma < 16 || gamma > 625000000) return Value(name, at, "a gamma of " + std::to_string(gamma));
    return "";
  }
  if (name == "sBIT") {
    const unsigned wanted = palette ? 3 : myChannels, depth = palette ? 8 : myDepth;
    if (length != wanted) return Length(name, at, length, std::to_string(wanted));
    for (unsigned i = 0; i < wanted; ++i)
      if (data[i] == 0 || data[i] > depth) return Value(name, at, "a bit count of " + std::to_string(data[i]));
    return "";
  }
  if (name == "cHRM") {
    if (length != 32) return Length(name, at, length, "32");
    for (unsigned i = 0; i < 32; i += 4)
      if (Be32At(data + i) > 0x7FFFFFFFUL) return Value(name, at, "a value past 2^31 - 1");
    return "";
  }
  if (name == "sRGB") {
    if (length != 1) return Length(name, at, length, "1");
    if (data[0] > 3) return Value(name, at, "rendering intent " + std::to_string(data[0]));
    return "";
  }
  if (name == "iCCP") return CheckPngProfileChunk(data, length, at, (myColour & 2) != 0, myInflated);
  // These need the palette first when there is one.
  if ((name == "tRNS" || name == "bKGD") && palette && !myPalette) return At(name, at) + " comes before its PLTE chunk";
  if (name == "hIST" && !myPalette) return At(name, at) + " comes before any PLTE chunk";
  if (name == "tRNS") {
    if (myColour == GREY_ALPHA || myColour == RGB_ALPHA) return At(name, at) + " is in a picture with an alpha channel";
    if (palette) {
      if (length == 0 || length > myEntries) return Length(name, at, length, "1 to " + std::to_string(myEntries));
    } else if (length != (myColour == GREY ? 2UL : 6UL)) {
      return Length(name, at, length, myColour == GREY ? "2" : "6");
    }
    return "";
  }
  if (name == "bKGD") {
    const unsigned long wanted = palette ? 1 : (myColour & 2) != 0 ? 6 : 2;
    if (length != wanted) return Length(name, at, length, std::to_string(wanted));
    if (palette && data[0] >= myEntries) return Value(name, at, "colour " + std::to_string(data[0]) + " of " + std::to_string(myEntries));
    if (!palette && myDepth <= 8) {
      const bool fits = (myColour & 2) != 0 ? data[0] == 0 && data[2] == 0 && data[4] == 0
                                            : data[0] == 0 && data[1] < (1U << myDepth);
      if (!fits) return Value(name, at, "a colour past its " + std::to_string(myDepth) + " bits");
    }
    return "";
  }
  if (name == "hIST") return length == 2 * myEntries ? "" : Length(name, at, length, std::to_string(2 * myEntries));
  if (name == "pHYs" || name == "oFFs") return length == 9 ? "" : Length(name, at, length, "9");
  if (name == "tIME") {
    if (length != 7) return Length(name, at, length, "7");
    const unsigned month = data[2], day = data[3], hour = data[4], minute = data[5], second = data[6];
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
      return Value(name, at, "a time of no day");
    return "";
  }
  if (name == "sCAL") return length >= 4 ? "" : Length(name, at, length, "4 or more");
  if (name == "eXIf") {
    if (length < 2) return Length(name, at, length, "2 or more");
    if (data[0] != data[1] || (data[0] != 'M' && data[0] != 'I')) return Value(name, at, "no byte order");
    return "";
  }
  return "";  // pCAL: its content is judged by libpng alone
}

}  // namespace vorn
