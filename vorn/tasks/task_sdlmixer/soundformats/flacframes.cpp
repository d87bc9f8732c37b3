#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"

#include <FLAC/stream_decoder.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacconstantframe.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacseek.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundchunks.h"

namespace vorn {

namespace {

// SDL_mixer's effect loader hands on 16-bit stereo at STREAMINFO's rate.
const uint16_t EFFECT_FORMAT = SOUND_S16LSB;

// libFLAC's bit reader holds 8 KiB of the file. After a frame that fails
// it goes back to just past that frame's sync code, within those bytes
// when it has read nothing since, so without reading them again; when
// that frame's end is not known, it is taken to have gone over them all.
const uint64_t LIBFLAC_BUFFER_BYTES = 8192;

// libFLAC gives up a seek (SDL_mixer's player then flushes and plays on
// from where the seek's reads stopped) at its first read after meeting more
// frame headers it cannot parse than this; the check refuses music whose
// seek meets more, whether or not a read falls between.
const unsigned LIBFLAC_SEEK_UNPARSEABLE = 20;

// The bytes as SDL_mixer's callbacks read them from its stream over
// memory, and what the decoder writes.
struct CFlacWalk {
  const std::string* bytes = nullptr;
  size_t at = 0;
  bool haveInfo = false;
  FLAC__StreamMetadata_StreamInfo info{};
  CFlacStreamFacts facts;
  // The last SEEKTABLE, which libFLAC seeks by.
  std::vector<CSeekPoint> points;
  // The frames written by the current call, and the last of them.
  unsigned writes = 0;
  FLAC__FrameHeader frame{};
  // Frames written since the decoder was last flushed.
  bool writtenSinceFlush = false;
  // Samples of every channel that libFLAC's full decode wrote, and the
  // most it may write.
  uint64_t decoded = 0;
  uint64_t decodedLimit = 0;
  // The samples of the frame the current call meets first, counted into
  // `decoded` when it fails past its header (libFLAC has then decoded up
  // to all of them, and writes none), and where its header ends.
  uint64_t pending = 0;
  uint64_t pendingFrom = 0;
  // Faults libFLAC reported.
  uint64_t errors = 0;
  // The samples of every frame written so far.
  uint64_t written = 0;
  // The first frame written whose channels, bits or rate are not
  // STREAMINFO's.
  bool otherLayout = false;
  FLAC__FrameHeader other{};
  // libFLAC's work so far, in bytes read or gone over again, and the most
  // it may do; past it every read fails, which stops the decoder. A frame
  // that fails is taken to have begun no earlier than the last frame's end
  // or the last search for a sync code.
  uint64_t work = 0;
  uint64_t workLimit = 0;
  uint64_t mark = 0;
  // Bytes below this, read again after the check flushed the decoder, are
  // not libFLAC's work.
  size_t rereadTo = 0;
  // Frame headers libFLAC could not parse since the last seek.
  unsigned unparseable = 0;
};

// Every check on a thread shares one decoder, reset between files, whose
// callbacks reach the current walk through it. libFLAC so keeps the sample
// buffers of the longest frames met (up to about 4.5 MiB, for 65535
// samples of 8 channels of 32 bits), which it would otherwise take and
// touch afresh for each file: most of the cost of a short file of long
// false frames.
struct CSharedDecoder {
  FLAC__StreamDecoder* decoder = nullptr;
  CFlacWalk* walk = nullptr;
  ~CSharedDecoder() {
    if (decoder != nullptr) FLAC__stream_decoder_delete(decoder);
  }
};

CFlacWalk* WalkOf(void* data) { return static_cast<CSharedDecoder*>(data)->walk; }

FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data) {
  CFlacWalk* walk = WalkOf(data);
  if (walk->work > walk->workLimit) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  const size_t left = walk->bytes->size() - walk->at;
  if (*bytes > left) *bytes = left;
  if (*bytes == 0) return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
  std::memcpy(buffer, walk->bytes->data() + walk->at, *bytes);
  const size_t fresh = walk->at > walk->rereadTo ? walk->at : walk->rereadTo;
  walk->at += *bytes;
  walk->work += walk->at > fresh ? walk->at - fresh : 0;
  return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderSeekStatus Seek(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* data) {
  CFlacWalk* walk = WalkOf(data);
  walk->at = SdlSeekTarget(offset, walk->bytes->size());
  walk->rereadTo = 0;
  return FLAC__STREAM_DECODER_SEEK_STATUS_OK;
}

FLAC__StreamDecoderTellStatus Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* data) {
  *offset = WalkOf(data)->at;
  return FLAC__STREAM_DECODER_TELL_STATUS_OK;
}

FLAC__StreamDecoderLengthStatus Length(const FLAC__StreamDecoder*, FLAC__uint64* length, void* data) {
  *length = WalkOf(data)->bytes->size();
  return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
}

FLAC__bool AtEnd(const FLAC__StreamDecoder*, void* data) {
  const CFlacWalk* walk = WalkOf(data);
  return walk->at == walk->bytes->size();
}

// Where the decoder has read to, or `otherwise`.
uint64_t Position(const FLAC__StreamDecoder* decoder, uint64_t otherwise) {
  FLAC__uint64 at = 0;
  return FLAC__stream_decoder_get_decode_position(decoder, &at) ? at : otherwise;
}

// A frame handed on, whether libFLAC wrote it or the check read it.
void Written(CFlacWalk& walk, const FLAC__FrameHeader& header) {
  ++walk.writes;
  walk.frame = header;
  walk.written += header.blocksize;
  if (!walk.otherLayout && (header.channels != walk.info.channels || header.bits_per_sample != walk.info.bits_per_sample ||
                            header.sample_rate != walk.info.sample_rate)) {
    walk.otherLayout = true;
    walk.other = header;
  }
}

FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder* decoder, const FLAC__Frame* frame,
                                     const FLAC__int32* const[], void* data) {
  CFlacWalk* walk = WalkOf(data);
  walk->mark = Position(decoder, walk->mark);
  walk->decoded += static_cast<uint64_t>(frame->header.blocksize) * frame->header.channels;
  walk->writtenSinceFlush = true;
  Written(*walk, frame->header);
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

// Both loaders keep the last STREAMINFO libFLAC gives them; libFLAC seeks
// by the last SEEKTABLE.
void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data) {
  CFlacWalk* walk = WalkOf(data);
  if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO) {
    walk->info = metadata->data.stream_info;
    walk->haveInfo = true;
    walk->facts = {walk->info.sample_rate, walk->info.bits_per_sample, walk->info.min_blocksize,
                   walk->info.max_blocksize};
  } else if (metadata->type == FLAC__METADATA_TYPE_SEEKTABLE) {
    const FLAC__StreamMetadata_SeekTable& table = metadata->data.seek_table;
    walk->points.clear();
    for (unsigned i = 0; i < table.num_points; ++i) {
      walk->points.push_back({table.points[i].sample_number, table.points[i].stream_offset,
                              table.points[i].frame_samples});
    }
  }
}

