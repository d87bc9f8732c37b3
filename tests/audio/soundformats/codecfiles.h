#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_CODECFILES_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_CODECFILES_H

// Real Ogg Vorbis and FLAC files made in memory with libvorbisenc and
// libFLAC, and the patches that put impossible values into their headers:
// the rate or channels of an Ogg Vorbis identification header (with the
// page's CRC made anew) and the fields of a FLAC STREAMINFO block; FLAC
// files frame by frame, with frames renumbered (CRCs made anew), and the
// STREAMINFO total and block sizes patched.

#include <FLAC/metadata.h>
#include <FLAC/stream_encoder.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vorn {
namespace testing {

// A short tone of the given length as Ogg Vorbis, by an encoder whose info
// is set up (and is cleared here); the stream's serial number is given so
// that chained files can be made.
inline std::string EncodeOggVorbis(vorbis_info& info, int frames, int serial = 1) {
  const int channels = info.channels;
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  std::string out;
  ogg_page page;
  auto pages = [&](bool flush) {
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
      out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
      out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
  };
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  pages(true);
  for (int done = 0; done <= frames;) {
    const int count = frames - done < 1024 ? frames - done : 1024;
    if (count > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, count);
      for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c) {
          buffer[c][i] = 0.25f * static_cast<float>(std::sin(0.05 * (done + i) * (c + 1)));
        }
      }
    }
    vorbis_analysis_wrote(&dsp, count);
    done += count > 0 ? count : 1;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        pages(false);
      }
    }
  }
  pages(true);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// A short tone of the given length, channels and rate as Ogg Vorbis at
// quality 0.1.
inline std::string MakeOggVorbis(int rate, int channels, int frames, int serial = 1) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) std::abort();
  return EncodeOggVorbis(info, frames, serial);
}

// The Ogg page CRC: polynomial 0x04c11db7, no reflection, start 0.
inline uint32_t OggCrc(const std::string& bytes, size_t begin, size_t end) {
  uint32_t crc = 0;
  for (size_t i = begin; i < end; ++i) {
    crc ^= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 24;
    for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// The length of the Ogg page at offset.
inline size_t OggPageLength(const std::string& bytes, size_t at) {
  const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
  size_t length = 27 + segments;
  for (size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(bytes[at + 27 + i]);
  return length;
}

// Makes the CRC of the page at offset fit its bytes again.
inline void FixOggCrc(std::string& bytes, size_t at) {
  for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = '\0';
  const uint32_t crc = OggCrc(bytes, at, at + OggPageLength(bytes, at));
  for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
}

// Puts channels and rate into every Vorbis identification header of the
// file (each first in its page), and makes the pages' CRCs anew. A
// negative value leaves that field as it is.
inline std::string PatchOggVorbis(std::string bytes, int64_t channels, int64_t rate) {
  for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 1)) {
    const size_t body = at + 27 + static_cast<unsigned char>(bytes[at + 26]);
    if (bytes.compare(body, 7, "\x01vorbis") != 0) continue;
    if (channels >= 0) bytes[body + 11] = static_cast<char>(channels);
    for (int i = 0; rate >= 0 && i < 4; ++i) bytes[body + 12 + i] = static_cast<char>((rate >> (8 * i)) & 0xff);
    FixOggCrc(bytes, at);
  }
  return bytes;
}

// libFLAC's encoder at its default level, for `total` samples of the
// given rate, channels and bits per sample.
inline FLAC__StreamEncoder* NewFlacEncoder(int rate, int channels, int bits, uint64_t total) {
  FLAC__StreamEncoder* encoder = FLAC__stream_encoder_new();
  FLAC__stream_encoder_set_channels(encoder, static_cast<unsigned>(channels));
  FLAC__stream_encoder_set_bits_per_sample(encoder, static_cast<unsigned>(bits));
  FLAC__stream_encoder_set_sample_rate(encoder, static_cast<unsigned>(rate));
  FLAC__stream_encoder_set_total_samples_estimate(encoder, static_cast<FLAC__uint64>(total));
  return encoder;
}

// Starts the encoder writing what it makes to the end of `out`.
inline void StartFlacEncoder(FLAC__StreamEncoder* encoder, std::string& out) {
  auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, unsigned, unsigned,
                  void* data) {
    static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), bytes);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
  };
  if (FLAC__stream_encoder_init_stream(encoder, write, nullptr, nullptr, nullptr, &out) !=
      FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    std::abort();
  }
}

