// Writes the seeds of the sound_load_fuzz target into the folder named on
// the command line: a small valid file of every format SDL_mixer reads, for
// the effect and the music loader, and hostile files of each, the fields the
// decoders trust set against the bytes that are there. Each seed begins with
// the target's choice byte (the file's extension and the device), then the
// file. The output is the same on every run. Built and run by
// tools/make-sound-seeds.sh.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/audio/soundformats/codecfiles.h"
#include "tests/audio/soundformats/flacconstantfiles.h"
#include "tests/audio/soundformats/midifiles.h"
#include "tests/audio/soundformats/vorbissetupfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/midiheader.h"

namespace {

// The choice byte: bits 0-2 the extension, 3-4 the rate, 5 mono, 6 8-bit.
enum { WAV, OGG, FLAC, VOC, AIFF, MID, MOD, NO_EXTENSION };
const int RATE_11025 = 1 << 3;
const int RATE_44100 = 2 << 3;
const int MONO = 0x20;
const int U8 = 0x40;
// Music's first start at full volume instead of the player's fade-in.
const int PLAIN_START = 0x80;

std::string theFolder;
int theCount = 0;

void Seed(const std::string& name, int choice, const std::string& file) {
  const std::string path = theFolder + "/" + name;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fputc(choice, out);
  std::fwrite(file.data(), 1, file.size(), out);
  std::fclose(out);
  ++theCount;
}

void LE(std::string& out, uint64_t value, int bytes) {
  for (int b = 0; b < bytes; ++b) out += static_cast<char>((value >> (8 * b)) & 0xff);
}
void BE(std::string& out, uint64_t value, int bytes) {
  for (int b = bytes - 1; b >= 0; --b) out += static_cast<char>((value >> (8 * b)) & 0xff);
}
std::string Chunk(const std::string& id, const std::string& body, bool bigEndian) {
  std::string out = id;
  bigEndian ? BE(out, body.size(), 4) : LE(out, body.size(), 4);
  out += body;
  if (body.size() % 2 != 0) out += '\0';
  return out;
}
void PutAt(std::string& bytes, size_t at, uint64_t value, int count, bool bigEndian) {
  std::string field;
  bigEndian ? BE(field, value, count) : LE(field, value, count);
  bytes.replace(at, static_cast<size_t>(count), field);
}

// A tone, one sample of channel c at frame i, within -1 to 1.
double Tone(int i, int c) { return 0.5 * std::sin(0.07 * i * (c + 1)); }

std::string PcmSamples(int channels, int bits, int frames, bool bigEndian, bool signed8) {
  std::string out;
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        const int s = static_cast<int>(std::lround(Tone(i, c) * 127));
        out += static_cast<char>(signed8 ? s : s + 128);
      } else {
        const uint64_t s = static_cast<uint16_t>(static_cast<int16_t>(std::lround(Tone(i, c) * 32767)));
        bigEndian ? BE(out, s, 2) : LE(out, s, 2);
      }
    }
  }
  return out;
}

std::string Riff(const std::string& chunks) {
  std::string out = "RIFF";
  LE(out, 4 + chunks.size(), 4);
  return out + "WAVE" + chunks;
}

std::string WavFmt(int code, int channels, int rate, int blockAlign, int bits) {
  std::string fmt;
  LE(fmt, static_cast<uint64_t>(code), 2);
  LE(fmt, static_cast<uint64_t>(channels), 2);
  LE(fmt, static_cast<uint64_t>(rate), 4);
  LE(fmt, static_cast<uint64_t>(rate) * static_cast<uint64_t>(blockAlign) / (code == 1 ? 1 : 2), 4);
  LE(fmt, static_cast<uint64_t>(blockAlign), 2);
  LE(fmt, static_cast<uint64_t>(bits), 2);
  return fmt;
}

std::string PcmWav(int rate, int channels, int bits, int frames) {
  return Riff(Chunk("fmt ", WavFmt(1, channels, rate, channels * bits / 8, bits), false) +
              Chunk("data", PcmSamples(channels, bits, frames, false, false), false));
}