// libFLAC steps over what it cannot decode; the frames it then writes are
// what counts. A frame that fails after its header has it go back to
// that header and over the frame's bytes again.
void Error(const FLAC__StreamDecoder* decoder, FLAC__StreamDecoderErrorStatus status, void* data) {
  CFlacWalk* walk = WalkOf(data);
  ++walk->errors;
  if (walk->pending != 0 && walk->writes == 0 && Position(decoder, 0) >= walk->pendingFrom) {
    walk->decoded += walk->pending;
    walk->pending = 0;
  }
  if (status == FLAC__STREAM_DECODER_ERROR_STATUS_FRAME_CRC_MISMATCH ||
      status == FLAC__STREAM_DECODER_ERROR_STATUS_UNPARSEABLE_STREAM) {
    const uint64_t end = Position(decoder, walk->mark + LIBFLAC_BUFFER_BYTES);
    walk->work += end > walk->mark ? end - walk->mark : 0;
  } else {
    walk->mark = Position(decoder, walk->mark);
  }
  if (status == FLAC__STREAM_DECODER_ERROR_STATUS_UNPARSEABLE_STREAM) ++walk->unparseable;
}

std::string Layout(uint64_t channels, uint64_t bits, uint64_t rate) {
  return NumberText(channels) + " channels of " + NumberText(bits) + " bits at " + NumberText(rate) + " Hz";
}

std::string TooMuchWork(const CFlacWalk& walk) {
  return "libFLAC reads more than " + NumberText(walk.workLimit) + " bytes of a file of " +
         NumberText(walk.bytes->size()) +
         " looking for its frames (false frame starts): SDL_mixer would spend as long on it";
}

std::string TooDear(const CFlacWalk& walk) {
  return "libFLAC decodes more than " + NumberText(walk.decodedLimit) + " samples of music in a file of " +
         NumberText(walk.bytes->size()) +
         " bytes (frames of many samples in few bytes, other than silence, which no encoder writes): the check would "
         "decode them all when it loads the file";
}