// A short tone as FLAC of the given rate, channels and bits per sample.
inline std::string MakeFlac(int rate, int channels, int bits, int frames) {
  FLAC__StreamEncoder* encoder = NewFlacEncoder(rate, channels, bits, static_cast<uint64_t>(frames));
  std::string out;
  StartFlacEncoder(encoder, out);
  std::vector<FLAC__int32> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  const double peak = std::ldexp(0.25, bits - 1);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<FLAC__int32>(peak * std::sin(0.05 * static_cast<double>(i / channels)));
  }
  FLAC__stream_encoder_process_interleaved(encoder, samples.data(), static_cast<unsigned>(frames));
  FLAC__stream_encoder_finish(encoder);
  FLAC__stream_encoder_delete(encoder);
  return out;
}

// The STREAMINFO block's rate (20 bits), channels (1 to 8) and bits per
// sample (4 to 32) put into a FLAC file that begins "fLaC"; a negative
// value leaves that field as it is.
inline std::string PatchFlac(std::string bytes, int64_t rate, int channels = -1, int bits = -1) {
  // After "fLaC", the block header (4 bytes), the block and frame sizes
  // (10 bytes): then rate, channels - 1 and bits - 1 in 20 + 3 + 5 bits.
  const size_t at = 4 + 4 + 10;
  uint64_t packed = 0;
  for (int i = 0; i < 4; ++i) packed = (packed << 8) | static_cast<unsigned char>(bytes[at + i]);
  uint64_t oldRate = packed >> 12, oldChannels = (packed >> 9) & 7, oldBits = (packed >> 4) & 31;
  if (rate >= 0) oldRate = static_cast<uint64_t>(rate) & 0xfffff;
  if (channels > 0) oldChannels = static_cast<uint64_t>(channels - 1) & 7;
  if (bits > 0) oldBits = static_cast<uint64_t>(bits - 1) & 31;
  packed = (oldRate << 12) | (oldChannels << 9) | (oldBits << 4) | (packed & 15);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((packed >> (8 * (3 - i))) & 0xff);
  return bytes;
}

// A FLAC file as libFLAC's encoder writes it: the metadata, then each
// frame as its own string.
struct CFlacFile {
  std::string metadata;
  std::vector<std::string> frames;

  std::string Bytes() const {
    std::string out = metadata;
    for (const std::string& frame : frames) out += frame;
    return out;
  }
};

// A tone as FLAC in frames of blockSize samples (the last may be shorter).
inline CFlacFile MakeFlacFile(int rate, int channels, int bits, int samples, int blockSize) {
  FLAC__StreamEncoder* encoder = NewFlacEncoder(rate, channels, bits, static_cast<uint64_t>(samples));
  FLAC__stream_encoder_set_blocksize(encoder, static_cast<unsigned>(blockSize));
  // Blocks above 4608 samples are outside the streamable subset.
  FLAC__stream_encoder_set_streamable_subset(encoder, blockSize <= 4608);
  CFlacFile out;
  // The encoder writes each frame in one call, with its samples.
  auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, unsigned frameSamples,
                  unsigned, void* data) {
    CFlacFile* file = static_cast<CFlacFile*>(data);
    const std::string written(reinterpret_cast<const char*>(buffer), bytes);
    if (frameSamples == 0) {
      file->metadata += written;
    } else {
      file->frames.push_back(written);
    }
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
  };
  if (FLAC__stream_encoder_init_stream(encoder, write, nullptr, nullptr, nullptr, &out) !=
      FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    std::abort();
  }
  std::vector<FLAC__int32> tone(static_cast<size_t>(samples) * static_cast<size_t>(channels));
  const double peak = std::ldexp(0.25, bits - 1);
  for (size_t i = 0; i < tone.size(); ++i) {
    const double step = 0.05 * static_cast<double>(1 + i % static_cast<size_t>(channels));
    tone[i] = static_cast<FLAC__int32>(peak * std::sin(step * static_cast<double>(i / channels)));
  }
  FLAC__stream_encoder_process_interleaved(encoder, tone.data(), static_cast<unsigned>(samples));
  FLAC__stream_encoder_finish(encoder);
  FLAC__stream_encoder_delete(encoder);
  return out;
}

// Puts value into the count bits of bytes from bit `at` on, high bit
// first.
inline void PutFlacBits(std::string& bytes, size_t at, int count, uint64_t value) {
  for (int i = 0; i < count; ++i) {
    const size_t bit = at + static_cast<size_t>(i);
    const int mask = 0x80 >> (bit % 8);
    char& byte = bytes[bit / 8];
    byte = static_cast<char>(((value >> (count - 1 - i)) & 1) ? (byte | mask) : (byte & ~mask));
  }
}