// ADPCM blocks: each channel's header, then nibbles of a fixed pattern
// (any nibble decodes).
std::string AdpcmWav(bool ms, int rate, int channels, int blockAlign, int blocks) {
  const int header = (ms ? 7 : 4) * channels;
  const int perBlock = (blockAlign - header) * 2 / channels + (ms ? 2 : 1);
  std::string fmt = WavFmt(ms ? 2 : 0x11, channels, rate, blockAlign, 4);
  LE(fmt, ms ? 32 : 2, 2);
  LE(fmt, static_cast<uint64_t>(perBlock), 2);
  if (ms) {
    const int coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};
    LE(fmt, 7, 2);
    for (const auto& pair : coefficients) {
      LE(fmt, static_cast<uint16_t>(pair[0]), 2);
      LE(fmt, static_cast<uint16_t>(pair[1]), 2);
    }
  }
  std::string data;
  for (int b = 0; b < blocks; ++b) {
    if (ms) {
      for (int c = 0; c < channels; ++c) data += static_cast<char>(b % 7);  // predictor
      for (int c = 0; c < channels; ++c) LE(data, 64, 2);                   // delta
      for (int c = 0; c < channels; ++c) LE(data, 1000, 2);                 // sample 1
      for (int c = 0; c < channels; ++c) LE(data, 900, 2);                  // sample 2
    } else {
      for (int c = 0; c < channels; ++c) {
        LE(data, 0, 2);
        data += static_cast<char>(b % 89);  // step index
        data += '\0';
      }
    }
    for (int i = header; i < blockAlign; ++i) data += static_cast<char>("\x17\x71\x2e\xe2\x35\x53"[i % 6]);
  }
  return Riff(Chunk("fmt ", fmt, false) + Chunk("data", data, false));
}

// The 80-bit extended float of an AIFF rate.
std::string Extended(uint32_t rate) {
  int exponent = 0;
  while ((rate >> (exponent + 1)) != 0) ++exponent;
  std::string out;
  BE(out, static_cast<uint64_t>(16383 + exponent), 2);
  BE(out, static_cast<uint64_t>(rate) << (63 - exponent), 8);
  return out;
}

std::string Form(const std::string& type, const std::string& chunks) {
  std::string out = "FORM";
  BE(out, 4 + chunks.size(), 4);
  return out + type + chunks;
}

std::string Aiff(uint32_t rate, int channels, int bits, int frames, uint64_t declaredFrames) {
  std::string comm;
  BE(comm, static_cast<uint64_t>(channels), 2);
  BE(comm, declaredFrames, 4);
  BE(comm, static_cast<uint64_t>(bits), 2);
  comm += Extended(rate);
  std::string ssnd;
  BE(ssnd, 0, 4);  // offset
  BE(ssnd, 0, 4);  // block size
  ssnd += PcmSamples(channels, bits, frames, true, true);
  return Form("AIFF", Chunk("COMM", comm, true) + Chunk("SSND", ssnd, true));
}

std::string Svx(uint32_t rate, int frames) {
  std::string vhdr;
  BE(vhdr, static_cast<uint64_t>(frames), 4);  // one-shot samples
  BE(vhdr, 0, 4);                              // repeat samples
  BE(vhdr, 0, 4);                              // samples per cycle
  BE(vhdr, rate, 2);
  vhdr += '\x01';  // octaves
  vhdr += '\0';    // no compression
  BE(vhdr, 0x10000, 4);
  return Form("8SVX", Chunk("VHDR", vhdr, true) + Chunk("BODY", PcmSamples(1, 8, frames, true, true), true));
}

std::string VocHeader(uint64_t offset = 26) {
  std::string out = "Creative Voice File\x1a";
  LE(out, offset, 2);
  LE(out, 0x010a, 2);
  LE(out, 0x1129, 2);
  return out;
}
std::string VocBlock(int type, const std::string& body) {
  std::string out(1, static_cast<char>(type));
  LE(out, body.size(), 3);
  return out + body;
}
// Sound data of 8-bit unsigned mono samples.
std::string VocSound(int rate, int frames) {
  std::string body(1, static_cast<char>(256 - 1000000 / rate));
  body += '\0';
  return VocBlock(1, body + PcmSamples(1, 8, frames, false, false));
}
std::string VocSilence(int samples, int rate) {
  std::string body;
  LE(body, static_cast<uint64_t>(samples - 1), 2);
  body += static_cast<char>(256 - 1000000 / rate);
  return VocBlock(3, body);
}
// New-format sound data.
std::string VocSound9(int rate, int channels, int bits, int codec, int frames) {
  std::string body;
  LE(body, static_cast<uint64_t>(rate), 4);
  body += static_cast<char>(bits);
  body += static_cast<char>(channels);
  LE(body, static_cast<uint64_t>(codec), 2);
  LE(body, 0, 4);
  return VocBlock(9, body + PcmSamples(channels, bits, frames, false, false));
}

