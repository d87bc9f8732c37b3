#ifndef VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_BYTESTREAM_H
#define VORN_TASKS_TASK_SDLMIXER_SOUNDFORMATS_BYTESTREAM_H

#include <istream>
#include <streambuf>
#include <string>

namespace vorn {

// A read-only stream over bytes held elsewhere, without a copy: the header
// checks read a sound file that is already in memory through it. Seeking
// outside the bytes fails. The bytes must outlive the stream.
class CByteStream : public std::istream {
 public:
  explicit CByteStream(const std::string& bytes);

 private:
  class CBuffer : public std::streambuf {
   public:
    explicit CBuffer(const std::string& bytes);

   protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
  };

  CBuffer myBuffer;
};

}  // namespace vorn

#endif