// The STREAMINFO block's total samples (36 bits) put into a FLAC file that
// begins "fLaC".
inline std::string PatchFlacTotal(std::string bytes, uint64_t total) {
  // After "fLaC" and the block header: block sizes (32 bits), frame sizes
  // (48), rate, channels and bits (28), then the total.
  PutFlacBits(bytes, 8 * 8 + 108, 36, total);
  return bytes;
}

// The STREAMINFO block's least and most samples a block.
inline std::string PatchFlacBlockSizes(std::string bytes, uint32_t least, uint32_t most) {
  PutFlacBits(bytes, 8 * 8, 16, least);
  PutFlacBits(bytes, 8 * 8 + 16, 16, most);
  return bytes;
}

// The CRCs of FLAC frames: CRC-8 (polynomial 0x07) of the header, CRC-16
// (0x8005) of the whole frame; no reflection, start 0.
inline unsigned FlacCrc(const std::string& bytes, int width, unsigned polynomial) {
  const unsigned top = 1u << (width - 1), mask = (1u << width) - 1;
  unsigned crc = 0;
  for (char c : bytes) {
    crc ^= static_cast<unsigned>(static_cast<unsigned char>(c)) << (width - 8);
    for (int b = 0; b < 8; ++b) crc = ((crc & top) ? (crc << 1) ^ polynomial : crc << 1) & mask;
  }
  return crc;
}

// A frame or sample number as FLAC codes it: like UTF-8, in 1 to 7 bytes.
inline std::string FlacNumber(uint64_t number) {
  if (number < 0x80) return std::string(1, static_cast<char>(number));
  // n bytes hold 5n + 1 bits.
  int bytes = 2;
  while (bytes < 7 && number >> (5 * bytes + 1) != 0) ++bytes;
  std::string out(1, static_cast<char>(((0xff00 >> bytes) & 0xff) | (number >> (6 * (bytes - 1)))));
  for (int i = bytes - 2; i >= 0; --i) out += static_cast<char>(0x80 | ((number >> (6 * i)) & 0x3f));
  return out;
}

// A frame with its number replaced: a sample number when variable (the
// blocking strategy bit set), else a frame number; its CRCs made anew.
inline std::string RenumberFlacFrame(const std::string& frame, uint64_t number, bool variable) {
  // The old number: a UTF-8-like code of 1 to 7 bytes, as many as the
  // leading one bits of its first byte (or 1).
  const unsigned char lead = static_cast<unsigned char>(frame[4]);
  size_t length = 1;
  if (lead >= 0x80) {
    length = 0;
    while (length < 8 && (lead & (0x80 >> length))) ++length;
  }
  const unsigned blockCode = static_cast<unsigned char>(frame[2]) >> 4;
  const unsigned rateCode = static_cast<unsigned char>(frame[2]) & 15;
  // The block size and rate that follow the number, when coded there.
  const size_t extra =
      (blockCode == 6 ? 1 : blockCode == 7 ? 2 : 0) + (rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0);
  std::string header = frame.substr(0, 4);
  header[1] = static_cast<char>(variable ? 0xf9 : 0xf8);
  header += FlacNumber(number);
  header += frame.substr(4 + length, extra);
  header += static_cast<char>(FlacCrc(header, 8, 0x07));
  const size_t body = 4 + length + extra + 1;
  std::string out = header + frame.substr(body, frame.size() - body - 2);
  const unsigned crc = FlacCrc(out, 16, 0x8005);
  out += static_cast<char>(crc >> 8);
  out += static_cast<char>(crc & 0xff);
  return out;
}

// A frame header libFLAC cannot parse (a reserved channel assignment)
// with a good CRC-8, made from a frame numbered 0.
inline std::string UnparseableFlacHeader(const std::string& frame) {
  std::string header = frame.substr(0, 4);
  header[3] = static_cast<char>((static_cast<unsigned char>(header[3]) & 0x0f) | 0xb0);
  header += FlacNumber(0);
  header += static_cast<char>(FlacCrc(header, 8, 0x07));
  return header;
}