// A four-channel module of one pattern playing one sample.
std::string Mod(uint64_t declaredWords = 32) {
  std::string out = "vorn seed";
  out.resize(20, '\0');
  for (int s = 0; s < 31; ++s) {
    std::string sample = s == 0 ? "tone" : "";
    sample.resize(22, '\0');
    BE(sample, s == 0 ? declaredWords : 0, 2);
    sample += '\0';                   // finetune
    sample += static_cast<char>(64);  // volume
    BE(sample, 0, 2);                 // repeat start
    BE(sample, 1, 2);                 // repeat length: none
    out += sample;
  }
  out += '\x01';  // song length
  out += '\x7f';
  out += std::string(128, '\0');
  out += "M.K.";
  for (int row = 0; row < 64; ++row) {
    for (int channel = 0; channel < 4; ++channel) {
      std::string cell(4, '\0');
      if (row % 16 == 0 && channel == row / 16) {
        const int period = 428 >> (channel % 2);
        cell[0] = static_cast<char>(period >> 8);  // sample 1: high nibble 0
        cell[1] = static_cast<char>(period & 0xff);
        cell[2] = '\x10';  // sample 1: low nibble, no effect
      }
      out += cell;
    }
  }
  for (int i = 0; i < 64; ++i) out += static_cast<char>(std::lround(Tone(i * 4, 0) * 127));
  return out;
}

// Sets the granule position of the Ogg stream's last page.
std::string OggWithLastGranule(std::string bytes, uint64_t granule) {
  const size_t last = bytes.rfind("OggS");
  PutAt(bytes, last + 6, granule, 8, false);
  vorn::testing::FixOggCrc(bytes, last);
  return bytes;
}

void WavSeeds() {
  Seed("wav-pcm8-mono", WAV, PcmWav(11025, 1, 8, 1500));
  Seed("wav-pcm16-stereo", WAV, PcmWav(22050, 2, 16, 1500));
  Seed("wav-pcm16-stereo-device-11025-u8-mono", WAV | RATE_11025 | MONO | U8, PcmWav(22050, 2, 16, 1500));
  Seed("wav-pcm16-mono-device-44100", WAV | RATE_44100, PcmWav(8000, 1, 16, 800));
  Seed("wav-msadpcm-stereo", WAV, AdpcmWav(true, 22050, 2, 512, 3));
  Seed("wav-msadpcm-mono-unnamed", NO_EXTENSION, AdpcmWav(true, 11025, 1, 256, 3));
  Seed("wav-imaadpcm-mono", WAV, AdpcmWav(false, 22050, 1, 256, 3));
  Seed("wav-imaadpcm-stereo-device-44100-mono", WAV | RATE_44100 | MONO, AdpcmWav(false, 44100, 2, 512, 3));
  // Hostile: the data chunk runs past the end; the fmt chunk of an ADPCM
  // file says more samples per block than a block holds.
  std::string wav = PcmWav(22050, 2, 16, 1500);
  PutAt(wav, 40, 0x7ffffff0, 4, false);
  Seed("wav-data-past-end", WAV, wav);
  std::string adpcm = AdpcmWav(false, 22050, 1, 256, 3);
  PutAt(adpcm, 20 + 18, 2000, 2, false);
  Seed("wav-imaadpcm-samples-per-block", WAV, adpcm);
}

void AiffSeeds() {
  Seed("aiff-16-stereo", AIFF, Aiff(22050, 2, 16, 1500, 1500));
  Seed("aiff-8-mono-unnamed", NO_EXTENSION, Aiff(11025, 1, 8, 1500, 1500));
  Seed("aiff-16-mono-device-11025-u8", AIFF | RATE_11025 | U8, Aiff(44100, 1, 16, 1500, 1500));
  Seed("8svx-mono", AIFF, Svx(8000, 1500));
  Seed("8svx-mono-device-44100-mono", NO_EXTENSION | RATE_44100 | MONO, Svx(22050, 1500));
  // Hostile: the COMM chunk's frames run far past the sound data.
  Seed("aiff-frames-past-end", AIFF, Aiff(22050, 2, 16, 1500, 0x40000000));
}

