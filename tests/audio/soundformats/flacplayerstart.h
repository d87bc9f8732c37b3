#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_FLACPLAYERSTART_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_FLACPLAYERSTART_H

// What libFLAC does when SDL_mixer 1.2.12's FLAC music player starts a
// file: its seek to sample 0 (FLAC_jump_to_time, which flushes the decoder
// after a SEEK_ERROR), then the calls of FLAC_getsome, which loops until a
// frame is written, a call fails or the stream ends. The callbacks read
// SDL's stream over the bytes as the player's own do. Also the samples
// libFLAC decodes front to back, for comparing with what is played.

#include <FLAC/stream_decoder.h>
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {
namespace testing {

struct CFlacPlayerStart {
  bool seekOk = false;
  FLAC__StreamDecoderState state = FLAC__STREAM_DECODER_UNINITIALIZED;  // after the seek
  // Where the seek's reads left SDL's stream, which the player reads on
  // from after a seek that failed.
  int readTo = 0;
  // The first frame written, by the seek or by the calls after it.
  bool wrote = false;
  uint64_t firstSample = 0;
  // FLAC_getsome would loop for ever: its calls succeed, write nothing and
  // never reach the end of the stream.
  bool spins = false;
};

namespace flacplayerstart {

struct CStream {
  SDL_RWops* rw = nullptr;
  bool wrote = false;
  uint64_t firstSample = 0;
};

inline FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data) {
  if (*bytes == 0) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  const int got = SDL_RWread(static_cast<CStream*>(data)->rw, buffer, 1, static_cast<int>(*bytes));
  if (got < 0) return FLAC__STREAM_DECODER_READ_STATUS_ABORT;
  *bytes = static_cast<size_t>(got);
  return got == 0 ? FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM : FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

// The player hands the 64-bit offset to SDL's int one.
inline FLAC__StreamDecoderSeekStatus Seek(const FLAC__StreamDecoder*, FLAC__uint64 offset, void* data) {
  return SDL_RWseek(static_cast<CStream*>(data)->rw, static_cast<int>(offset), RW_SEEK_SET) < 0
             ? FLAC__STREAM_DECODER_SEEK_STATUS_ERROR
             : FLAC__STREAM_DECODER_SEEK_STATUS_OK;
}

inline FLAC__StreamDecoderTellStatus Tell(const FLAC__StreamDecoder*, FLAC__uint64* offset, void* data) {
  const int at = SDL_RWtell(static_cast<CStream*>(data)->rw);
  if (at < 0) return FLAC__STREAM_DECODER_TELL_STATUS_ERROR;
  *offset = static_cast<FLAC__uint64>(at);
  return FLAC__STREAM_DECODER_TELL_STATUS_OK;
}

inline FLAC__StreamDecoderLengthStatus Length(const FLAC__StreamDecoder*, FLAC__uint64* length, void* data) {
  SDL_RWops* rw = static_cast<CStream*>(data)->rw;
  const int at = SDL_RWtell(rw);
  const int end = SDL_RWseek(rw, 0, RW_SEEK_END);
  if (SDL_RWseek(rw, at, RW_SEEK_SET) != at || end < 0) return FLAC__STREAM_DECODER_LENGTH_STATUS_ERROR;
  *length = static_cast<FLAC__uint64>(end);
  return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
}

inline FLAC__bool AtEnd(const FLAC__StreamDecoder*, void* data) {
  SDL_RWops* rw = static_cast<CStream*>(data)->rw;
  const int at = SDL_RWtell(rw);
  if (at == SDL_RWseek(rw, 0, RW_SEEK_END)) return true;
  SDL_RWseek(rw, at, RW_SEEK_SET);
  return false;
}

inline FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                            const FLAC__int32* const[], void* data) {
  CStream* stream = static_cast<CStream*>(data);
  if (!stream->wrote) stream->firstSample = frame->header.number.sample_number;
  stream->wrote = true;
  return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

inline void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata*, void*) {}
inline void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

// More calls than any file here needs to reach a frame or its end.
const int GETSOME_CALLS = 100000;

}  // namespace flacplayerstart

inline CFlacPlayerStart StartAsFlacPlayer(const std::string& bytes) {
  using namespace flacplayerstart;
  CStream stream;
  stream.rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
  CFlacPlayerStart start;
  if (FLAC__stream_decoder_init_stream(decoder, Read, Seek, Tell, Length, AtEnd, Write, Metadata, Error, &stream) ==
          FLAC__STREAM_DECODER_INIT_STATUS_OK &&
      FLAC__stream_decoder_process_until_end_of_metadata(decoder)) {
    start.seekOk = FLAC__stream_decoder_seek_absolute(decoder, 0) != 0;
    start.state = FLAC__stream_decoder_get_state(decoder);
    start.readTo = SDL_RWtell(stream.rw);
    if (!start.seekOk && start.state == FLAC__STREAM_DECODER_SEEK_ERROR) FLAC__stream_decoder_flush(decoder);
    start.spins = true;
    for (int call = 0; call < GETSOME_CALLS && !stream.wrote; ++call) {
      if (!FLAC__stream_decoder_process_single(decoder) ||
          FLAC__stream_decoder_get_state(decoder) == FLAC__STREAM_DECODER_END_OF_STREAM) {
        start.spins = false;
        break;
      }
    }
    if (stream.wrote) start.spins = false;
  }
  start.wrote = stream.wrote;
  start.firstSample = stream.firstSample;
  FLAC__stream_decoder_delete(decoder);
  SDL_RWclose(stream.rw);
  return start;
}

// The samples libFLAC decodes front to back, interleaved and cut to 16
// bits as both loaders cut them.
inline std::vector<int16_t> DecodeFlacBytes(const std::string& bytes) {
  struct CSink {
    const std::string* bytes;
    size_t at = 0;
    std::vector<int16_t> samples;
    static FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* count,
                                              void* data) {
      CSink* sink = static_cast<CSink*>(data);
      const size_t left = sink->bytes->size() - sink->at;
      if (*count > left) *count = left;
      if (*count == 0) return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
      sink->bytes->copy(reinterpret_cast<char*>(buffer), *count, sink->at);
      sink->at += *count;
      return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
    }
    static FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                const FLAC__int32* const channels[], void* data) {
      CSink* sink = static_cast<CSink*>(data);
      for (unsigned i = 0; i < frame->header.blocksize; ++i) {
        for (unsigned c = 0; c < frame->header.channels; ++c) {
          sink->samples.push_back(static_cast<int16_t>(channels[c][i]));
        }
      }
      return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata*, void*) {}
    static void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}
  } sink;
  sink.bytes = &bytes;
  FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
  if (FLAC__stream_decoder_init_stream(decoder, CSink::Read, nullptr, nullptr, nullptr, nullptr, CSink::Write,
                                       CSink::Metadata, CSink::Error, &sink) == FLAC__STREAM_DECODER_INIT_STATUS_OK) {
    FLAC__stream_decoder_process_until_end_of_stream(decoder);
  }
  FLAC__stream_decoder_delete(decoder);
  return sink.samples;
}

}  // namespace testing
}  // namespace vorn

#endif
