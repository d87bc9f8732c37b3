#include "vorn/gfx/sdl/pictureformats/pnginflate.h"

#include <zlib.h>

namespace vorn {

namespace {

// Ends the stream however its inflation ends.
class CInflateStream {
 public:
  CInflateStream() { myOk = inflateInit2(&myStream, 0) == Z_OK; }
  ~CInflateStream() {
    if (myOk) inflateEnd(&myStream);
  }
  CInflateStream(const CInflateStream&) = delete;
  CInflateStream& operator=(const CInflateStream&) = delete;

  bool Ok() const { return myOk; }
  z_stream& Stream() { return myStream; }

 private:
  z_stream myStream{};
  bool myOk = false;
};

}  // namespace

CPngInflation InflatePngStream(const unsigned char* data, std::size_t size, unsigned long long limit,
                               const PngInflateSink& sink) {
  CPngInflation out;
  CInflateStream inflater;
  if (!inflater.Ok()) return out;
  z_stream& s = inflater.Stream();
  unsigned char buffer[4096];
  std::size_t left = size;
  s.next_in = const_cast<unsigned char*>(data);
  for (;;) {
    if (s.avail_in == 0) {
      const std::size_t piece = left < 65536 ? left : 65536;
      s.avail_in = static_cast<uInt>(piece);
      left -= piece;
    }
    // One byte past the limit tells a stream that goes on from one that ends there.
    const unsigned long long room = limit + 1 - out.inflated;
    s.next_out = buffer;
    s.avail_out = static_cast<uInt>(room < sizeof buffer ? room : sizeof buffer);
    const uInt asked = s.avail_out;
    const int ret = inflate(&s, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    const std::size_t made = asked - s.avail_out;
    const unsigned long long before = out.inflated;
    out.consumed = size - left - s.avail_in;
    if (before + made > limit) {
      out.inflated = limit;
      if (sink && limit > before && !sink(buffer, static_cast<std::size_t>(limit - before))) {
        out.result = CPngInflation::STOPPED;
        return out;
      }
      out.result = CPngInflation::LONGER;
      return out;
    }
    out.inflated += made;
    if (made > 0 && sink && !sink(buffer, made)) {
      out.result = CPngInflation::STOPPED;
      return out;
    }
    if (ret == Z_STREAM_END) {
      out.result = CPngInflation::ENDED;
      return out;
    }
    // Z_BUF_ERROR with room left for output: all the input is read and
    // the stream has not ended.
    if (ret != Z_OK && !(ret == Z_BUF_ERROR && s.avail_out == 0)) return out;
  }
}

}  // namespace vorn
