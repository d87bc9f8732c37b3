#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"

#include <FLAC/stream_decoder.h>

#include <cstdint>
#include <cstring>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

// SDL_mixer's effect loader hands on 16-bit stereo at STREAMINFO's rate.
const uint16_t EFFECT_FORMAT = SOUND_S16LSB;

// The bytes as SDL_mixer's callbacks read them from its stream over
// memory, and what the decoder writes.
struct CFlacWalk {
  const std::string* bytes = nullptr;
  size_t at = 0;
  bool haveInfo = false;
  FLAC__StreamMetadata_StreamInfo info{};
  // The frames written by the current call, and the last of them.
  unsigned writes = 0;
  FLAC__FrameHeader frame{};
  // The samples of every frame written so far.
  uint64_t written = 0;
  // The first frame written whose channels, bits or rate are not
  // STREAMINFO's.
  bool otherLayout = false;
  FLAC__FrameHeader other{};
};

FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data) {
  CFlacWalk* walk = static_cast<CFlacWalk*>(data);
  const size_t left = walk->bytes->size() - walk->at;
  if (*bytes > left) *bytes = left;
  if (*bytes == 0) return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
  std::memcpy(buffer, walk->bytes->data() + walk->at, *bytes);
  walk->at += *bytes;
  return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

// SDL's stream over memory stops a seek at its end.
FLAC__StreamDecoderSeekStatus Seek(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* data) {
  CFlacWalk* walk = static_cast<CFlacWalk*>(data);
  walk->at = offset < walk->bytes->size() ? static_cast<size_t>(offset) : walk->bytes->size();
  return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
}

FLAC__StreamDecoderTellStatus Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* data) {
  *offset = static_cast<CFlacWalk*>(data)->at;
  return FLAC__STREAM_DECODER_TELL_STATUS_OK;
}

FLAC__StreamDecoderLengthStatus Length(const FLAC__StreamDecoder*, FLAC__uint64* length, void* data) {
  *length = static_cast<CFlacWalk*>(data)->bytes->size();
  return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
}

FLAC__bool AtEnd(const FLAC__StreamDecoder*, void* data) {
  const CFlacWalk* walk = static_cast<CFlacWalk*>(data);
  return walk->at == walk->bytes->size();
}

FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame, const FLAC__int32* const[],
                                     void* data) {
  CFlacWalk* walk = static_cast<CFlacWalk*>(data);
  const FLAC__FrameHeader& header = frame->header;
  ++walk->writes;
  walk->frame = header;
  walk->written += header.blocksize;
  if (!walk->otherLayout && (header.channels != walk->info.channels ||
                             header.bits_per_sample != walk->info.bits_per_sample ||
                             header.sample_rate != walk->info.sample_rate)) {
    walk->otherLayout = true;
    walk->other = header;
  }
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// Both loaders keep the last STREAMINFO libFLAC gives them.
void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data) {
  if (metadata->type != FLAC__METADATA_TYPE_STREAMINFO) return;
  CFlacWalk* walk = static_cast<CFlacWalk*>(data);
  walk->info = metadata->data.stream_info;
  walk->haveInfo = true;
}

// libFLAC steps over what it cannot decode; the frames it then writes are
// what counts.
void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

std::string Layout(uint64_t channels, uint64_t bits, uint64_t rate) {
  return NumberText(channels) + " channels of " + NumberText(bits) + " bits at " + NumberText(rate) + " Hz";
}


// What one call of the decoder wrote, after `frames` calls that wrote
// frames, the last of which ended at sample `end`.
std::string CheckCall(const CFlacWalk& walk, bool effect, uint64_t frames, uint64_t end) {
  const uint64_t at = walk.frame.number.sample_number;
  if (walk.otherLayout) {
    return "the frame at sample " + NumberText(walk.other.number.sample_number) + " holds " +
           Layout(walk.other.channels, walk.other.bits_per_sample, walk.other.sample_rate) + ", STREAMINFO " +
           Layout(walk.info.channels, walk.info.bits_per_sample, walk.info.sample_rate);
  }
  if (!effect) {
    if (walk.writes > 1) {
      return "a frame at sample " + NumberText(at) + " after one that ends at sample " + NumberText(end) +
             ": libFLAC fills the gap with silence in the same call, which SDL_mixer's music player writes past its "
             "buffer";
    }
    return "";
  }
  if (frames == 0 && at != 0) {
    return "the first frame starts at sample " + NumberText(at) +
           ", not 0: SDL_mixer's effect loader has no buffer to write it to";
  }
  if (frames > 0 && at == 0) {
    return "a second frame at sample 0: SDL_mixer's effect loader starts its buffer anew and keeps the old one";
  }
  if (walk.written > walk.info.total_samples) {
    return "the frames hold more than the " + NumberText(walk.info.total_samples) +
           " samples STREAMINFO gives: SDL_mixer's effect loader writes past its buffer";
  }
  return "";
}

std::string Walk(FLAC__StreamDecoder* decoder, CFlacWalk& walk, bool effect) {
  if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder) || !walk.haveInfo) return "";
  // The effect's size, before any frame is decoded (a total of 0 the
  // header check has refused).
  if (effect) {
    const std::string refused =
        CheckDecodedSize(walk.info.total_samples, EFFECT_FORMAT, walk.info.channels, walk.info.sample_rate);
    if (!refused.empty()) return refused;
  }
  uint64_t frames = 0;
  uint64_t end = 0;
  bool more = true;
  for (size_t call = 0; more; ++call) {
    if (call > walk.bytes->size()) return "libFLAC does not come to the end of the frames";
    walk.writes = 0;
    more = FLAC__stream_decoder_process_single(decoder) != 0 &&
           FLAC__stream_decoder_get_state(decoder) < FLAC__STREAM_DECODER_END_OF_STREAM;
    if (walk.writes == 0) continue;
    const std::string refused = CheckCall(walk, effect, frames, end);
    if (!refused.empty()) return refused;
    ++frames;
    end = walk.frame.number.sample_number + walk.frame.blocksize;
  }
  if (effect && walk.written < walk.info.total_samples) {
    return "the frames hold " + NumberText(walk.written) + " samples, STREAMINFO gives " +
           NumberText(walk.info.total_samples) +
           ": SDL_mixer's effect loader would play the rest from memory it never wrote";
  }
  return "";
}

}  // namespace

std::string CheckFlacFrames(const std::string& bytes, bool effect) {
  FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
  if (decoder == nullptr) return "no memory for libFLAC's decoder";
  CFlacWalk walk;
  walk.bytes = &bytes;
  std::string refused;
  if (FLAC__stream_decoder_init_stream(decoder, Read, Seek, Tell, Length, AtEnd, Write, Metadata, Error, &walk) ==
      FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    refused = Walk(decoder, walk, effect);
  }
  FLAC__stream_decoder_delete(decoder);
  return refused;
}

}  // namespace vorn