void VocSeeds() {
  Seed("voc-8-mono", VOC, VocHeader() + VocSound(11025, 2000) + std::string(1, '\0'));
  Seed("voc-8-mono-silence", VOC,
       VocHeader() + VocSound(22050, 500) + VocSilence(1000, 22050) + VocSound(22050, 500) + std::string(1, '\0'));
  Seed("voc-new-format-8-stereo", VOC, VocHeader() + VocSound9(22050, 2, 8, 0, 1000) + std::string(1, '\0'));
  Seed("voc-new-format-16-mono", VOC, VocHeader() + VocSound9(22050, 1, 16, 4, 1000) + std::string(1, '\0'));
  // Hostile: 4,096 silence blocks of 65,536 samples each, 7 bytes apiece;
  // a data offset past the end of the file.
  std::string silence = VocHeader() + VocSound(22050, 1000);
  for (int i = 0; i < 4096; ++i) silence += VocSilence(65536, 22050);
  Seed("voc-silence-blocks", VOC, silence + std::string(1, '\0'));
  Seed("voc-offset-past-end", VOC, VocHeader(0xfff0) + VocSound(11025, 200) + std::string(1, '\0'));
  // Hostile: blocks after the terminator. The loader's loop takes the
  // terminator for a block of nothing to read, and its next read fetches
  // the block after it into a buffer that has no room for it.
  Seed("voc-sound-after-terminator", VOC,
       VocHeader() + VocSound(22050, 1000) + std::string(1, '\0') + VocSound(22050, 3000) + std::string(1, '\0'));
  Seed("voc-silence-after-terminator", VOC,
       VocHeader() + VocSound(22050, 1000) + std::string(1, '\0') + VocSilence(60000, 22050) + std::string(1, '\0'));
}

void OggSeeds() {
  const std::string ogg = vorn::testing::MakeOggVorbis(22050, 2, 4000);
  Seed("ogg-vorbis-stereo", OGG, ogg);
  Seed("ogg-vorbis-stereo-unnamed", NO_EXTENSION, ogg);
  Seed("ogg-vorbis-mono-device-44100-u8", OGG | RATE_44100 | U8, vorn::testing::MakeOggVorbis(11025, 1, 2000));
  // Hostile: a last granule position of 2^40 frames (the effect loader
  // sizes its buffer by it), and one of 2^63 - 1; a rate of 1 Hz.
  Seed("ogg-last-granule-2p40", OGG, OggWithLastGranule(ogg, 1ULL << 40));
  Seed("ogg-last-granule-max", OGG, OggWithLastGranule(ogg, 0x7fffffffffffffffULL));
  Seed("ogg-rate-1", OGG, vorn::testing::PatchOggVorbis(ogg, -1, 1));
}

