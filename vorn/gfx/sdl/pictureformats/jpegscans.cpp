#include "vorn/gfx/sdl/pictureformats/jpegscans.h"

namespace vorn {

namespace {

// What libjpeg-turbo 2.1.5 spends, in ticks of about 1 ns, measured as the
// CPU time of SDL_image's load of 4000 x 4000 gray files (250,000 blocks)
// with 1 and 201 scans of a kind, on the engine's build machine (8 cores,
// all busy), the least of 3 loads: the difference over 200 scans and
// 250,000 blocks. Each price is the dearer of the scan with and without
// data: a scan with no data still goes over every block.

// A scan's own setup: its header, the progression check, its Huffman
// tables derived. 20,000 empty scans of an 8 x 8 picture took 12 ms, 18 ms
// with the tables redefined before each.
const unsigned long long SCAN_TICKS = 1000;
// A datastream's setup: libjpeg's header, its buffers, the decoder's
// modules. 16,384 JPEG tiles of 16 x 16 in a TIFF cost libtiff 3.3 us
// each with its own share.
const unsigned long long DATASTREAM_TICKS = 5000;
// The output pass (inverse DCT, upsampling, colour conversion, the
// surface) over each block of the frame: 1.0 ms for a 1000 x 1000 gray
// file of one scan (15,625 blocks, 64 ns a block), 1.5 ms progressive.
const unsigned long long OUTPUT_TICKS_PER_BLOCK = 100;
// Huffman progressive: DC first 35 ns a block with a 1-bit code a block
// (5 with no data); DC refinement 6.5; AC first 6.3 coded as end-of-band
// runs; AC refinement 15 over a band of 1, 21 over 32, 31 over 63 (the
// band's coefficients are looked at in every block of a run).
const unsigned long long HUFF_DC_FIRST_TICKS = 35;
const unsigned long long HUFF_DC_REFINE_TICKS = 7;
const unsigned long long HUFF_AC_FIRST_TICKS = 7;
const unsigned long long HUFF_AC_REFINE_TICKS = 15;  // + a quarter a coefficient of the band
// Arithmetic progressive, no data (the decoder reads zeros and goes on
// deciding): DC first 15, AC first 9.5, AC refinement 36 over 63.
const unsigned long long ARITH_DC_FIRST_TICKS = 20;
const unsigned long long ARITH_DC_REFINE_TICKS = 10;
const unsigned long long ARITH_AC_FIRST_TICKS = 10;
const unsigned long long ARITH_AC_REFINE_TICKS = 16;  // + a third a coefficient of the band
// Sequential: a DC and at least an AC symbol a block.
const unsigned long long HUFF_SEQUENTIAL_TICKS = HUFF_DC_FIRST_TICKS + HUFF_AC_FIRST_TICKS;
const unsigned long long ARITH_SEQUENTIAL_TICKS = ARITH_DC_FIRST_TICKS + ARITH_AC_FIRST_TICKS;
// A restart: with one every MCU an AC first scan cost 13.6 ns a block
// instead of 6.
const unsigned long long RESTART_TICKS = 8;

// A real progressive file costs libjpeg this many times less than the
// most a file of its pixels may (its own scans price at one time it), and
// every file may cost 20 ms more: small pictures, or ones of more scans
// than libjpeg's own script (other encoders write up to twice as many).
const unsigned long long WORK_FACTOR = 4;
const unsigned long long WORK_ALLOWANCE = 20000000;

const unsigned long long SATURATED = 1ULL << 62;

unsigned long long Add(unsigned long long a, unsigned long long b) {
  return a >= SATURATED || b >= SATURATED - a ? SATURATED : a + b;
}
unsigned long long Times(unsigned long long a, unsigned long long b) {
  return b != 0 && a > SATURATED / b ? SATURATED : a * b;
}
unsigned long long CeilDiv(unsigned long long a, unsigned long long b) { return (a + b - 1) / b; }

int MaxH(const CJpegFrame& f) {
  int m = 1;
  for (int i = 0; i < f.parts; ++i) m = f.h[i] > m ? f.h[i] : m;
  return m;
}
int MaxV(const CJpegFrame& f) {
  int m = 1;
  for (int i = 0; i < f.parts; ++i) m = f.v[i] > m ? f.v[i] : m;
  return m;
}

unsigned long long FrameMcus(const CJpegFrame& f) {
  return CeilDiv(f.width, 8ULL * MaxH(f)) * CeilDiv(f.height, 8ULL * MaxV(f));
}

// One scan over the parts listed (indexes into the frame).
struct CScan {
  int count = 0;
  int parts[4] = {0, 0, 0, 0};
  int ss = 0, se = 63, ah = 0, al = 0;
};

unsigned long long ScanTicks(const CJpegFrame& f, const CScan& s, unsigned long restartInterval) {
  unsigned long long mcus, blocks;
  if (s.count == 1) {
    // A scan of one part goes over that part's blocks one by one.
    const int p = s.parts[0];
    mcus = blocks = CeilDiv(CeilDiv(f.width * static_cast<unsigned long long>(f.h[p]), MaxH(f)), 8) *
                    CeilDiv(CeilDiv(f.height * static_cast<unsigned long long>(f.v[p]), MaxV(f)), 8);
  } else {
    mcus = FrameMcus(f);
    unsigned long long perMcu = 0;
    for (int i = 0; i < s.count; ++i) perMcu += static_cast<unsigned long long>(f.h[s.parts[i]]) * f.v[s.parts[i]];
    blocks = mcus * perMcu;
  }
  const unsigned long long band = static_cast<unsigned long long>(s.se - s.ss + 1);
  unsigned long long perBlock;
  if (!f.progressive)
    perBlock = f.arithmetic ? ARITH_SEQUENTIAL_TICKS : HUFF_SEQUENTIAL_TICKS;
  else if (s.ss == 0)
    perBlock = s.ah == 0 ? (f.arithmetic ? ARITH_DC_FIRST_TICKS : HUFF_DC_FIRST_TICKS)
                         : (f.arithmetic ? ARITH_DC_REFINE_TICKS : HUFF_DC_REFINE_TICKS);
  else if (s.ah == 0)
    perBlock = f.arithmetic ? ARITH_AC_FIRST_TICKS : HUFF_AC_FIRST_TICKS;
  else
    perBlock = f.arithmetic ? ARITH_AC_REFINE_TICKS + band / 3 : HUFF_AC_REFINE_TICKS + band / 4;
  unsigned long long ticks = Add(SCAN_TICKS, Times(blocks, perBlock));
  if (restartInterval != 0) ticks = Add(ticks, Times(mcus / restartInterval, RESTART_TICKS));
  return ticks;
}

// The scan's parameters as libjpeg's progressive decoder accepts them.
bool ProgressionOk(const CScan& s) {
  if (s.ss == 0 ? s.se != 0 : s.ss > s.se || s.se > 63 || s.count != 1) return false;
  if (s.ah != 0 && s.al != s.ah - 1) return false;
  return s.al <= 13;
}

// A cursor over bytes[from, to).
class CRange {
 public:
  CRange(const std::string& bytes, unsigned long long from, unsigned long long to)
      : myBytes(bytes), myPos(from), myEnd(to < bytes.size() ? to : bytes.size()) {}
  int Get() { return myPos < myEnd ? static_cast<unsigned char>(myBytes[myPos++]) : -1; }
  // -1 past the end.
  long Be16() {
    const int a = Get(), b = Get();
    return a < 0 || b < 0 ? -1 : a << 8 | b;
  }
  unsigned long long Left() const { return myPos < myEnd ? myEnd - myPos : 0; }
  void Skip(unsigned long long n) { myPos = n < Left() ? myPos + n : myEnd; }

