// AIFF and 8SVX files: their headers are checked before SDL_mixer gets
// them, as effect and as music, against the limits its converter takes and
// against the file's size; what it plays today still plays.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "vorn/tasks/task_sdlmixer/soundformats/aiffheader.h"

namespace vorn {
namespace testing {
namespace {

std::string IffChunk(const std::string& id, uint32_t claimed, const std::string& body) {
  std::string out = id;
  PutBE(out, claimed, 4);
  return out + body;
}

std::string IffChunk(const std::string& id, const std::string& body) {
  return IffChunk(id, static_cast<uint32_t>(body.size()), body);
}

// An 80-bit extended float: sign and exponent, then the mantissa with its
// leading one.
std::string Extended(uint16_t signAndExponent, uint64_t mantissa) {
  std::string out;
  PutBE(out, signAndExponent, 2);
  PutBE(out, static_cast<uint32_t>(mantissa >> 32), 4);
  PutBE(out, static_cast<uint32_t>(mantissa), 4);
  return out;
}

// A whole number of Hz as an extended float.
std::string ExtendedRate(uint64_t hz) {
  if (hz == 0) return std::string(10, '\0');
  int power = 63;
  while (!(hz >> power)) --power;
  return Extended(static_cast<uint16_t>(16383 + power), hz << (63 - power));
}

// An AIFF file to taste; by default 20 ms of 16-bit mono at 22050 Hz, the
// device's own rate.
struct CAiffSpec {
  uint32_t channels = 1;
  uint32_t frames = 441;
  uint32_t bits = 16;
  std::string rate = ExtendedRate(22050);
  int64_t dataFrames = -1;  // frames of sound data written; -1: frames
  uint32_t offset = 0;      // the SSND chunk's offset, as bytes before the data
  int64_t ssndClaimed = -1; // -1: the right size
  uint32_t commSize = 18;   // bytes of the COMM chunk written (and claimed)
  std::string type = "AIFF";
  std::string before;       // chunks before the COMM chunk
  std::string between;      // chunks between the COMM and the SSND chunk
  std::string after;        // chunks after the SSND chunk
  bool ssndFirst = false;
  int64_t cutAt = -1;       // -1: the whole file
};

std::string MakeAiff(const CAiffSpec& spec) {
  std::string comm;
  PutBE(comm, spec.channels, 2);
  PutBE(comm, spec.frames, 4);
  PutBE(comm, spec.bits, 2);
  comm += spec.rate;
  comm.resize(spec.commSize, '\0');
  const uint64_t frames = spec.dataFrames >= 0 ? static_cast<uint64_t>(spec.dataFrames) : spec.frames;
  std::string ssnd;
  PutBE(ssnd, spec.offset, 4);
  PutBE(ssnd, 0, 4);
  ssnd += std::string(spec.offset, 'o');
  for (uint64_t i = 0; i < frames * spec.channels * spec.bits / 16; ++i) PutBE(ssnd, 0x0400 + (i % 64) * 16, 2);
  const std::string commChunk = IffChunk("COMM", comm);
  const std::string ssndChunk =
      IffChunk("SSND", spec.ssndClaimed >= 0 ? static_cast<uint32_t>(spec.ssndClaimed) : ssnd.size(), ssnd);
  const std::string chunks = spec.before + (spec.ssndFirst ? ssndChunk + spec.between + commChunk
                                                            : commChunk + spec.between + ssndChunk) +
                             spec.after;
  std::string out = "FORM";
  PutBE(out, static_cast<uint32_t>(4 + chunks.size()), 4);
  out += spec.type + chunks;
  if (spec.cutAt >= 0) out.resize(static_cast<size_t>(spec.cutAt));
  return out;
}

// Writes a 32-bit big-endian value into the file's bytes at offset.
std::string PatchedBE(std::string file, size_t offset, uint32_t value) {
  std::string bytes;
  PutBE(bytes, value, 4);
  return file.replace(offset, 4, bytes);
}

CAiffSpec With(void (*change)(CAiffSpec&)) {
  CAiffSpec spec;
  change(spec);
  return spec;
}

// An 8SVX file: 8-bit mono, its rate a 16-bit number.
std::string Make8svx(uint32_t rate, uint32_t samples = 441, int64_t bodyClaimed = -1) {
  std::string vhdr;
  PutBE(vhdr, samples, 4);
  PutBE(vhdr, 0, 4);
  PutBE(vhdr, 0, 4);
  PutBE(vhdr, rate, 2);
  vhdr += std::string("\x01\x00\x00\x01\x00\x00", 6);  // one octave, no compression, full volume
  const std::string body(samples, '\x10');
  const std::string chunks =
      IffChunk("VHDR", vhdr) + IffChunk("BODY", bodyClaimed >= 0 ? static_cast<uint32_t>(bodyClaimed) : samples, body);
  std::string out = "FORM";
  PutBE(out, static_cast<uint32_t>(4 + chunks.size()), 4);
  return out + "8SVX" + chunks;
}

const std::string theRefused = "AIFF header refused: ";

// The lines of a file refused the same way as effect and as music.
CSoundCase Refused(const char* name, const std::string& bytes, const std::string& reason) {
  return {name, bytes, theRefused + reason, theRefused + reason};
}

std::string TooFar(uint64_t hz) {
  return "sample rate " + std::to_string(hz) + " Hz is more than 16 times from the device's 22050 Hz";
}

std::vector<CSoundCase> AiffCases() {
  return {
      // What plays.
      {"16-bit mono", MakeAiff(CAiffSpec()), "", ""},
      {"8-bit stereo", MakeAiff(With([](CAiffSpec& a) { a.channels = 2, a.bits = 8; })), "", ""},
      {"eight channels", MakeAiff(With([](CAiffSpec& a) { a.channels = 8; })), "", ""},
      {"rate just inside 16 times below", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(1379); })), "", ""},
      {"rate 16 times above", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(352800), a.frames = 7056; })),
       "", ""},
      {"rate of 22050.5 Hz", MakeAiff(With([](CAiffSpec& a) { a.rate = Extended(16383 + 14, 0xac45ull << 48); })), "",
       ""},
      {"SSND before COMM, chunks around", MakeAiff(With([](CAiffSpec& a) {
         a.ssndFirst = true;
         a.before = IffChunk("NAME", "abcd");
         a.between = IffChunk("ANNO", "made here!");
         a.after = IffChunk("junk", 0xfffffff0, "");
       })),
       "", ""},
      {"SSND offset", MakeAiff(With([](CAiffSpec& a) { a.offset = 6; })), "", ""},
      {"SSND size past the end, the frames inside", MakeAiff(With([](CAiffSpec& a) { a.ssndClaimed = 0xffffffff; })),
       "", ""},
      {"fewer frames than the data", MakeAiff(With([](CAiffSpec& a) { a.frames = 400, a.dataFrames = 441; })), "", ""},
      {"a second COMM before the SSND counts", MakeAiff(With([](CAiffSpec& a) {
         a.bits = 24;
         a.between = MakeAiff(CAiffSpec()).substr(12, 26);
       })),
       "", ""},
      // Only the effect loader skips the pad byte after an odd-sized chunk.
      {"odd chunk with its pad byte", MakeAiff(With([](CAiffSpec& a) { a.before = IffChunk("NAME", 5, std::string("abcde\0", 6)); })),
       "", theRefused + "odd-sized chunk \"NAME\" (5 bytes) before the sound data: music reads no pad byte"},

      // Channels and sample size; 0 and 256 channels crash the converter.
      Refused("0 channels", MakeAiff(With([](CAiffSpec& a) { a.channels = 0; })), "0 channels, 1 to 8 are played"),
      Refused("9 channels", MakeAiff(With([](CAiffSpec& a) { a.channels = 9; })), "9 channels, 1 to 8 are played"),
      Refused("255 channels", MakeAiff(With([](CAiffSpec& a) { a.channels = 255, a.frames = 4; })),
              "255 channels, 1 to 8 are played"),
      Refused("256 channels", MakeAiff(With([](CAiffSpec& a) { a.channels = 256, a.frames = 4; })),
              "256 channels, 1 to 8 are played"),
      Refused("65535 channels", MakeAiff(With([](CAiffSpec& a) { a.channels = 65535, a.frames = 1; })),
              "65535 channels, 1 to 8 are played"),
      Refused("0 bits", MakeAiff(With([](CAiffSpec& a) { a.bits = 0; })), "0 bits per sample, 8 or 16 are played"),
      Refused("12 bits", MakeAiff(With([](CAiffSpec& a) { a.bits = 12; })), "12 bits per sample, 8 or 16 are played"),
      Refused("24 bits", MakeAiff(With([](CAiffSpec& a) { a.bits = 24; })), "24 bits per sample, 8 or 16 are played"),

      // Rates: SDL_mixer's whole part of the extended float.
      Refused("rate 0", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(0); })), "sample rate 0 Hz"),
      Refused("rate 0.75", MakeAiff(With([](CAiffSpec& a) { a.rate = Extended(16382, 3ull << 62); })),
              "sample rate 0 Hz"),
      Refused("rate 1", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(1); })), TooFar(1)),
      Refused("rate 2", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(2); })), TooFar(2)),
      Refused("rate just outside 16 times below", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(1378); })),
              TooFar(1378)),
      Refused("rate just outside 16 times above", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(352801); })),
              TooFar(352801)),
      Refused("rate 2e8", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(200000000); })), TooFar(200000000)),
      Refused("rate 4e9", MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(4000000000u); })),
              TooFar(4000000000u)),
      Refused("rate 2^63", MakeAiff(With([](CAiffSpec& a) { a.rate = Extended(16383 + 63, 1ull << 63); })),
              TooFar(1ull << 63)),
      Refused("rate 2^64", MakeAiff(With([](CAiffSpec& a) { a.rate = Extended(16383 + 64, 1ull << 63); })),
              "sample rate of 2^64 Hz or more"),
      Refused("rate -22050", MakeAiff(With([](CAiffSpec& a) { a.rate = Extended(0x8000 | (16383 + 14), 0xac44ull << 48); })),
              "negative sample rate"),
      Refused("rate infinite", MakeAiff(With([](CAiffSpec& a) { a.rate = Extended(0x7fff, 1ull << 63); })),
              "sample rate is not a finite number"),

      // The sound data against the file.
      Refused("one frame more than the data", MakeAiff(With([](CAiffSpec& a) { a.frames = 442, a.dataFrames = 441; })),
              "sound data of 442 frames (884 bytes) runs past the end of the file (882 bytes left)"),
      Refused("4294967295 frames", MakeAiff(With([](CAiffSpec& a) { a.frames = 0xffffffff, a.dataFrames = 441; })),
              "sound data of 4294967295 frames (8589934590 bytes) runs past the end of the file (882 bytes left)"),
      Refused("8-bit stereo, one frame more than the data",
              MakeAiff(With([](CAiffSpec& a) { a.channels = 2, a.bits = 8, a.frames = 442, a.dataFrames = 441; })),
              "sound data of 442 frames (884 bytes) runs past the end of the file (882 bytes left)"),
      Refused("16-bit stereo, one frame more than the data",
              MakeAiff(With([](CAiffSpec& a) { a.channels = 2, a.frames = 442, a.dataFrames = 441; })),
              "sound data of 442 frames (1768 bytes) runs past the end of the file (1764 bytes left)"),
      Refused("16-bit stereo, cut one byte into the data",
              MakeAiff(With([](CAiffSpec& a) { a.channels = 2, a.cutAt = 54 + 1764 - 1; })),
              "sound data of 441 frames (1764 bytes) runs past the end of the file (1763 bytes left)"),
      Refused("8-bit stereo, 4294967295 frames",
              MakeAiff(With([](CAiffSpec& a) { a.channels = 2, a.bits = 8, a.frames = 0xffffffff, a.dataFrames = 441; })),
              "sound data of 4294967295 frames (8589934590 bytes) runs past the end of the file (882 bytes left)"),
      // 2^31 x 2 x 1 bytes would be 0 in the loaders' 32 bits.
      Refused("8-bit stereo, 2^31 frames",
              MakeAiff(With([](CAiffSpec& a) { a.channels = 2, a.bits = 8, a.frames = 1u << 31, a.dataFrames = 441; })),
              "sound data of 2147483648 frames (4294967296 bytes) runs past the end of the file (882 bytes left)"),
      Refused("cut one byte into the data", MakeAiff(With([](CAiffSpec& a) { a.cutAt = 935; })),
              "sound data of 441 frames (882 bytes) runs past the end of the file (881 bytes left)"),
      Refused("SSND offset of 4294967295", PatchedBE(MakeAiff(CAiffSpec()), 46, 0xffffffff),
              "sound data of 441 frames (882 bytes) runs past the end of the file (0 bytes left)"),

      // The chunks.
      Refused("COMM chunk of 16 bytes", MakeAiff(With([](CAiffSpec& a) { a.commSize = 16; })),
              "COMM chunk of 16 bytes, 18 needed"),
      Refused("cut in the COMM chunk", MakeAiff(With([](CAiffSpec& a) { a.cutAt = 30; })),
              "chunk \"COMM\" of 18 bytes runs past the end of the file (10 bytes left)"),
      Refused("cut before the SSND chunk", MakeAiff(With([](CAiffSpec& a) { a.cutAt = 12 + 26; })), "no SSND chunk"),
      Refused("cut in the SSND header", MakeAiff(With([](CAiffSpec& a) { a.cutAt = 12 + 26 + 12; })),
              "chunk \"SSND\" of 890 bytes runs past the end of the file (4 bytes left)"),
      Refused("a chunk before that runs past the end", MakeAiff(With([](CAiffSpec& a) { a.before = IffChunk("junk", 2000, ""); })),
              "chunk \"junk\" of 2000 bytes runs past the end of the file (924 bytes left)"),
      Refused("a chunk of 0 bytes before", MakeAiff(With([](CAiffSpec& a) { a.before = IffChunk("junk", ""); })),
              "no COMM chunk before the chunk \"junk\" of 0 bytes"),
      // As music, SDL_mixer tells a file without a known extension by its
      // first twelve bytes.
      {"FORM and nothing else", "FORM", theRefused + "not a complete FORM header",
       "Sound file refused: 4 bytes and no known extension, too few to tell its format"},
      Refused("FORM size read as the type", "FORMFFIAAIFF" + MakeAiff(CAiffSpec()).substr(12),
              "FORM size \"FFIA\", which SDL_mixer takes for the type"),

      // Other FORM types are SDL_mixer's to refuse; only its effect loader
      // reads 8SVX.
      {"AIFC", MakeAiff(With([](CAiffSpec& a) { a.type = "AIFC"; })),
       "SDL_Mixer says: Unrecognized file type (not AIFF nor 8SVX)", "SDL_Mixer says: Unrecognized file type (not AIFF)"},
      {"8SVX", Make8svx(22050), "", "SDL_Mixer says: Unrecognized file type (not AIFF)"},
      {"8SVX just inside 16 times below", Make8svx(1379), "", "SDL_Mixer says: Unrecognized file type (not AIFF)"},
      {"8SVX at 0 Hz", Make8svx(0), "8SVX header refused: sample rate 0 Hz",
       "SDL_Mixer says: Unrecognized file type (not AIFF)"},
      {"8SVX at 1 Hz", Make8svx(1), "8SVX header refused: " + TooFar(1),
       "SDL_Mixer says: Unrecognized file type (not AIFF)"},
      {"8SVX at 1378 Hz", Make8svx(1378), "8SVX header refused: " + TooFar(1378),
       "SDL_Mixer says: Unrecognized file type (not AIFF)"},
      // The loader stops at a chunk of 0 bytes, a last one too.
      {"8SVX of an empty BODY at the end", Make8svx(22050, 0),
       "8SVX header refused: no BODY chunk before the chunk \"BODY\" of 0 bytes",
       "SDL_Mixer says: Unrecognized file type (not AIFF)"},
      {"8SVX BODY past the end", Make8svx(22050, 441, 442),
       "8SVX header refused: chunk \"BODY\" of 442 bytes runs past the end of the file (441 bytes left)",
       "SDL_Mixer says: Unrecognized file type (not AIFF)"},
  };
}

