#include "vorn/gfx/sdl/pictureformats/jpegscans.h"

#include <algorithm>

namespace vorn {

namespace {

// What libjpeg-turbo 2.1.5 spends, in ticks of about 1 ns, measured as the
// CPU time (getrusage) of SDL_image's loads of gray files of 8000 x 8000
// (1,000,000 blocks, the most pixels a picture may have) and of 4000 x
// 4000 (250,000) with 1 and 101 (201) scans of a kind, the least of 5
// loads, on the engine's build machine (8 cores, all busy): the dearer of
// the two sizes' differences a scan and a block, rounded up. A block costs
// the same at both sizes within the noise (up to half as much again from
// one run to the next, as the other cores load memory); what grows with the
// picture is its fresh memory (the surface and the coefficients, some 3 ns
// a byte of page faults on that machine), which a real file of the pixels
// pays alike and is left out (the loads reused their memory). Each price
// is the dearer of the scan with and without data: a Huffman scan whose
// data runs out stops decoding, an arithmetic one decodes on from zeros.

// A scan's own setup: its header, the progression check, its Huffman
// tables derived. 20,000 empty scans of an 8 x 8 picture took 6 to 8 ms,
// 18 ms with the tables redefined before each.
const unsigned long long SCAN_TICKS = 1000;
// A datastream's setup: libjpeg's header, its buffers, the decoder's
// modules. 16,384 JPEG tiles of 16 x 16 in a TIFF cost libtiff 3.3 us
// each with its own share.
const unsigned long long DATASTREAM_TICKS = 5000;
// The output pass (inverse DCT, upsampling, colour conversion, the
// surface) over each block of the frame, with the file's setup and a DC
// scan: 108 to 170 ns a block gray, 97 to 108 with colour subsampled 2 x 2,
// 77 to 84 for three or four full parts. It is in the real file's price as
// in any other's, so it is the cheaper figure: priced dearer than libjpeg
// spends, it would widen the bound's room for other scans.
const unsigned long long OUTPUT_TICKS_PER_BLOCK = 100;
// Huffman progressive, ns a block at 8000 / 4000: DC first 15.6 / 19.1
// with a 1-bit code a block (17.7 / 17.5 over four parts interleaved, 6.3
// with no data); DC refinement 9.8 / 10.2; AC first 5.0 / 8.4 coded as
// end-of-band runs; AC refinement 17.3 / 14.0 over a band of 1, 30.5 /
// 28.5 over 32, 30.0 / 29.6 over 63 (29.5 / 29.1 CMYK): the band's
// coefficients are looked at in every block of a run, and by the middle
// of the band both cache lines of the block are read.
const unsigned long long HUFF_DC_FIRST_TICKS = 20;
const unsigned long long HUFF_DC_REFINE_TICKS = 11;
const unsigned long long HUFF_AC_FIRST_TICKS = 9;
const unsigned long long HUFF_AC_REFINE_TICKS = 18;       // + half a coefficient of the band,
const unsigned long long HUFF_AC_REFINE_MOST_TICKS = 31;  // up to this
// Arithmetic progressive, no data (the decoder reads zeros and goes on
// deciding): DC first 18.6 / 24.9, DC refinement 25.0 / 23.3, AC first
// 5.9 / 11.3, AC refinement 15.1 / 12.5 over a band of 1, 19.1 over 32
// (at 4000), 41.5 / 49.7 over 63.
const unsigned long long ARITH_DC_FIRST_TICKS = 25;
const unsigned long long ARITH_DC_REFINE_TICKS = 26;
const unsigned long long ARITH_AC_FIRST_TICKS = 12;
const unsigned long long ARITH_AC_REFINE_TICKS = 19;  // + half a coefficient of the band
// Sequential scans of a multi-scan file, a DC and an end-of-block code a
// block: Huffman 19.4 / 16.4 over one part, 21.2 / 21.5 over three
// interleaved; arithmetic with no data 61.5 / 35.2 (a scan of 10 bytes).
const unsigned long long HUFF_SEQUENTIAL_TICKS = 22;
const unsigned long long ARITH_SEQUENTIAL_TICKS = 62;
// A restart: with one every MCU an AC first scan with no data cost 21.5
// / 21.0 ns a block instead of 4.3 / 4.4.
const unsigned long long RESTART_TICKS = 18;

// A real progressive file costs libjpeg this many times less than the
// most a file of its pixels may (its own scans price at one time it), and
// every file may cost 20 ms more: small pictures, or ones of more scans
// than libjpeg's own script (other encoders write up to twice as many).
// The prices above are a busy machine's: on a quiet one a real file of
// gradients, as Pillow writes it, costs libjpeg 0.6 to 1 times its price.
// At 2 the dearest files that pass at 8000 x 8000 and 4000 x 4000 (the
// most AC refinements, arithmetic ones or restarts every MCU; gray, YCbCr,
// RGB and CMYK) cost 1.4 to 2.9 times such a file with the memory reused,
// 1.1 to 1.4 times with its page faults, as the game loads them.
const unsigned long long WORK_FACTOR = 2;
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
    perBlock = f.arithmetic ? ARITH_AC_REFINE_TICKS + band / 2
                            : std::min(HUFF_AC_REFINE_TICKS + band / 2, HUFF_AC_REFINE_MOST_TICKS);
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
  const unsigned long long pass = frame.Blocks() * HUFF_AC_REFINE_MOST_TICKS;
  if (pass == 0) return 0;
  return roundUp ? CeilDiv(work, pass) : work / pass;
}

}  // namespace vorn
