#include "vorn/gfx/sdl/pictureheader.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace vorn {

namespace {

// A small reading cursor over an open file; every read past the end fails.
class CHeaderReader {
 public:
  explicit CHeaderReader(std::FILE* file) : myFile(file) {}

  bool Bytes(unsigned char* out, std::size_t count) { return std::fread(out, 1, count, myFile) == count; }
  bool Byte(unsigned& out) {
    const int c = std::fgetc(myFile);
    out = static_cast<unsigned>(c);
    return c != EOF;
  }
  bool Skip(long count) { return std::fseek(myFile, count, SEEK_CUR) == 0; }
  bool Seek(long at) { return std::fseek(myFile, at, SEEK_SET) == 0; }

 private:
  std::FILE* myFile;
};

unsigned Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
unsigned Be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
unsigned long Be32(const unsigned char* p) {
  return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
         (static_cast<unsigned long>(p[2]) << 8) | p[3];
}
long Le32Signed(const unsigned char* p) {
  const unsigned long v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
  return v >= 0x80000000UL ? static_cast<long>(v - 0x100000000ULL) : static_cast<long>(v);
}

bool HasTgaName(const std::string& fileName) {
  if (fileName.size() < 4) return false;
  std::string ext = fileName.substr(fileName.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".tga";
}

// One data block: its count byte and that many bytes; false at the end of
// the file, as SDL_image's block reader fails there.
bool ReadGifBlock(CHeaderReader& in, unsigned& count) {
  unsigned char data[255];
  return in.Byte(count) && in.Bytes(data, count);
}

enum GifWalk { GIF_NO_FRAME, GIF_FRAME, GIF_ENDLESS };

// The largest LZW starting code size of a GIF frame (codes grow to 12 bits).
const unsigned GIF_MAX_CODE_SIZE = 11;

// Walks the blocks as SDL_image does up to the first frame, whose size it
// gives: bytes that open no block are skipped, a trailer before any frame
// ends the reading, and an extension's blocks are read up to an empty one
// (after the first block of a graphic control extension, whatever its
// size). SDL_image reads for ever when the file ends inside them.
GifWalk WalkGif(CHeaderReader& in, const unsigned char* head, unsigned& frameW, unsigned& frameH,
                unsigned& codeSize) {
  if (!in.Seek(13)) return GIF_NO_FRAME;
  if ((head[10] & 0x80) && !in.Skip(3L << ((head[10] & 7) + 1))) return GIF_NO_FRAME;
  for (;;) {
    unsigned kind, label, count;
    if (!in.Byte(kind) || kind == 0x3B) return GIF_NO_FRAME;
    if (kind == 0x2C) {
      unsigned char frame[9];
      if (!in.Bytes(frame, 8)) return GIF_NO_FRAME;
      frameW = Le16(frame + 4);
      frameH = Le16(frame + 6);
      codeSize = 0;
      if (in.Bytes(frame + 8, 1) && (!(frame[8] & 0x80) || in.Skip(3L << ((frame[8] & 7) + 1))) &&
          !in.Byte(codeSize))
        codeSize = 0;
      return GIF_FRAME;
    }
    if (kind != 0x21) continue;
    if (!in.Byte(label)) return GIF_NO_FRAME;
    if (label == 0xF9 && !ReadGifBlock(in, count)) return GIF_ENDLESS;
    do {
      if (!ReadGifBlock(in, count)) return GIF_ENDLESS;
    } while (count != 0);
  }
}

// The larger of the screen and the first frame, which the decoder allocates.
bool ReadGif(CHeaderReader& in, const unsigned char* head, long long& w, long long& h) {
  w = Le16(head + 6);
  h = Le16(head + 8);
  unsigned frameW = 0, frameH = 0, codeSize = 0;
  if (WalkGif(in, head, frameW, frameH, codeSize) == GIF_FRAME) {
    if (frameW > w) w = frameW;
    if (frameH > h) h = frameH;
  }
  return true;
}

bool ReadJpeg(CHeaderReader& in, long long& w, long long& h) {
  if (!in.Seek(2)) return false;
  for (int segments = 0; segments < 65536; ++segments) {
    unsigned marker;
    if (!in.Byte(marker)) return false;
    if (marker != 0xFF) return false;
    while (marker == 0xFF) {
      if (!in.Byte(marker)) return false;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
    unsigned char length[2];
    if (!in.Bytes(length, 2) || Be16(length) < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      unsigned char sof[5];
      if (!in.Bytes(sof, sizeof sof)) return false;
      h = Be16(sof + 1);
      w = Be16(sof + 3);
      return true;
    }
    if (!in.Skip(static_cast<long>(Be16(length)) - 2)) return false;
  }
  return false;
}

}  // namespace

bool ReadPictureSize(const std::string& fileName, long long& width, long long& height) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  CHeaderReader in(file);
  unsigned char head[26];
  std::memset(head, 0, sizeof head);
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  long long w = -1, h = -1;
  bool known = false;
  if (got >= 24 && std::memcmp(head, "\x89PNG\r\n\x1A\n", 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
    w = static_cast<long long>(Be32(head + 16));
    h = static_cast<long long>(Be32(head + 20));
    known = true;
  } else if (got >= 13 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0)) {
    known = ReadGif(in, head, w, h);
  } else if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
    const unsigned long infoSize = head[14] | (head[15] << 8) | (head[16] << 16) |
                                   (static_cast<unsigned long>(head[17]) << 24);
    if (infoSize == 12) {
      w = Le16(head + 18);
      h = Le16(head + 20);
    } else {
      w = Le32Signed(head + 18);
      h = Le32Signed(head + 22);
    }
    if (w < 0) w = -w;
    if (h < 0) h = -h;  // rows stored from the top
    known = true;
  } else if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    known = ReadJpeg(in, w, h);
  } else if (got >= 18 && HasTgaName(fileName)) {
    w = Le16(head + 12);
    h = Le16(head + 14);
    known = true;
  }
  std::fclose(file);
  if (known) {
    width = w;
    height = h;
  }
  return known;
}

std::string GifProblem(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return "";
  CHeaderReader in(file);
  unsigned char head[13];
  const bool gif = in.Bytes(head, sizeof head) &&
                   (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0);
  unsigned frameW = 0, frameH = 0, codeSize = 0;
  const GifWalk walk = gif ? WalkGif(in, head, frameW, frameH, codeSize) : GIF_NO_FRAME;
  std::string problem;
  if (walk == GIF_ENDLESS) problem = "the GIF file ends inside an extension block";
  if (walk == GIF_FRAME && (frameW == 0 || frameH == 0)) problem = "the GIF file's first frame has no pixels";
  if (walk == GIF_FRAME && codeSize > GIF_MAX_CODE_SIZE)
    problem = "the GIF file's first frame has an LZW code size of " + std::to_string(codeSize) + ", more than " +
              std::to_string(GIF_MAX_CODE_SIZE);
  std::fclose(file);
  return problem;
}

}  // namespace vorn
