// Sound files whose headers SDL cannot take: WAV headers are checked
// before a file is handed over, for effects and music alike; files of no
// format SDL_mixer knows go to it as they are.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "vorn/tasks/task_sdlmixer/soundformats/wavheader.h"

namespace vorn {
namespace testing {
namespace {

// Writes a chunk whose 4-byte size field holds claimed rather than the body's length, so cases can
// state sizes that run past the end or wrap around. No pad byte is added after an odd body, which
// the odd-sized chunk cases depend on.
std::string Chunk(const std::string& id, uint32_t claimed, const std::string& body) {
  std::string out = id;
  PutLE(out, claimed, 4);
  return out + body;
}

// The size field is the body's true length: Chunk("LIST", ten 'i') is 8 header bytes plus 10,
// giving 18 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
  return Chunk(id, static_cast<uint32_t>(body.size()), body);
}

// A WAV file to taste; by default 20 ms of 16-bit mono PCM at 22050 Hz,
// the device's own rate.
struct CWavSpec {
  // Format code for the fmt chunk's first two bytes; the expected messages name 1 as PCM, 2 as MS
  // ADPCM and 17 (0x11) as IMA ADPCM.
  uint32_t format = 1;
  uint32_t channels = 1;
  uint32_t rate = 22050;
  uint32_t bits = 16;
  int64_t blockAlign = -1;  // -1: channels x bits / 8
  uint32_t fmtSize = 16;    // bytes of the fmt chunk written (and claimed)
  std::string before;       // chunks before the fmt chunk
  std::string between;      // chunks between the fmt and the data chunk
  // 882 bytes are 441 frames of 2 bytes, which is 20 ms at 22050 Hz.
  uint32_t dataBytes = 882;
  int64_t dataClaimed = -1;  // -1: dataBytes
  int64_t riffSize = -1;     // -1: the right size
  int64_t cutAt = -1;        // -1: the whole file
};

// With the defaults, the 12-byte RIFF/WAVE header and the 24-byte fmt chunk put the 8-byte data
// header at 36, so the samples start at 44 and the file is 926 bytes long. The cases' "bytes left"
// and cut positions are counted from this layout.
std::string MakeWav(const CWavSpec& spec) {
  // For 8 channels of 16 bits the derived align is 16. With 0 channels or 0 bits it would be 0, so
  // those cases set blockAlign to 2 themselves, which isolates the fault under test.
  const uint32_t align =
      spec.blockAlign >= 0 ? static_cast<uint32_t>(spec.blockAlign) : spec.channels * spec.bits / 8;
  std::string fmt;
  PutLE(fmt, spec.format, 2);
  PutLE(fmt, spec.channels, 2);
  PutLE(fmt, spec.rate, 4);
  // The byte rate is rate times align in unsigned 32-bit arithmetic, so a rate such as 4294967295
  // wraps here. Only the rate field itself is what that case checks.
  PutLE(fmt, spec.rate * align, 4);
  PutLE(fmt, align, 2);
  PutLE(fmt, spec.bits, 2);
  // Cuts the 16 written bytes short or zero-pads them. 14 drops the bits field, 0 leaves an empty
  // fmt chunk, and 18 or 20 add zeroed extension bytes after it.
  fmt.resize(spec.fmtSize, '\0');
  std::string samples;
  // Alternating 0x00 and 0x10 bytes make each 16-bit sample 0x1000, a quiet but non-silent signal.
  for (uint32_t i = 0; i < spec.dataBytes; ++i) samples += static_cast<char>(i % 2 ? 0x10 : 0x00);
  // The claimed size may exceed the samples actually written; 883 against 882 gives "882 bytes
  // left".
  const uint32_t claimed = spec.dataClaimed >= 0 ? static_cast<uint32_t>(spec.dataClaimed) : spec.dataBytes;
  // Chunks go in the order before, fmt, between, data, so a case can place a foreign chunk on
  // either side of the fmt chunk.
  const std::string chunks = spec.before + Chunk("fmt ", fmt) + spec.between + Chunk("data", claimed, samples);
  std::string out = "RIFF";
  // The RIFF size counts "WAVE" plus the chunks but not the 8-byte RIFF header: 4 + 24 + 890 = 918
  // by default. A riffSize of 0 is kept as written, and the 0-size case expects the file to play.
  PutLE(out, spec.riffSize >= 0 ? static_cast<uint32_t>(spec.riffSize) : 4 + static_cast<uint32_t>(chunks.size()), 4);
  out += "WAVE" + chunks;
  // Truncation comes after every size is written, so the headers still claim the full lengths.
  // cutAt 30 leaves 10 of the fmt body's 16 bytes, and cutAt 40 splits the data header, which is
  // refused as "no data chunk".
  if (spec.cutAt >= 0) out.resize(static_cast<size_t>(spec.cutAt));
  return out;
}

// Takes a plain function pointer, so only captureless lambdas fit. The cases' lambdas join several
// assignments with the comma operator, and each assignment takes effect.
CWavSpec With(void (*change)(CWavSpec&)) {
  CWavSpec spec;
  change(spec);
  return spec;
}

// 20 ms of 16-bit mono AIFF at 22050 Hz: not a WAV.
std::string MakeAiff() {
  // 441 frames are 20 ms at 22050 Hz, the same length as the default WAV.
  const uint32_t frames = 441;
  std::string comm = "COMM";
  // AIFF sizes are big-endian. The COMM body is 18 bytes: 2 for channels, 4 for frames, 2 for bits
  // and 10 for the rate.
  PutBE(comm, 18, 4);
  PutBE(comm, 1, 2);
  PutBE(comm, frames, 4);
  PutBE(comm, 16, 2);
  comm += std::string("\x40\x0d\xac\x44\0\0\0\0\0\0", 10);  // 22050 as an 80-bit float
  std::string ssnd = "SSND";
  // The SSND size covers its two 4-byte offset and block-size fields plus 2 bytes per mono 16-bit
  // frame.
  PutBE(ssnd, 8 + frames * 2, 4);
  PutBE(ssnd, 0, 4);
  PutBE(ssnd, 0, 4);
  for (uint32_t i = 0; i < frames; ++i) PutBE(ssnd, 1000, 2);
  const std::string body = "AIFF" + comm + ssnd;
  std::string out = "FORM";
  // The FORM size counts the "AIFF" tag and both chunks, but not FORM's own 8-byte header.
  PutBE(out, static_cast<uint32_t>(body.size()), 4);
  return out + body;
}

struct CSoundCase {
  const char* name;
  std::string bytes;
  // The second error line after "Could not load ...", or "" for a file
  // that plays.
  std::string second;
};

// Rows run from files that must play, through format faults, to chunk-layout faults. The rate
// bounds are 22050 / 16 = 1378.125, so 1379 Hz passes and 1378 Hz fails, and 22050 × 16 = 352800
// Hz is the highest that passes.
std::vector<CSoundCase> SoundCases() {
  // An 18-byte filler chunk for the hand-built files that MakeWav cannot produce, such as one with
  // no fmt chunk at all.
  const std::string list = Chunk("LIST", std::string(10, 'i'));
  return {
      // Files that play.
      {"16-bit mono", MakeWav(CWavSpec()), ""},
      {"16-bit stereo", MakeWav(With([](CWavSpec& w) { w.channels = 2; })), ""},
      {"8-bit mono, odd data size", MakeWav(With([](CWavSpec& w) { w.bits = 8, w.dataBytes = 441; })), ""},
      {"eight channels", MakeWav(With([](CWavSpec& w) { w.channels = 8, w.dataBytes = 16 * 100; })), ""},
      {"fmt chunk with an extension", MakeWav(With([](CWavSpec& w) { w.fmtSize = 18; })), ""},
      {"LIST before fmt, other chunks before data",
       MakeWav(With([](CWavSpec& w) {
         // This chunk sits before fmt. "LIST" is one of the two names the expected messages say
         // SDL's loaders step over there.
         w.before = Chunk("LIST", std::string(10, 'i'));
         // Both chunks between fmt and data have even sizes, so no padding question arises.
         w.between = Chunk("fact", std::string(4, '\0')) + Chunk("junk", std::string(6, 'j'));
       })),
       ""},
      {"a chunk after the data", MakeWav(CWavSpec()) + Chunk("LIST", "odd"), ""},
      {"RIFF size of 0", MakeWav(With([](CWavSpec& w) { w.riffSize = 0; })), ""},
      {"rate just inside 16 times below", MakeWav(With([](CWavSpec& w) { w.rate = 1379; })), ""},
      {"rate 16 times above", MakeWav(With([](CWavSpec& w) { w.rate = 352800, w.dataBytes = 2 * 16 * 441; })),
       ""},
      {"AIFF", MakeAiff(), ""},

      // The format.
      {"0 channels, 46 bytes", MakeWav(With([](CWavSpec& w) { w.channels = 0, w.blockAlign = 2, w.dataBytes = 2; })),
       "0 channels, 1 to 8 are played"},
      {"9 channels", MakeWav(With([](CWavSpec& w) { w.channels = 9; })), "9 channels, 1 to 8 are played"},
      {"256 channels", MakeWav(With([](CWavSpec& w) { w.channels = 256; })), "256 channels, 1 to 8 are played"},
      {"rate 0, 46 bytes", MakeWav(With([](CWavSpec& w) { w.rate = 0, w.dataBytes = 2; })), "sample rate 0 Hz"},
      {"rate 1, 46 bytes", MakeWav(With([](CWavSpec& w) { w.rate = 1, w.dataBytes = 2; })),
       "sample rate 1 Hz is more than 16 times from the device's 22050 Hz"},
      {"rate just outside 16 times below", MakeWav(With([](CWavSpec& w) { w.rate = 1378; })),
       "sample rate 1378 Hz is more than 16 times from the device's 22050 Hz"},
      {"rate just outside 16 times above", MakeWav(With([](CWavSpec& w) { w.rate = 352801; })),
       "sample rate 352801 Hz is more than 16 times from the device's 22050 Hz"},
      {"rate 4294967295", MakeWav(With([](CWavSpec& w) { w.rate = 4294967295u; })),
       "sample rate 4294967295 Hz is more than 16 times from the device's 22050 Hz"},
      {"0 bits", MakeWav(With([](CWavSpec& w) { w.bits = 0, w.blockAlign = 2; })),
       "0 bits per sample, 8 or 16 are played"},
      {"24 bits", MakeWav(With([](CWavSpec& w) { w.bits = 24, w.dataBytes = 882 * 3 / 2; })),
       "24 bits per sample, 8 or 16 are played"},
      {"block align 0", MakeWav(With([](CWavSpec& w) { w.blockAlign = 0; })),
       "block align 0, 1 channels of 16 bits need 2"},
      {"block align of stereo in mono", MakeWav(With([](CWavSpec& w) { w.blockAlign = 4; })),
       "block align 4, 1 channels of 16 bits need 2"},
      {"IMA ADPCM of block align 0",
       MakeWav(With([](CWavSpec& w) { w.format = 0x11, w.bits = 4, w.blockAlign = 0, w.fmtSize = 20; })),
       "block align 0, IMA ADPCM of 1 channels needs a positive multiple of 4"},
      {"format 0", MakeWav(With([](CWavSpec& w) { w.format = 0; })),
       "format 0, only PCM (1), MS ADPCM (2) and IMA ADPCM (17) are played"},

      // The chunks.
      {"fmt chunk too short", MakeWav(With([](CWavSpec& w) { w.fmtSize = 14; })), "fmt chunk of 14 bytes, 16 needed"},
      {"fmt chunk of 0 bytes", MakeWav(With([](CWavSpec& w) { w.fmtSize = 0; })), "fmt chunk of 0 bytes, 16 needed"},
      {"truncated in the data", MakeWav(With([](CWavSpec& w) { w.cutAt = 44 + 400; })),
       "chunk \"data\" of 882 bytes runs past the end of the file (400 bytes left)"},
      {"data size past the end", MakeWav(With([](CWavSpec& w) { w.dataClaimed = 883; })),
       "chunk \"data\" of 883 bytes runs past the end of the file (882 bytes left)"},
      {"data size 0xffffffff", MakeWav(With([](CWavSpec& w) { w.dataClaimed = 0xffffffff; })),
       "chunk \"data\" of 4294967295 bytes runs past the end of the file (882 bytes left)"},
      {"truncated in the fmt chunk", MakeWav(With([](CWavSpec& w) { w.cutAt = 30; })),
       "chunk \"fmt \" of 16 bytes runs past the end of the file (10 bytes left)"},
      {"a chunk between that runs back", MakeWav(With([](CWavSpec& w) { w.between = Chunk("junk", 0xfffffff8, ""); })),
       "chunk \"junk\" of 4294967288 bytes runs past the end of the file (890 bytes left)"},
      {"odd chunk padding", MakeWav(With([](CWavSpec& w) { w.before = Chunk("LIST", 5, std::string("abcde\0", 6)); })),
       "odd-sized chunk \"LIST\" (5 bytes) before the data"},
      {"odd chunk between", MakeWav(With([](CWavSpec& w) { w.between = Chunk("junk", "abc"); })),
       "odd-sized chunk \"junk\" (3 bytes) before the data"},
      {"chunk name of control bytes", MakeWav(With([](CWavSpec& w) { w.before = Chunk(std::string("\x01\n\x7f", 3) + "a", 1000, ""); })),
       "chunk \"???a\" of 1000 bytes runs past the end of the file (914 bytes left)"},
      {"no data chunk", MakeWav(CWavSpec()).substr(0, 44 - 8), "no data chunk"},
      {"data chunk header cut off", MakeWav(With([](CWavSpec& w) { w.cutAt = 40; })), "no data chunk"},
      {"no fmt chunk", "RIFF" + std::string("\x16\0\0\0", 4) + "WAVE" + list, "no fmt chunk"},
      {"RIFF0000WAVEjunk", "RIFF0000WAVEjunk", "no fmt chunk"},
      {"data before fmt", "RIFF" + std::string("\x24\0\0\0", 4) + "WAVE" + Chunk("data", "abcd") + MakeWav(CWavSpec()).substr(12, 24),
       "data chunk before the fmt chunk"},
      // Before the fmt chunk both loaders step over "fact" and "LIST" only:
      // the effect loader refuses others, the music loader frees twice.
      {"fact before fmt", MakeWav(With([](CWavSpec& w) { w.before = Chunk("fact", std::string(4, '\0')); })), ""},
      {"JUNK before fmt, 72 bytes", MakeWav(With([](CWavSpec& w) { w.before = Chunk("JUNK", "abcd"), w.dataBytes = 8; })),
       "chunk \"JUNK\" before the fmt chunk: SDL's loaders take only \"fact\" and \"LIST\" there"},
      {"list before fmt", MakeWav(With([](CWavSpec& w) { w.before = Chunk("list", "abcd"); })),
       "chunk \"list\" before the fmt chunk: SDL's loaders take only \"fact\" and \"LIST\" there"},
      {"FACT before fmt", MakeWav(With([](CWavSpec& w) { w.before = Chunk("FACT", "abcd"); })),
       "chunk \"FACT\" before the fmt chunk: SDL's loaders take only \"fact\" and \"LIST\" there"},
      {"bext after LIST before fmt", MakeWav(With([](CWavSpec& w) { w.before = Chunk("LIST", "ab") + Chunk("bext", ""); })),
       "chunk \"bext\" before the fmt chunk: SDL's loaders take only \"fact\" and \"LIST\" there"},
      {"RIFF but not WAVE", "RIFF" + std::string("\x04\0\0\0", 4) + "AVI " + list, "not a RIFF WAVE file"},
      {"begins WAVE", "WAVEWAVE" + MakeWav(CWavSpec()).substr(12), "not a RIFF WAVE file"},
      {"RIFF and nothing else", "RIFF", "not a RIFF WAVE file"},
  };
}

// Adds nothing to SoundFileTest; the tests below use its StartAudio, WriteFile,
// ExpectEffectAndMusic, Run, log and Errors.
class WavHeaderTest : public SoundFileTest {};

TEST_F(WavHeaderTest, EffectsAndMusicGetOnlyHeadersTheMixerCanTake) {
  ASSERT_NE(StartAudio(), nullptr);
  int number = 0;
  for (const CSoundCase& row : SoundCases()) {
    SCOPED_TRACE(row.name);
    // Numbering gives each case a file name of its own in one run: case1.wav, case2.wav and so on.
    const std::string file = "case" + std::to_string(++number) + ".wav";
    WriteFile(file, row.bytes);
    // An empty second means neither loader may log an error. Otherwise the refusal reads "WAV
    // header refused: " followed by the row's text.
    const std::string line = row.second.empty() ? "" : "WAV header refused: " + row.second;
    // Effects and music are checked against the same line, since the header check is made for both
    // before SDL sees the file.
    ExpectEffectAndMusic(file, line, line);
  }
}

// A file of no format SDL_mixer knows, and one that cannot be opened: SDL
// says why.
TEST_F(WavHeaderTest, UnknownFormatsAndUnreadableFilesAreLeftToTheMixer) {
  // Only text.wav is written; missing.wav is never created, so opening it fails.
  ASSERT_NE(StartAudio(), nullptr);
  WriteFile("text.wav", "This is not a sound file at all.\n");
  const struct {
    const char* file;
    const char* effectLine;
  } table[] = {
      {"text.wav", "SDL_Mixer says: Unrecognized sound file type"},
      {"missing.wav", "SDL_Mixer says: Couldn't open missing.wav"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.file);
    // Clearing the log makes Errors hold only this row's lines.
    log.Clear();
    // Builds a script call such as Audio::PlayEffect( "text.wav" ).
    Run(std::string("Audio::PlayEffect( \"") + row.file + "\" )");
    // The expected first line has two spaces after "effect-file", exactly as the log must hold it.
    EXPECT_EQ((std::vector<std::string>{std::string("Could not load effect-file  ") + row.file, row.effectLine}),
              Errors());
  }
}

// Effects are decoded whole and converted for the device in one buffer of
// at most SOUND_MAX_DECODED_BYTES; music is streamed. On a 44100 Hz
// 6-channel 16-bit device, 8-bit mono at 2757 Hz takes 2 x 6 bytes a frame
// 16 times over for the rate: 192 bytes, at most 1398101 frames.
TEST_F(WavHeaderTest, EffectsWhoseConvertedSizeIsPastTheLimitAreRefused) {
  // The string is appended to the start arguments: 44100 Hz, S16LSB, 6 channels.
  ASSERT_NE(StartAudio(", 44100, \"S16LSB\", 6"), nullptr);
  // At 8 bits mono one frame is one byte, so dataBytes equals the frame count.
  auto slow = [](uint32_t frames) {
    CWavSpec spec;
    spec.rate = 2757;
    spec.bits = 8;
    spec.dataBytes = frames;
    return MakeWav(spec);
  };
  // 1398102 frames × 192 bytes = 268435584, which is 128 over 268435456 (256 MiB).
  WriteFile("long.wav", slow(1398102));
  // Only the effect is refused; music is streamed, so its expected line is empty.
  ExpectEffectAndMusic("long.wav",
                       "WAV header refused: 1398102 sample frames of 1 channels of 8 bits take 268435584 bytes "
                       "converted for the device, more than 268435456",
                       "");
  // The other side, without loading 256 MiB.
  std::istringstream in(slow(1398101));
  CWavFormat format;
  // 1398101 × 192 = 268435392, which is within the limit. Checking the header and the size from
  // memory avoids writing and loading the file.
  EXPECT_EQ("", CheckWavHeader(in, 44100, &format));
  EXPECT_EQ("", CheckWavDecodedSize(format));
}

// PCM frames are the data bytes over block align, rounded up: 4001 / 4 gives 1001. ADPCM counts
// whole blocks only: 255 bytes hold three 64-byte blocks of 121 samples, which is 363 frames. Five
// MS ADPCM blocks of 116 samples make 580.
TEST(WavHeader, TheDecodedFramesAreTheDataOrItsWholeBlocks) {
  const struct {
    const char* name;
    CWavFormat format;  // code, channels, rate, bits, block align, samples per block, data
    uint64_t frames;
  } table[] = {
      {"16-bit stereo PCM", {WAV_PCM, 2, 22050, 16, 4, 1, 4000}, 1000},
      {"a frame cut short is converted too", {WAV_PCM, 2, 22050, 16, 4, 1, 4001}, 1001},
      {"8-bit mono PCM", {WAV_PCM, 1, 22050, 8, 1, 1, 4001}, 4001},
      {"IMA ADPCM, a block cut short is not decoded", {WAV_IMA_ADPCM, 1, 22050, 4, 64, 121, 64 * 3 + 63}, 363},
      {"MS ADPCM stereo", {WAV_MS_ADPCM, 2, 22050, 4, 128, 116, 128 * 5}, 580},
      {"no data", {WAV_PCM, 1, 22050, 16, 2, 1, 0}, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.frames, WavDecodedFrames(row.format));
  }
  // Without a device the decoded bytes themselves are held to the limit.
  const CWavFormat largest = {WAV_PCM, 2, 22050, 16, 4, 1, 268435456};
  EXPECT_EQ("", CheckWavDecodedSize(largest));
  // A million MS ADPCM blocks give 116000000 frames. Decoded as 2 channels of 16 bits, that is
  // 464000000 bytes, beyond the limit.
  const CWavFormat adpcm = {WAV_MS_ADPCM, 2, 22050, 4, 128, 116, 128 * 1000000};
  EXPECT_EQ("116000000 sample frames of 2 channels of 16 bits take 464000000 bytes converted for the device, more "
            "than 268435456",
            CheckWavDecodedSize(adpcm));
}

// A chunk header that ends the file is read: an empty data chunk there is
// SDL's (its effect loader refuses it, its music player plays nothing).
TEST(WavHeader, AChunkHeaderThatEndsTheFileIsRead) {
  // With no samples the file ends just after the 8-byte data header, at 44 bytes.
  const std::string empty = MakeWav(With([](CWavSpec& w) { w.dataBytes = 0; }));
  std::istringstream whole(empty);
  EXPECT_EQ("", CheckWavHeader(whole, 22050));
  // Dropping the last byte leaves 43 bytes and a data header one byte short, so no data chunk is
  // found.
  std::istringstream cut(empty.substr(0, empty.size() - 1));
  EXPECT_EQ("no data chunk", CheckWavHeader(cut, 22050));
}

TEST(WavHeader, TheRateIsCheckedAgainstTheDeviceOnlyWhenThereIsOne) {
  std::istringstream slow(MakeWav(With([](CWavSpec& w) { w.rate = 1000, w.channels = 2; })));
  CWavFormat format;
  // A device rate of 0 skips the rate-ratio check, and the header's fields are still filled in.
  EXPECT_EQ("", CheckWavHeader(slow, 0, &format));
  EXPECT_EQ(2, format.channels);
  EXPECT_EQ(1000u, format.rate);
  EXPECT_EQ(16, format.bits);
  EXPECT_EQ(882u, format.dataSize);
  EXPECT_EQ("", CheckWavHeader(slow, 16000));
  // 1000 × 16 = 16000, so a 16000 Hz device is just within the ratio and 16001 Hz is past it.
  EXPECT_EQ("sample rate 1000 Hz is more than 16 times from the device's 16001 Hz", CheckWavHeader(slow, 16001));
  std::istringstream still(MakeWav(With([](CWavSpec& w) { w.rate = 0; })));
  // A rate of 0 is refused even without a device.
  EXPECT_EQ("sample rate 0 Hz", CheckWavHeader(still, 0));
  // These cases show that a file counts as WAV when it begins with "RIFF" or "WAVE". The match is
  // case-sensitive, and a 3-byte "RIF" is not enough. This is why "begins WAVE" gets the header
  // refusal rather than SDL's message.
  EXPECT_TRUE(LooksLikeWav("RIFF"));
  EXPECT_TRUE(LooksLikeWav("WAVEWAVE"));
  EXPECT_FALSE(LooksLikeWav("RIF"));
  EXPECT_FALSE(LooksLikeWav("riff"));
  EXPECT_FALSE(LooksLikeWav("FORM"));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