// A stereo 16-bit frame numbered by its first sample, of blockSize samples
// stored verbatim: the first channel's 2 x blockSize bytes begin with
// `first` (then zeros), the second channel is silent. Whatever bytes
// `first` holds, they are samples of this frame to a reader that starts at
// its header.
inline std::string VerbatimFlacFrame(uint64_t sample, uint32_t blockSize, const std::string& first) {
  // Sync with the variable blocking bit; a 16-bit block size - 1 after the
  // number, STREAMINFO's rate; two independent channels of 16 bits.
  std::string frame("\xff\xf9\x70\x18", 4);
  frame += FlacNumber(sample);
  frame += static_cast<char>(((blockSize - 1) >> 8) & 0xff);
  frame += static_cast<char>((blockSize - 1) & 0xff);
  frame += static_cast<char>(FlacCrc(frame, 8, 0x07));
  std::string channel(2 * static_cast<size_t>(blockSize), '\0');
  channel.replace(0, first.size() < channel.size() ? first.size() : channel.size(), first.substr(0, channel.size()));
  // Each subframe: a header byte for VERBATIM, then the samples.
  frame += '\x02' + channel + '\x02' + std::string(channel.size(), '\0');
  const unsigned crc = FlacCrc(frame, 16, 0x8005);
  frame += static_cast<char>(crc >> 8);
  frame += static_cast<char>(crc & 0xff);
  return frame;
}

// A metadata block of the given type put into a FLAC file's metadata (one
// that begins "fLaC" and STREAMINFO) right after STREAMINFO; the last-block
// flag moves to it when STREAMINFO had it.
inline std::string AddFlacMetadataBlock(std::string metadata, unsigned type, const std::string& body) {
  const size_t after = 4 + 4 + 34;
  std::string block(1, static_cast<char>(type | (metadata[4] & 0x80)));
  metadata[4] = static_cast<char>(metadata[4] & 0x7f);
  for (int shift = 16; shift >= 0; shift -= 8) block += static_cast<char>((body.size() >> shift) & 0xff);
  return metadata.insert(after, block + body);
}

// A SEEKTABLE point: a sample number, an offset from the first frame and
// the samples of the frame there. PLACEHOLDER marks an unused point.
struct CFlacSeekPoint {
  uint64_t sample;
  uint64_t offset;
  uint32_t frameSamples;
};
const uint64_t FLAC_SEEK_PLACEHOLDER = ~0ULL;

inline std::string FlacSeekTable(const std::vector<CFlacSeekPoint>& points) {
  std::string body;
  for (const CFlacSeekPoint& point : points) {
    for (int shift = 56; shift >= 0; shift -= 8) body += static_cast<char>((point.sample >> shift) & 0xff);
    for (int shift = 56; shift >= 0; shift -= 8) body += static_cast<char>((point.offset >> shift) & 0xff);
    for (int shift = 8; shift >= 0; shift -= 8) body += static_cast<char>((point.frameSamples >> shift) & 0xff);
  }
  return body;
}

// The frame at sample 0 of a short 16-bit tone of the given channels,
// numbered by its sample (as frames in a stream of variable block sizes
// must be), and the same tone's second frame numbered `sample`.
inline std::string FlacToneFrame(int channels, uint64_t sample, size_t index = 0) {
  return RenumberFlacFrame(MakeFlacFile(22050, channels, 16, 4096, 1024).frames[index], sample, true);
}

// 22050 Hz 16-bit stereo music whose first frame, carrier samples long (or
// as long as the hidden frames need, up to 65536) and stored verbatim,
// holds the given frames back to back in its first channel, with a
// SEEKTABLE whose point at sample 0 names the first of them (a
// front-to-back read meets the carrier only; a seek to sample 0 lands on
// the hidden frames). A 4096-sample tone follows in frames of 1024.
// Hidden frames that leave a gap: FlacToneFrame(2, 0) then
// FlacToneFrame(2, 5120, 1).
inline CFlacFile MakeFlacWithHiddenFrames(const std::vector<std::string>& hidden, uint32_t carrier = 8192) {
  std::string inside;
  for (const std::string& frame : hidden) inside += frame;
  if (carrier < (inside.size() + 1) / 2) carrier = static_cast<uint32_t>((inside.size() + 1) / 2);
  const CFlacFile tone = MakeFlacFile(22050, 2, 16, 4096, 1024);
  CFlacFile out;
  out.frames.push_back(VerbatimFlacFrame(0, carrier, inside));
  for (size_t i = 0; i < tone.frames.size(); ++i) {
    out.frames.push_back(RenumberFlacFrame(tone.frames[i], carrier + 1024 * i, true));
  }
  // The hidden frames start after the carrier's header (its number and
  // block size take 1 and 2 bytes at sample 0) and first subframe header.
  const uint64_t offset = 4 + 1 + 2 + 1 + 1;
  const std::string table = FlacSeekTable({{0, offset, 1024}, {FLAC_SEEK_PLACEHOLDER, 0, 0}});
  out.metadata = AddFlacMetadataBlock(PatchFlacBlockSizes(PatchFlacTotal(tone.metadata, carrier + 4096), 1024, carrier),
                                      3, table);
  return out;
}