 private:
  const std::string& myBytes;
  unsigned long long myPos, myEnd;
};

// The next marker as libjpeg finds one: bytes up to an 0xFF are skipped
// (scan data among them), then fill bytes; FF 00 is data. -1 at the end.
int NextMarker(CRange& in) {
  for (;;) {
    int c = in.Get();
    while (c >= 0 && c != 0xFF) c = in.Get();
    while (c == 0xFF) c = in.Get();
    if (c != 0) return c;
  }
}

bool ReadFrame(CRange& in, int marker, CJpegFrame& f) {
  const long length = in.Be16();
  if (length < 8) return false;
  const int precision = in.Get();
  const long h = in.Be16(), w = in.Be16();
  const int parts = in.Get();
  // libjpeg-turbo takes 8-bit samples of 1 to 10 parts.
  if (precision != 8 || h <= 0 || w <= 0 || parts < 1 || parts > CJpegFrame::MAX_PARTS || length != 8 + 3 * parts)
    return false;
  f.width = static_cast<unsigned long>(w);
  f.height = static_cast<unsigned long>(h);
  f.parts = parts;
  f.progressive = marker == 0xC2 || marker == 0xCA;
  f.arithmetic = marker == 0xC9 || marker == 0xCA;
  for (int i = 0; i < parts; ++i) {
    const int id = in.Get(), hv = in.Get();
    in.Get();
    const int across = hv >> 4, down = hv & 15;
    if (id < 0 || across < 1 || across > 4 || down < 1 || down > 4) return false;
    f.ids[i] = id;
    f.h[i] = across;
    f.v[i] = down;
  }
  return true;
}

// False for a scan header libjpeg refuses.
bool ReadScan(CRange& in, const CJpegFrame& f, CScan& s) {
  const long length = in.Be16();
  const int count = in.Get();
  if (count < 1 || count > 4 || length != 6 + 2 * count) return false;
  s.count = count;
  for (int i = 0; i < count; ++i) {
    const int id = in.Get();
    in.Get();
    int found = -1;
    for (int p = 0; p < f.parts; ++p)
      if (f.ids[p] == id) found = p;
    if (found < 0) return false;
    s.parts[i] = found;
  }
  s.ss = in.Get();
  s.se = in.Get();
  const int a = in.Get();
  if (a < 0) return false;
  s.ah = a >> 4;
  s.al = a & 15;
  return !f.progressive || ProgressionOk(s);
}

}  // namespace

unsigned long long CJpegFrame::Blocks() const {
  unsigned long long perMcu = 0;
  for (int i = 0; i < parts; ++i) perMcu += static_cast<unsigned long long>(h[i]) * v[i];
  return FrameMcus(*this) * perMcu;
}

CJpegWork PriceJpegDatastream(const std::string& bytes, unsigned long long from, unsigned long long to,
                              int maxScans) {
  CJpegWork result;
  result.work = DATASTREAM_TICKS;
  CRange in(bytes, from, to);
  if (in.Get() != 0xFF || in.Get() != 0xD8) return result;
  unsigned long restartInterval = 0;
  bool multiScan = false;
  for (;;) {
    const int marker = NextMarker(in);
    if (marker < 0 || marker == 0xD9 || marker == 0xD8) return result;
    if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // parameterless
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC9 || marker == 0xCA) {
      if (result.framed || !ReadFrame(in, marker, result.frame)) return result;
      result.framed = true;
      continue;
    }
    if (marker == 0xDA) {
      CScan scan;
      if (!result.framed || !ReadScan(in, result.frame, scan)) return result;
      if (result.scans == 0) {
        multiScan = result.frame.progressive || scan.count < result.frame.parts;
        result.work = Add(result.work, Times(result.frame.Blocks(), OUTPUT_TICKS_PER_BLOCK));
      } else if (!multiScan) {
        return result;  // libjpeg expects no second scan
      }
      if (maxScans > 0 && result.scans >= maxScans) return result;
      ++result.scans;
      result.work = Add(result.work, ScanTicks(result.frame, scan, restartInterval));
      continue;
    }
    const bool skipped = marker == 0xC4 || marker == 0xCC || marker == 0xDB || marker == 0xDD || marker == 0xFE ||
                         (marker >= 0xE0 && marker <= 0xEF);
    if (!skipped) return result;  // another frame kind or a marker libjpeg does not know
    const long length = in.Be16();
    if (length < 2) return result;
    if (marker == 0xDD) {
      const long interval = in.Be16();
      if (length != 4 || interval < 0) return result;
      restartInterval = static_cast<unsigned long>(interval);
      continue;
    }
    in.Skip(static_cast<unsigned long long>(length) - 2);
  }
}

