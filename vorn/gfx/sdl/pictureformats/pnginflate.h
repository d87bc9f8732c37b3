#ifndef VORN_GFX_SDL_PICTUREFORMATS_PNGINFLATE_H
#define VORN_GFX_SDL_PICTUREFORMATS_PNGINFLATE_H

#include <cstddef>
#include <functional>

namespace vorn {

// What became of a zlib stream inflated by InflatePngStream.
struct CPngInflation {
  enum Result {
    ENDED,    // the stream ended whole, its checksum right
    LONGER,   // it goes on past the limit of bytes
    STOPPED,  // the sink asked for no more
    FAILED    // it is broken, or cut short before its end
  };
  Result result = FAILED;
  unsigned long long inflated = 0;  // bytes handed to the sink
  unsigned long long consumed = 0;  // bytes of the input read, up to the stream's end when it ENDED
};

// Each piece of a stream's bytes as they come; false stops the inflation.
using PngInflateSink = std::function<bool(const unsigned char* bytes, std::size_t count)>;

// Inflates the zlib stream at data as libpng does (with the window its
// header asks for), handing at most `limit` bytes to the sink (which may be
// empty): a stream that holds more is LONGER, once one byte past the limit
// has been inflated. Streams through one fixed buffer of a few kilobytes, so
// whatever the stream holds costs zlib's window and that buffer, and time
// for at most limit + 1 bytes.
CPngInflation InflatePngStream(const unsigned char* data, std::size_t size, unsigned long long limit,
                               const PngInflateSink& sink = PngInflateSink());

}  // namespace vorn

#endif