void FlacSeeds() {
  using vorn::testing::CFlacFile;
  using vorn::testing::MakeFlacFile;
  using vorn::testing::PatchFlac;
  using vorn::testing::PatchFlacTotal;
  const CFlacFile stereo = MakeFlacFile(22050, 2, 16, 8192, 4096);
  const std::string flac = stereo.Bytes();
  Seed("flac-16-stereo", FLAC, flac);
  Seed("flac-16-stereo-unnamed", NO_EXTENSION, flac);
  Seed("flac-16-stereo-device-44100-u8-mono", FLAC | RATE_44100 | U8 | MONO, flac);
  // Hostile as music: SDL_mixer's music player plays no FLAC but 16-bit
  // stereo, and hangs when it starts other music of two seconds again.
  Seed("flac-8-mono", FLAC, MakeFlacFile(11025, 1, 8, 3000, 1024).Bytes());
  Seed("flac-16-mono-2s", FLAC, MakeFlacFile(22050, 1, 16, 44100, 4096).Bytes());
  // Frames longer than the music player's buffer takes at once.
  Seed("flac-frames-of-4608", FLAC, MakeFlacFile(22050, 2, 16, 12000, 4608).Bytes());
  // An ID3 tag of 128 bytes before the stream: music reads past it.
  std::string id3 = "ID3\x03";
  id3 += std::string(2, '\0');
  id3 += std::string("\x00\x00\x01\x00", 4);  // 128 as four 7-bit bytes
  id3 += std::string(128, '\0');
  Seed("flac-id3-128", FLAC, id3 + flac);
  // Hostile: a STREAMINFO total below what the frames hold (8191, 1) and
  // far above it (2^30); frames that do not begin at sample 0; STREAMINFO
  // of stereo over mono frames; of another rate and other bits than the
  // frames.
  Seed("flac-total-8191", FLAC, PatchFlacTotal(flac, 8191));
  Seed("flac-total-1", FLAC, PatchFlacTotal(flac, 1));
  Seed("flac-total-2p30", FLAC, PatchFlacTotal(flac, 1ULL << 30));
  Seed("flac-total-0", FLAC, PatchFlacTotal(flac, 0));
  CFlacFile firstMissing = stereo;
  firstMissing.frames.erase(firstMissing.frames.begin());
  Seed("flac-first-frame-not-0", FLAC, PatchFlacTotal(firstMissing.Bytes(), 4096));
  Seed("flac-stereo-info-mono-frames", FLAC, PatchFlac(MakeFlacFile(22050, 1, 16, 8192, 4096).Bytes(), -1, 2));
  Seed("flac-rate-44100-info-22050-frames", FLAC, PatchFlac(flac, 44100));
  Seed("flac-bits-24-info-16-frames", FLAC, PatchFlac(flac, -1, -1, 24));
  Seed("flac-16-info-8-frames", FLAC, PatchFlac(MakeFlacFile(22050, 1, 8, 8192, 4096).Bytes(), -1, -1, 16));
  // A SEEKTABLE as the flac tool writes one: every start of music seeks to
  // sample 0 by it.
  Seed("flac-seek-table", FLAC, vorn::testing::MakeFlacWithSeekTable(22050, 8192, 2048));
  // Hostile: the seek point at sample 0 names frames hidden in the samples
  // of a verbatim frame that a front-to-back read takes whole: one of
  // another channel count, and two that leave a gap of 4,096 samples (the
  // decoder fills it with silence past the player's buffer).
  using vorn::testing::FlacToneFrame;
  using vorn::testing::MakeFlacWithHiddenFrames;
  Seed("flac-seek-hidden-mono", FLAC, MakeFlacWithHiddenFrames({FlacToneFrame(1, 0)}, 1024).Bytes());
  const std::string gap = MakeFlacWithHiddenFrames({FlacToneFrame(2, 0), FlacToneFrame(2, 5120, 1)}, 1024).Bytes();
  Seed("flac-seek-hidden-gap", FLAC, gap);
  Seed("flac-seek-hidden-gap-plain-start", FLAC | PLAIN_START, gap);
  // Hostile: false frame starts, each with a good header CRC and a frame
  // that fails its own, every one of which sends the decoder reading on.
  Seed("flac-resync", FLAC, vorn::testing::MakeFlacResyncFile(300));
  // Music whose silent frames the check reads itself, libFLAC only
  // stepping over them: long ones, ones coded as sides (one out of range,
  // which libFLAC drops and fills), between frames of sound; and FIXED
  // frames whose residual holds no bits, which libFLAC decodes sample by
  // sample, a few and more than the check lets it.
  using vorn::testing::ConstantFlacFrame;
  using vorn::testing::FlacFrameOf;
  using vorn::testing::FlacMusicOf;
  const auto silence = [](uint64_t sample, uint32_t size) { return ConstantFlacFrame(sample, size); };
  Seed("flac-silence-65535", FLAC, vorn::testing::FlacMusicOfFrames(40, 65535, silence));
  const std::string sound = vorn::testing::VerbatimFlacFrame(4096, 4096, std::string("\x10\x20\x30\x40", 4));
  Seed("flac-silence-between-sound", FLAC,
       FlacMusicOf({ConstantFlacFrame(0, 4096), sound, ConstantFlacFrame(8192, 4096, 5, -5)}, 12288));
  const std::string sides = FlacFrameOf(4096, 4096, vorn::testing::FLAC_MID_SIDE, {{100, 0, false}, {-3, 0, false}});
  const std::string outOfRange =
      FlacFrameOf(8192, 4096, vorn::testing::FLAC_LEFT_SIDE, {{0, 0, false}, {-32768, 0, false}});
  Seed("flac-silence-sides", FLAC, FlacMusicOf({ConstantFlacFrame(0, 4096), sides, ConstantFlacFrame(8192, 4096)}, 12288));
  Seed("flac-silence-side-out-of-range", FLAC,
       FlacMusicOf({ConstantFlacFrame(0, 4096), sides, outOfRange, ConstantFlacFrame(12288, 4096)}, 16384));
  Seed("flac-fixed-no-bits-4", FLAC, vorn::testing::FlacMusicOfFrames(4, 65535, vorn::testing::SilentFixedFlacFrame));
  Seed("flac-fixed-no-bits-40", FLAC, vorn::testing::FlacMusicOfFrames(40, 65535, vorn::testing::SilentFixedFlacFrame));
}

