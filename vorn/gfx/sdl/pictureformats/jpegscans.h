#ifndef VORN_GFX_SDL_PICTUREFORMATS_JPEGSCANS_H
#define VORN_GFX_SDL_PICTUREFORMATS_JPEGSCANS_H

// The work libjpeg-turbo (2.1.5) does on a JPEG datastream, priced from its
// markers without decoding it. A progressive or multi-scan file is read
// whole into a buffer of coefficients before any pixel comes out, and each
// scan goes over every block of the parts (components) it covers, whatever
// data it holds: an AC refinement scan over the whole band costs some 30 ns
// a block in about a hundred bytes. The walk prices each scan by its blocks
// and what its kind (DC or AC, first or refinement, Huffman or arithmetic,
// its band) makes libjpeg do for each, its restarts and its setup, then the
// output pass and the datastream's own setup. The entropy-coded data itself
// costs libjpeg by its bytes and is not priced here.
//
// Work is counted in ticks of about a nanosecond of the CPU time measured
// on the installed libjpeg (the constants in jpegscans.cpp give each
// measurement). The walk is linear in the bytes it is given and allocates
// nothing.

#include <string>

namespace vorn {

// A frame header (SOF) as libjpeg sets up its buffers by it.
struct CJpegFrame {
  static const int MAX_PARTS = 10;  // libjpeg's most components
  unsigned long width = 0, height = 0;
  int parts = 0;  // components
  int h[MAX_PARTS] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, v[MAX_PARTS] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int ids[MAX_PARTS] = {};
  bool progressive = false, arithmetic = false;

  // The blocks of every part in the MCU-padded buffer libjpeg keeps.
  unsigned long long Blocks() const;
};

struct CJpegWork {
  bool framed = false;  // a supported frame header was found before the first scan
  CJpegFrame frame;
  int scans = 0;                 // scans libjpeg decodes
  unsigned long long work = 0;   // ticks, with the datastream's setup and output
};

// Walks the datastream bytes[from, to) as libjpeg reads it: SOI, the
// segments up to the frame header, and the scans up to EOI, the end of the
// bytes (where libjpeg's sources insert an EOI), a second scan of a
// single-scan file or a scan libjpeg refuses. At most maxScans scans are
// priced (libtiff stops a strip past its own cap); 0 for no cap.
CJpegWork PriceJpegDatastream(const std::string& bytes, unsigned long long from, unsigned long long to,
                              int maxScans = 0);

// What libjpeg spends on a real progressive file of the frame: the script
// its encoder writes for progressive files (10 scans for three parts, 2 +
// 4 a part otherwise), the output pass and the datastream's setup.
unsigned long long RealProgressiveJpegWork(const CJpegFrame& frame);

// The most work a file whose real progressive counterpart costs realWork
// may cost: a small factor times it, plus an allowance for small pictures.
unsigned long long JpegWorkBound(unsigned long long realWork);

// The work as whole passes of a Huffman AC refinement of the full band
// over all the frame's blocks, rounded up or down; for the one log line.
unsigned long long JpegPasses(const CJpegFrame& frame, unsigned long long work, bool roundUp);

}  // namespace vorn

#endif