// A FLAC of a short tone (8 frames, 8192 samples of 22050 Hz 16-bit
// stereo) followed by falseStarts frame headers 9 bytes apart, each with
// a good CRC-8 and 65535 samples of 32 bits in two verbatim channels: a
// reader that looks for the next frame after each one's sync code reads on
// to the end of the file (or 512 KiB) for each. STREAMINFO's total is the
// tone's, so only the cost of reading it is amiss.
inline std::string MakeFlacResyncFile(size_t falseStarts) {
  // Block size from a 16-bit field after the number, STREAMINFO's rate;
  // two independent channels of 32 bits; frame 0; 65535 samples.
  std::string start("\xff\xf8\x70\x1e\x00\xff\xfe", 7);
  start += static_cast<char>(FlacCrc(start, 8, 0x07));
  start += '\x02';
  std::string out = MakeFlacFile(22050, 2, 16, 8192, 1024).Bytes();
  out.reserve(out.size() + falseStarts * start.size());
  for (size_t i = 0; i < falseStarts; ++i) out += start;
  return out;
}

// A tone of 16-bit stereo as FLAC with a SEEKTABLE as the flac tool writes
// one by default: a point every `spacing` samples (10 s for `flac`), which
// the encoder fills in at the end with the frame holding each, and a
// placeholder.
inline std::string MakeFlacWithSeekTable(int rate, int samples, unsigned spacing) {
  FLAC__StreamEncoder* encoder = NewFlacEncoder(rate, 2, 16, static_cast<uint64_t>(samples));
  FLAC__StreamMetadata* table = FLAC__metadata_object_new(FLAC__METADATA_TYPE_SEEKTABLE);
  if (!FLAC__metadata_object_seektable_template_append_spaced_points_by_samples(
          table, spacing, static_cast<FLAC__uint64>(samples)) ||
      !FLAC__metadata_object_seektable_template_append_placeholders(table, 1) ||
      !FLAC__metadata_object_seektable_template_sort(table, true)) {
    std::abort();
  }
  FLAC__stream_encoder_set_metadata(encoder, &table, 1);
  // The encoder goes back to fill in STREAMINFO and the points.
  struct CSink {
    std::string bytes;
    size_t at = 0;
  } sink;
  auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, unsigned, unsigned,
                  void* data) {
    CSink* out = static_cast<CSink*>(data);
    if (out->bytes.size() < out->at + bytes) out->bytes.resize(out->at + bytes);
    out->bytes.replace(out->at, bytes, reinterpret_cast<const char*>(buffer), bytes);
    out->at += bytes;
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
  };
  auto seek = [](const FLAC__StreamEncoder*, FLAC__uint64 offset, void* data) {
    static_cast<CSink*>(data)->at = static_cast<size_t>(offset);
    return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
  };
  auto tell = [](const FLAC__StreamEncoder*, FLAC__uint64* offset, void* data) {
    *offset = static_cast<CSink*>(data)->at;
    return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
  };
  if (FLAC__stream_encoder_init_stream(encoder, write, seek, tell, nullptr, &sink) !=
      FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    std::abort();
  }
  std::vector<FLAC__int32> tone(2 * static_cast<size_t>(samples));
  for (size_t i = 0; i < tone.size(); ++i) {
    const double step = 0.05 * static_cast<double>(1 + i % 2);
    tone[i] = static_cast<FLAC__int32>(8000 * std::sin(step * static_cast<double>(i / 2)));
  }
  FLAC__stream_encoder_process_interleaved(encoder, tone.data(), static_cast<unsigned>(samples));
  FLAC__stream_encoder_finish(encoder);
  FLAC__stream_encoder_delete(encoder);
  FLAC__metadata_object_delete(table);
  return sink.bytes;
}

// The bits that hold value, as Vorbis counts them (ilog).
inline int VorbisILog(uint64_t value) {
  int bits = 0;
  for (; value != 0; value >>= 1) ++bits;
  return bits;
}

// The values of a lookup table of type 1: the greatest v with v^dim at
// most entries.
inline uint64_t VorbisLookup1Values(uint64_t entries, uint64_t dim) {
  uint64_t values = 1;
  for (;;) {
    uint64_t power = 1;
    for (uint64_t d = 0; d < dim && power <= entries; ++d) power *= values + 1;
    if (power > entries) return values;
    ++values;
  }
}

}  // namespace testing
}  // namespace vorn

#endif