void MidiModSeeds() {
  using namespace vorn::testing;
  const std::string midi = MidiHeader(0, 1) + MidiTrack(MidiNotes());
  Seed("midi", MID, midi);
  Seed("midi-unnamed-device-11025-u8-mono", NO_EXTENSION | RATE_11025 | U8 | MONO, midi);
  Seed("midi-track-past-end", MID, MidiHeader(0, 1) + MidiChunk("MTrk", 0x7ffffff0, MidiNotes()));
  // Hostile: a chunk where a track is read that is stepped over backwards
  // (FluidSynth's reader goes round for ever), and the file fuzzing found.
  Seed("midi-chunk-stepped-back", MID,
       MidiHeader(0, 1) + MidiChunk("XXXX", 0xfffffffc, "abcd") + MidiTrack(MidiNotes()));
  Seed("midi-found-by-fuzzing", NO_EXTENSION | RATE_11025 | U8 | MONO,
       MidiHeader(0, 1) + MidiChunk("MXrk", 23, std::string("\x00\xc0\x00\x00\x90\x3c\x64\x60\x80\x3c\x00\x00", 12)) +
           std::string(119, '\xff') + std::string("\x90\x40\x64\x60\x80\x40\x00\x00\xff\x2f\x00", 11));
  // A MIDI of many events, 2 bytes each: FluidSynth allocates one for
  // each as the music starts.
  Seed("midi-many-events", MID, MidiManyEvents(2000));
  // Hostile to the audio thread: note-ons of one key at once, as many as
  // may be (played) and one more (refused); text and system exclusive
  // data, which FluidSynth copies.
  const uint32_t atOnce = static_cast<uint32_t>(vorn::MIDI_MAX_CHANNEL_WORK_AT_ONCE);
  Seed("midi-one-key-at-once", MID, MidiHeader(0, 1) + MidiNotesAtOnce(atOnce));
  Seed("midi-one-key-past-once", MID, MidiHeader(0, 1) + MidiNotesAtOnce(atOnce + 1));
  Seed("midi-data-heavy", MID, MidiDataFile(2000, 60000));
  Seed("mod", MOD, Mod());
  Seed("mod-unnamed-device-44100", NO_EXTENSION | RATE_44100, Mod());
  Seed("mod-sample-past-end", MOD, Mod(0xffff));
}