unsigned long long RealProgressiveJpegWork(const CJpegFrame& frame) {
  CJpegFrame f = frame;
  f.progressive = true;
  f.arithmetic = false;
  unsigned long long work = Add(DATASTREAM_TICKS, Times(f.Blocks(), OUTPUT_TICKS_PER_BLOCK));
  auto scan = [&](int part, int ss, int se, int ah, int al) {
    CScan s;
    s.count = 1;
    s.parts[0] = part;
    s.ss = ss;
    s.se = se;
    s.ah = ah;
    s.al = al;
    work = Add(work, ScanTicks(f, s, 0));
  };
  auto dcScans = [&](int ah, int al) {
    if (f.parts > 4) {
      for (int p = 0; p < f.parts; ++p) scan(p, 0, 0, ah, al);
      return;
    }
    CScan s;
    s.count = f.parts;
    for (int p = 0; p < f.parts; ++p) s.parts[p] = p;
    s.ss = s.se = 0;
    s.ah = ah;
    s.al = al;
    work = Add(work, ScanTicks(f, s, 0));
  };
  if (f.parts == 3) {
    dcScans(0, 1);
    scan(0, 1, 5, 0, 2);
    scan(2, 1, 63, 0, 1);
    scan(1, 1, 63, 0, 1);
    scan(0, 6, 63, 0, 2);
    scan(0, 1, 63, 2, 1);
    dcScans(1, 0);
    scan(2, 1, 63, 1, 0);
    scan(1, 1, 63, 1, 0);
    scan(0, 1, 63, 1, 0);
  } else {
    dcScans(0, 1);
    for (int p = 0; p < f.parts; ++p) scan(p, 1, 5, 0, 2);
    for (int p = 0; p < f.parts; ++p) scan(p, 6, 63, 0, 2);
    for (int p = 0; p < f.parts; ++p) scan(p, 1, 63, 2, 1);
    dcScans(1, 0);
    for (int p = 0; p < f.parts; ++p) scan(p, 1, 63, 1, 0);
  }
  return work;
}

unsigned long long JpegWorkBound(unsigned long long realWork) {
  return Add(Times(realWork, WORK_FACTOR), WORK_ALLOWANCE);
}

unsigned long long JpegPasses(const CJpegFrame& frame, unsigned long long work, bool roundUp) {
  const unsigned long long pass = frame.Blocks() * (HUFF_AC_REFINE_TICKS + 63 / 4);
  if (pass == 0) return 0;
  return roundUp ? CeilDiv(work, pass) : work / pass;
}

}  // namespace vorn