class AiffHeaderTest : public SoundFileTest {};

TEST_F(AiffHeaderTest, EffectsAndMusicGetOnlyHeadersTheMixerCanTake) {
  ASSERT_NE(StartAudio(), nullptr);
  ExpectCases(AiffCases(), "case", ".aiff");
}

// Effects are decoded whole and converted for the device in one buffer of
// at most SOUND_MAX_DECODED_BYTES; music is streamed. On a 44100 Hz
// 6-channel 16-bit device, 8-bit mono at 2757 Hz takes 2 x 6 bytes a frame
// 16 times over for the rate: 192 bytes, at most 1398101 frames.
TEST_F(AiffHeaderTest, EffectsWhoseConvertedSizeIsPastTheLimitAreRefused) {
  ASSERT_NE(StartAudio(", 44100, \"S16LSB\", 6"), nullptr);
  auto slow = [](uint32_t frames, uint32_t channels = 1) {
    CAiffSpec spec;
    spec.channels = channels;
    spec.bits = 8;
    spec.rate = ExtendedRate(2757);
    spec.frames = frames;
    spec.dataFrames = 1398102;
    return MakeAiff(spec);
  };
  const std::string tooLarge = " header refused: 1398102 sample frames of 1 channels of 8 bits take 268435584 bytes "
                               "converted for the device, more than 268435456";
  WriteFile("long.aiff", slow(1398102));
  ExpectEffectAndMusic("long.aiff", "AIFF" + tooLarge, "");
  // Stereo to 6 channels takes 3 times, not 6: the same 192 bytes a frame,
  // its channels counted once.
  WriteFile("long-stereo.aiff", slow(1398102, 2));
  ExpectEffectAndMusic("long-stereo.aiff",
                       "AIFF header refused: 1398102 sample frames of 2 channels of 8 bits take 268435584 bytes "
                       "converted for the device, more than 268435456",
                       "");
  std::istringstream stereo(slow(1398101, 2));
  EXPECT_EQ("", CheckAiffHeader(stereo, 44100, CMixerLoader::EFFECT));
  WriteFile("long.8svx", Make8svx(2757, 1398102));
  ExpectEffectAndMusic("long.8svx", "8SVX" + tooLarge, "SDL_Mixer says: Unrecognized file type (not AIFF)");
  // The other sides, without loading 256 MiB.
  std::istringstream aiff(slow(1398101));
  EXPECT_EQ("", CheckAiffHeader(aiff, 44100, CMixerLoader::EFFECT));
  std::istringstream svx(Make8svx(2757, 1398101));
  EXPECT_EQ("", CheckAiffHeader(svx, 44100, CMixerLoader::EFFECT));
}

TEST(AiffHeader, TheRateIsCheckedAgainstTheDeviceOnlyWhenThereIsOne) {
  std::istringstream slow(MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(1000); })));
  EXPECT_EQ("", CheckAiffHeader(slow, 0, CMixerLoader::MUSIC));
  EXPECT_EQ("", CheckAiffHeader(slow, 16000, CMixerLoader::EFFECT));
  EXPECT_EQ("sample rate 1000 Hz is more than 16 times from the device's 16001 Hz",
            CheckAiffHeader(slow, 16001, CMixerLoader::EFFECT));
  std::istringstream still(MakeAiff(With([](CAiffSpec& a) { a.rate = ExtendedRate(0); })));
  EXPECT_EQ("sample rate 0 Hz", CheckAiffHeader(still, 0, CMixerLoader::MUSIC));
  EXPECT_TRUE(LooksLikeAiff("FORM"));
  EXPECT_TRUE(LooksLikeAiff("FORMxxxxAIFC"));
  EXPECT_FALSE(LooksLikeAiff("FOR"));
  EXPECT_FALSE(LooksLikeAiff("form"));
  EXPECT_FALSE(LooksLikeAiff("RIFF"));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