// FLAC music and MIDI at the edges of the frame walk's and the instants'
// rules: a side's wasted bits put back before its coding is undone, a right
// side of 32768, block sizes and rates coded in the header, numbers led by
// 10xxxxxx (damaged copies of them, 5.2 million samples in 1.5 KB), a false
// start right after a frame the check reads, sound and silence by turns;
// running status carried into the next track, and tracks merged earliest
// first within an instant.
void FlacMidiEdgeSeeds() {
  using namespace vorn::testing;
  const CFlacSubframe zero = {0, 0, false};
  Seed("flac-side-wasted-out-of-range", FLAC,
       FlacMusicOf({ConstantFlacFrame(0, 4096), FlacFrameOf(4096, 4096, FLAC_LEFT_SIDE, {zero, {-16384, 1, false}}),
                    ConstantFlacFrame(8192, 4096)},
                   12288));
  Seed("flac-right-side-32768", FLAC,
       FlacMusicOf({FlacFrameOf(0, 4096, FLAC_RIGHT_SIDE, {{32768, 0, false}, zero}), ConstantFlacFrame(4096, 4096)},
                   8192));
  std::vector<std::string> coded;
  uint64_t sample = 0;
  for (unsigned code = 8; code < 16; ++code) {
    CFlacHeaderCodes codes;
    codes.blockCode = code;
    coded.push_back(FlacFrameOf(sample, 0, FLAC_STEREO, {zero, zero}, codes));
    sample += 256u << (code - 8);
  }
  CFlacHeaderCodes rate13;
  rate13.rateCode = 13;
  rate13.rateField = 44100;
  coded.push_back(FlacFrameOf(sample, 4096, FLAC_STEREO, {zero, zero}, rate13));
  CFlacHeaderCodes rate14;
  rate14.rateCode = 14;
  rate14.rateField = 4410;
  coded.push_back(FlacFrameOf(sample + 4096, 4096, FLAC_STEREO, {zero, zero}, rate14));
  Seed("flac-coded-sizes-and-rates", FLAC, FlacMusicOf(coded, sample + 8192));
  std::vector<std::string> copies;
  for (uint64_t i = 0; i < 40; ++i) {
    CFlacHeaderCodes codes;
    codes.number = FlacNumberLedBy10(16 * i);
    std::string copy = FlacFrameOf(16 * i, 65535, FLAC_STEREO, {zero, zero}, codes);
    copy.back() = static_cast<char>(copy.back() ^ 1);
    copies.push_back(copy);
    copies.push_back(ConstantFlacFrame(16 * i, 16));
  }
  Seed("flac-damaged-copies-led-by-10", FLAC, FlacMusicOf(copies, 640));
  const std::string placed = VerbatimFlacFrame(0, 16, "").substr(0, 41) + '\x08';
  std::string lost("\xff\xf8\x70\x18\x00\x03\xff", 7);
  lost += static_cast<char>(FlacCrc(lost, 8, 0x07));
  lost += std::string("\x10\xe0\x00", 3);
  std::string lostStarts;
  for (int i = 0; i < 8; ++i) lostStarts += lost;
  Seed("flac-false-starts-after-silence", FLAC,
       FlacMusicOf({ConstantFlacFrame(0, 16), placed, lostStarts, ConstantFlacFrame(16, 16)}, 32));
  std::vector<std::string> turns;
  for (uint64_t i = 0; i < 14; ++i) {
    turns.push_back(VerbatimFlacFrame(2048 * i, 1024, std::string("\x10\x20\x30\x40", 4)));
    turns.push_back(ConstantFlacFrame(2048 * i + 1024, 1024));
  }
  Seed("flac-sound-and-silence-by-turns", FLAC, FlacMusicOf(turns, 2048 * 14));
  const std::string noteOn("\x00\x90\x3c\x64", 4);
  std::string dataBytes;
  for (int i = 0; i < 32; ++i) dataBytes += std::string("\x00\x3c\x64", 3);
  Seed("midi-running-status-into-next-track", MID,
       MidiHeader(1, 2) + MidiTrack(noteOn) + MidiTrack(dataBytes + MIDI_END_OF_TRACK));
  std::string atOne = std::string("\x01\x90\x3c\x64", 4), atZero = noteOn;
  for (int i = 1; i < 16; ++i) atOne += std::string("\x00\x3c\x64", 3);
  for (int i = 1; i < 17; ++i) atZero += std::string("\x00\x3c\x64", 3);
  Seed("midi-tracks-merged-earliest-first", MID,
       MidiHeader(1, 2) + MidiTrack(atOne + MIDI_END_OF_TRACK) + MidiTrack(atZero + MIDI_END_OF_TRACK));
}

// Vorbis setup headers at what libvorbis is let build: a setup of the
// most codebook entries and values and the largest residue map the check
// passes (libvorbis builds the tables of books no mode uses all the same),
// and one past the entries.
void VorbisSetupSeeds() {
  const std::string tone = vorn::testing::MakeOggVorbis(22050, 2, 2000);
  Seed("ogg-vorbis-setup-at-limits", OGG, vorn::testing::OggWithSetupOf(tone, 65536, 262144, 32768));
  Seed("ogg-vorbis-setup-past-entries", OGG, vorn::testing::OggWithSetupOf(tone, 65537, 262144, 32768));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output-folder\n", argv[0]);
    return 2;
  }
  theFolder = argv[1];
  WavSeeds();
  AiffSeeds();
  VocSeeds();
  OggSeeds();
  FlacSeeds();
  MidiModSeeds();
  FlacMidiEdgeSeeds();
  VorbisSetupSeeds();
  std::printf("%d seeds in %s\n", theCount, theFolder.c_str());
  return 0;
}