// What one call of the decoder wrote, after `frames` calls that wrote
// frames, the last of which ended at sample `end`; `gap` when the check
// found that libFLAC would have filled a gap before the call's frame.
std::string CheckCall(const CFlacWalk& walk, bool effect, uint64_t frames, uint64_t end, bool gap) {
  const uint64_t at = walk.frame.number.sample_number;
  if (!effect && frames == 0) {
    // What libFLAC's seek to sample 0 stops at.
    if (walk.unparseable > LIBFLAC_SEEK_UNPARSEABLE || at != 0) {
      return SeekFailed(at, walk.unparseable, LIBFLAC_SEEK_UNPARSEABLE);
    }
  }
  if (walk.otherLayout) {
    return "the frame at sample " + NumberText(walk.other.number.sample_number) + " holds " +
           Layout(walk.other.channels, walk.other.bits_per_sample, walk.other.sample_rate) + ", STREAMINFO " +
           Layout(walk.info.channels, walk.info.bits_per_sample, walk.info.sample_rate);
  }
  if (!effect) {
    if (walk.writes > 1 || gap) {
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

// How the frames are walked: an effect's every sample decoded, as its
// loader decodes them; music's frames of CONSTANT subframes read by the
// check (flacconstantframe.h) and the rest decoded; or music decoded
// whole, the reference the shortcut keeps to.
enum class CWalkKind { EFFECT, MUSIC, MUSIC_EVERY_SAMPLE };

// Where libFLAC stands; and, when it has written a frame since it was last
// flushed, flushes it there, so that it fills no gap after frames the check
// read without it (the check finds those gaps itself).
void Flush(FLAC__StreamDecoder* decoder, CFlacWalk& walk) {
  if (!walk.writtenSinceFlush) return;
  const size_t at = Position(decoder, walk.at);
  const size_t read = walk.at;
  if (!FLAC__stream_decoder_flush(decoder)) return;
  walk.at = at;
  walk.rereadTo = read;
  walk.writtenSinceFlush = false;
}

// One call that libFLAC's skip over a frame makes, of the CONSTANT frame
// the check read at `from`; why libFLAC read it otherwise, or "".
std::string SkipConstantFrame(FLAC__StreamDecoder* decoder, CFlacWalk& walk, const CConstantFrame& constant,
                              size_t from, bool& more) {
  const uint64_t errors = walk.errors;
  more = FLAC__stream_decoder_skip_single_frame(decoder) != 0 &&
         FLAC__stream_decoder_get_state(decoder) < FLAC__STREAM_DECODER_END_OF_STREAM;
  if (walk.work > walk.workLimit) return TooMuchWork(walk);
  // One search past what lies before the frame's sync, then the frame.
  const uint64_t searches = constant.start > from ? 1 : 0;
  if (walk.errors - errors != searches || Position(decoder, 0) != constant.end ||
      FLAC__stream_decoder_get_blocksize(decoder) != constant.blockSize) {
    return "libFLAC reads the frame at byte " + NumberText(constant.start) + " otherwise than the check";
  }
  walk.mark = constant.end;
  FLAC__FrameHeader header{};
  header.blocksize = constant.blockSize;
  header.sample_rate = constant.rate;
  header.channels = constant.channels;
  header.bits_per_sample = constant.bits;
  header.number_type = FLAC__FRAME_NUMBER_TYPE_SAMPLE_NUMBER;
  header.number.sample_number = constant.sample;
  Written(walk, header);
  return "";
}

// The frames from where the decoder stands to the end, one call at a time.
std::string Frames(FLAC__StreamDecoder* decoder, CFlacWalk& walk, CWalkKind kind) {
  const bool effect = kind == CWalkKind::EFFECT;
  walk.work = 0;
  walk.written = 0;
  walk.decoded = 0;
  walk.otherLayout = false;
  walk.unparseable = 0;
  walk.mark = Position(decoder, walk.at);
  uint64_t frames = 0;
  uint64_t end = 0;
  uint32_t lastBlockSize = 0;
  // Whether libFLAC wrote the last frame handed on, unflushed since, and
  // so fills a gap after it itself.
  bool libFlacHasLast = false;
  bool more = true;
  for (size_t call = 0; more; ++call) {
    if (call > walk.bytes->size()) return "libFLAC does not come to the end of the frames";
    walk.writes = 0;
    const size_t from = Position(decoder, walk.at);
    CConstantFrame constant;
    const bool skip = kind == CWalkKind::MUSIC && ReadConstantFrame(*walk.bytes, from, walk.facts, &constant);
    if (skip) {
      const std::string lost = SkipConstantFrame(decoder, walk, constant, from, more);
      if (!lost.empty()) return lost;
    } else {
      if (!libFlacHasLast) Flush(decoder, walk);
      CConstantFrame header;
      walk.pending = kind == CWalkKind::MUSIC && ReadFlacFrameHeader(*walk.bytes, from, walk.facts, &header)
                         ? static_cast<uint64_t>(header.blockSize) * header.channels
                         : 0;
      walk.pendingFrom = header.headerEnd;
      more = FLAC__stream_decoder_process_single(decoder) != 0 &&
             FLAC__stream_decoder_get_state(decoder) < FLAC__STREAM_DECODER_END_OF_STREAM;
      walk.pending = 0;
      if (walk.work > walk.workLimit) return TooMuchWork(walk);
      if (!effect && walk.decoded > walk.decodedLimit) return TooDear(walk);
    }
    if (walk.writes == 0) continue;
    // libFLAC fills a gap after a frame of 16 samples or more, before a
    // frame it decodes; here, where it did not see the last frame or does
    // not decode this one (and so writes this frame alone), the check finds
    // it.
    const bool gap = (skip || !libFlacHasLast) && frames > 0 && lastBlockSize >= 16 &&
                     end < walk.frame.number.sample_number;
    const std::string refused = CheckCall(walk, effect, frames, end, gap);
    if (!refused.empty()) return refused;
    ++frames;
    end = walk.frame.number.sample_number + walk.frame.blocksize;
    lastBlockSize = walk.frame.blocksize;
    libFlacHasLast = !skip;
  }
  if (!effect && frames == 0 && walk.unparseable > LIBFLAC_SEEK_UNPARSEABLE) {
    return SeekFailed(0, walk.unparseable, LIBFLAC_SEEK_UNPARSEABLE);
  }
  if (effect && walk.written < walk.info.total_samples) {
    return "the frames hold " + NumberText(walk.written) + " samples, STREAMINFO gives " +
           NumberText(walk.info.total_samples) +
           ": SDL_mixer's effect loader would play the rest from memory it never wrote";
  }
  return "";
}

std::string Walk(FLAC__StreamDecoder* decoder, CFlacWalk& walk, CWalkKind kind) {
  walk.workLimit = FLAC_MAX_READ_FACTOR * walk.bytes->size() + FLAC_READ_ALLOWANCE;
  walk.decodedLimit = kind == CWalkKind::MUSIC
                          ? FLAC_MUSIC_SAMPLES_PER_BYTE * walk.bytes->size() + FLAC_MUSIC_SAMPLE_ALLOWANCE
                          : UINT64_MAX;
  if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder) || !walk.haveInfo) {
    return walk.work > walk.workLimit ? TooMuchWork(walk) : "";
  }
  // The effect's size, before any frame is decoded (a total of 0 the
  // header check has refused).
  if (kind == CWalkKind::EFFECT) {
    const std::string refused =
        CheckDecodedSize(walk.info.total_samples, EFFECT_FORMAT, walk.info.channels, walk.info.sample_rate);
    if (!refused.empty()) return refused;
    return Frames(decoder, walk, kind);
  }
  // Music is played from where libFLAC's seek to sample 0 reads its first
  // frame, each time it starts.
  FLAC__uint64 first = 0;
  if (!FLAC__stream_decoder_get_decode_position(decoder, &first)) return "";
  size_t landing = 0;
  const std::string refused = SeekLanding(walk.points, walk.info.total_samples, first, walk.bytes->size(), &landing);
  if (!refused.empty()) return refused;
  walk.at = landing;
  if (!FLAC__stream_decoder_flush(decoder)) return "";
  return Frames(decoder, walk, kind);
}

std::string CheckFrames(const std::string& bytes, CWalkKind kind) {
  thread_local CSharedDecoder shared;
  CFlacWalk walk;
  walk.bytes = &bytes;
  shared.walk = &walk;
  // A reset decoder reads as a new one: only its buffers are kept.
  bool ready = shared.decoder != nullptr && FLAC__stream_decoder_reset(shared.decoder);
  if (!ready) {
    if (shared.decoder != nullptr) FLAC__stream_decoder_delete(shared.decoder);
    shared.decoder = FLAC__stream_decoder_new();
    if (shared.decoder == nullptr) return "no memory for libFLAC's decoder";
    FLAC__stream_decoder_set_metadata_respond(shared.decoder, FLAC__METADATA_TYPE_SEEKTABLE);
    ready = FLAC__stream_decoder_init_stream(shared.decoder, Read, Seek, Tell, Length, AtEnd, Write, Metadata, Error,
                                             &shared) == FLAC__STREAM_DECODER_INIT_STATUS_OK;
  }
  const std::string refused = ready ? Walk(shared.decoder, walk, kind) : "";
  shared.walk = nullptr;
  return refused;
}

}  // namespace

std::string CheckFlacFrames(const std::string& bytes, bool effect) {
  return CheckFrames(bytes, effect ? CWalkKind::EFFECT : CWalkKind::MUSIC);
}

std::string CheckFlacMusicDecodingEverySample(const std::string& bytes) {
  return CheckFrames(bytes, CWalkKind::MUSIC_EVERY_SAMPLE);
}

}  // namespace vorn
