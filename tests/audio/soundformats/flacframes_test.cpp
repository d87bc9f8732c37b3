// FLAC frames as libFLAC decodes them for SDL_mixer, checked before a file
// is handed over: their numbering, channels and bits against STREAMINFO,
// and for effects the samples they hold against its total and the decoded
// size; an ID3 tag before music is sized as libFLAC sizes it. Each file
// goes through the real load path as effect and as music; valid files of
// any block size still play.

#include <cstdint>
#include <string>
#include <vector>

#include <FLAC/stream_decoder.h>
#include <SDL_mixer.h>

#include "audio/soundfilefixture.h"
#include "audio/soundformats/codecfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/converterlimits.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacseek.h"

namespace vorn {
namespace testing {
namespace {

const std::string theFlac = "FLAC header refused: ";
const std::string theMusicHangs = ": SDL_mixer's music player plays nothing of it and hangs when it starts it again";

class FlacFramesTest : public SoundFileTest {
 protected:
  void Expect(const std::vector<CSoundCase>& cases) {
    if (task == nullptr) {
      ASSERT_NE(StartAudio(), nullptr);
    }
    ExpectCases(cases, "f", ".flac");
  }
};

// 8192 samples of 16-bit stereo at the device's 22050 Hz, in 8 frames.
CFlacFile Tone() { return MakeFlacFile(22050, 2, 16, 8192, 1024); }

CFlacFile Renumbered(CFlacFile file, bool variable, uint64_t sample = 0) {
  for (size_t i = 0; i < file.frames.size(); ++i) {
    file.frames[i] = RenumberFlacFrame(file.frames[i], variable ? sample : i, variable);
    sample += 1024;
  }
  return file;
}

std::string Gap(uint64_t at, uint64_t end) {
  return theFlac + "a frame at sample " + std::to_string(at) + " after one that ends at sample " +
         std::to_string(end) +
         ": libFLAC fills the gap with silence in the same call, which SDL_mixer's music player writes past its "
         "buffer";
}

std::string SeekFailed(uint64_t at) {
  return theFlac + "a seek to sample 0 meets a frame at sample " + std::to_string(at) +
         " first: libFLAC's seek fails, and SDL_mixer's music player plays on from wherever its reads stopped";
}

std::string OtherLayout(uint64_t at, int channels, int bits, int infoChannels, int infoBits, int rate = 22050,
                        int infoRate = 22050) {
  return theFlac + "the frame at sample " + std::to_string(at) + " holds " + std::to_string(channels) +
         " channels of " + std::to_string(bits) + " bits at " + std::to_string(rate) + " Hz, STREAMINFO " +
         std::to_string(infoChannels) + " channels of " + std::to_string(infoBits) + " bits at " +
         std::to_string(infoRate) + " Hz";
}

std::string MoreThanTotal(uint64_t total) {
  return theFlac + "the frames hold more than the " + std::to_string(total) +
         " samples STREAMINFO gives: SDL_mixer's effect loader writes past its buffer";
}

std::string FewerThanTotal(uint64_t held, uint64_t total) {
  return theFlac + "the frames hold " + std::to_string(held) + " samples, STREAMINFO gives " + std::to_string(total) +
         ": SDL_mixer's effect loader would play the rest from memory it never wrote";
}

// The converter's limit on an effect of 16-bit stereo, as SDL_mixer's
// effect loader hands FLAC on, against the open device.
std::string TooLarge(uint64_t total, uint64_t rate = 22050) {
  const std::string refused = CheckDecodedSize(total, AUDIO_S16LSB, 2, rate);
  return refused.empty() ? "" : theFlac + refused;
}

// Frames that libFLAC numbers, fills or decodes otherwise than SDL_mixer's
// loaders expect.
TEST_F(FlacFramesTest, FramesGetThroughOnlyAsTheLoadersCanTakeThem) {
  const CFlacFile tone = Tone();
  CFlacFile firstMissing = tone;
  firstMissing.frames.erase(firstMissing.frames.begin());
  CFlacFile secondAtZero = Renumbered(tone, true);
  secondAtZero.frames[1] = RenumberFlacFrame(tone.frames[1], 0, true);
  CFlacFile firstAgain = tone;
  for (size_t i = 4; i < 8; ++i) firstAgain.frames[i] = tone.frames[i - 4];
  // Frames of 1152 samples do not fill the music player's buffer evenly.
  const CFlacFile odd = MakeFlacFile(22050, 2, 16, 8192, 1152);
  CFlacFile oneMissing = odd;
  oneMissing.frames.erase(oneMissing.frames.begin() + 3);
  CFlacFile brokenHeader = odd;
  brokenHeader.frames[2][4] = static_cast<char>(brokenHeader.frames[2][4] ^ 1);
  CFlacFile brokenCrc = odd;
  brokenCrc.frames[2].back() = static_cast<char>(brokenCrc.frames[2].back() ^ 1);
  CFlacFile junk = tone;
  junk.frames[2] = "junk" + junk.frames[2];
  CFlacFile lastCut = tone;
  lastCut.frames.back().resize(lastCut.frames.back().size() / 2);
  CFlacFile oneMono = tone;
  oneMono.frames[3] = MakeFlacFile(22050, 1, 16, 8192, 1024).frames[3];
  const std::string mono = PatchFlac(MakeFlacFile(22050, 1, 16, 8192, 1024).Bytes(), -1, 2);

  const std::string all = tone.Bytes();
  const std::vector<CSoundCase> cases = {
      {"8192 samples in frames of 1024", all, "", ""},
      {"frames numbered by their samples", Renumbered(tone, true).Bytes(), "", ""},
      // The effect loader's buffer holds STREAMINFO's total.
      {"a total of 8191", PatchFlacTotal(all, 8191), MoreThanTotal(8191), ""},
      {"a total of 1", PatchFlacTotal(all, 1), MoreThanTotal(1), ""},
      {"a total of 8193", PatchFlacTotal(all, 8193), FewerThanTotal(8192, 8193), ""},
      {"the last frame cut short", lastCut.Bytes(), FewerThanTotal(7168, 8192), ""},
      {"no total", PatchFlacTotal(all, 0),
       theFlac + "STREAMINFO gives no total of samples, and effects are decoded whole",
       theFlac + "STREAMINFO gives no total of samples" + theMusicHangs},
      // It takes its buffer at the frame numbered 0, anew at each.
      // The music player's seek to sample 0 fails on it, and it plays on
      // from wherever libFLAC's reads stopped.
      {"the first frame missing", firstMissing.Bytes(),
       theFlac + "the first frame starts at sample 1024, not 0: SDL_mixer's effect loader has no buffer to write it "
                 "to",
       SeekFailed(1024)},
      {"the first frame at sample 1", Renumbered(tone, true, 1).Bytes(),
       theFlac + "the first frame starts at sample 1, not 0: SDL_mixer's effect loader has no buffer to write it to",
       SeekFailed(1)},
      {"the first frames again", firstAgain.Bytes(),
       theFlac + "a second frame at sample 0: SDL_mixer's effect loader starts its buffer anew and keeps the old one",
       ""},
      // The second frame is the first that may not be at 0; the music
      // player fills from its end to the third.
      {"the second frame at sample 0", secondAtZero.Bytes(),
       theFlac + "a second frame at sample 0: SDL_mixer's effect loader starts its buffer anew and keeps the old one",
       Gap(2048, 1024)},
      // libFLAC fills what is missing with silence, in one call with the
      // frame after it: the effect holds it, the music player does not.
      {"a frame missing", oneMissing.Bytes(), "", Gap(4608, 3456)},
      {"a frame lost to a broken header", brokenHeader.Bytes(), "", Gap(3456, 2304)},
      {"a frame lost to its CRC", brokenCrc.Bytes(), "", Gap(3456, 2304)},
      {"STREAMINFO blocks of 4096, frames of 1024", PatchFlacBlockSizes(all, 4096, 4096), MoreThanTotal(8192),
       Gap(4096, 1024)},
      // Stepped over: one frame a call.
      {"junk between frames", junk.Bytes(), "", ""},
      // Both read two channels of every frame.
      {"stereo STREAMINFO, mono frames", mono, OtherLayout(0, 1, 16, 2, 16), OtherLayout(0, 1, 16, 2, 16)},
      {"one mono frame", oneMono.Bytes(), OtherLayout(3072, 1, 16, 2, 16), OtherLayout(3072, 1, 16, 2, 16)},
      {"24-bit frames, 16-bit STREAMINFO", PatchFlac(MakeFlacFile(22050, 2, 24, 8192, 1024).Bytes(), -1, -1, 16),
       OtherLayout(0, 2, 24, 2, 16), OtherLayout(0, 2, 24, 2, 16)},
      {"8-bit frames, 16-bit STREAMINFO", PatchFlac(MakeFlacFile(22050, 2, 8, 8192, 1024).Bytes(), -1, -1, 16),
       OtherLayout(0, 2, 8, 2, 16), OtherLayout(0, 2, 8, 2, 16)},
      {"16-bit frames, 24-bit STREAMINFO", PatchFlac(all, -1, -1, 24),
       theFlac + "2 channels of 24 bits, effects are played as 16-bit stereo",
       theFlac + "2 channels of 24 bits, not 16-bit stereo" + theMusicHangs},
      // Both play STREAMINFO's rate.
      {"frames at 44100 Hz, STREAMINFO 22050", PatchFlac(MakeFlacFile(44100, 2, 16, 8192, 1024).Bytes(), 22050),
       OtherLayout(0, 2, 16, 2, 16, 44100, 22050), OtherLayout(0, 2, 16, 2, 16, 44100, 22050)},
      {"frames at 22050 Hz, STREAMINFO 22051", PatchFlac(all, 22051), OtherLayout(0, 2, 16, 2, 16, 22050, 22051),
       OtherLayout(0, 2, 16, 2, 16, 22050, 22051)},
      // A rate no frame header can name is taken from STREAMINFO.
      {"frames at 22051 Hz", MakeFlacFile(22051, 2, 16, 8192, 1024).Bytes(), "", ""},
  };
  Expect(cases);
}

// Frames of any size play: SDL_mixer's music player holds over what its
// buffer cannot take of a frame, and moves that down within itself.
TEST_F(FlacFramesTest, ValidFilesPlayInFramesOfAnySize) {
  std::vector<CSoundCase> cases;
  for (int blockSize : {16, 192, 1152, 4096, 4097, 4608, 16384, 65535}) {
    cases.push_back({"frames of this size", MakeFlacFile(22050, 2, 16, 70000, blockSize).Bytes(), "", ""});
  }
  cases.push_back({"one frame of 10 samples", MakeFlacFile(22050, 2, 16, 10, 4096).Bytes(), "", ""});
  Expect(cases);
}

// SDL_mixer's FLAC music player takes 16-bit stereo with a total of
// samples only: anything else plays nothing, and when the player starts it
// again (as it does whenever music has ended) the audio thread spins for
// ever. What it takes ends and starts again.
TEST_F(FlacFramesTest, MusicIsWhatTheMusicPlayerCanStartAgain) {
  const std::string all = Tone().Bytes();
  const auto hangs = [](const std::string& layout) { return theFlac + layout + theMusicHangs; };
  const std::string monoFrames = theFlac +
                                 "the frame at sample 0 holds 1 channels of 16 bits at 22050 Hz, STREAMINFO 2 channels "
                                 "of 16 bits at 22050 Hz";
  Expect({
      {"mono", MakeFlacFile(22050, 1, 16, 8192, 4096).Bytes(),
       theFlac + "1 channels of 16 bits, effects are played as 16-bit stereo",
       hangs("1 channels of 16 bits, not 16-bit stereo")},
      {"24-bit stereo", MakeFlacFile(22050, 2, 24, 8192, 4096).Bytes(),
       theFlac + "2 channels of 24 bits, effects are played as 16-bit stereo",
       hangs("2 channels of 24 bits, not 16-bit stereo")},
      {"16-bit, 6 channels", MakeFlacFile(22050, 6, 16, 8192, 4096).Bytes(),
       theFlac + "6 channels of 16 bits, effects are played as 16-bit stereo",
       hangs("6 channels of 16 bits, not 16-bit stereo")},
      {"no total", PatchFlacTotal(all, 0), theFlac + "STREAMINFO gives no total of samples, and effects are decoded whole",
       hangs("STREAMINFO gives no total of samples")},
      // A mono file appended: its frames are read after the stereo ones.
      {"a second fLaC of mono", all + MakeFlacFile(22050, 1, 16, 8192, 4096).Bytes(), monoFrames, monoFrames},
  });

  // 0.1 s of 16-bit stereo: it ends, and the player starts it again.
  WriteFile("short.flac", MakeFlacFile(22050, 2, 16, 2205, 1024).Bytes());
  log.Clear();
  Run("Audio::PlayMusicFadeIn( \"short.flac\", 0 )");
  ASSERT_EQ(1, Mix_PlayingMusic());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (int i = 0; i < 20000 && Mix_PlayingMusic() != 0; ++i) SDL_Delay(1);
    ASSERT_EQ(0, Mix_PlayingMusic()) << "the music ends";
    // An ended stream may need a start to rewind before it plays again.
    for (int i = 0; i < 20000 && Mix_PlayingMusic() == 0; ++i) {
      task->Update();
      SDL_Delay(1);
    }
    ASSERT_EQ(1, Mix_PlayingMusic()) << "the player starts it again";
  }
  EXPECT_EQ(std::vector<std::string>{}, Errors());
}

// The samples libFLAC decodes from a file of 16-bit stereo, interleaved.
std::vector<int16_t> DecodeFlac(const std::string& bytes) {
  struct CSink {
    std::vector<int16_t> samples;
    static FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                                const FLAC__int32* const channels[], void* data) {
      CSink* sink = static_cast<CSink*>(data);
      for (unsigned i = 0; i < frame->header.blocksize; ++i) {
        sink->samples.push_back(static_cast<int16_t>(channels[0][i]));
        sink->samples.push_back(static_cast<int16_t>(channels[1][i]));
      }
      return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }
    static void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata*, void*) {}
    static void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}
  } sink;
  CTempDir dir;
  WriteFile("decode.flac", bytes);
  FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
  EXPECT_EQ(FLAC__STREAM_DECODER_INIT_STATUS_OK,
            FLAC__stream_decoder_init_file(decoder, "decode.flac", CSink::Write, CSink::Metadata, CSink::Error, &sink));
  EXPECT_TRUE(FLAC__stream_decoder_process_until_end_of_stream(decoder));
  FLAC__stream_decoder_delete(decoder);
  return sink.samples;
}

// Long frames come out of the music player sample for sample: the move
// within its spill-over buffer runs down, which copies right.
TEST_F(FlacFramesTest, LongFramesPlayAsMusicSampleForSample) {
  UseFastDiskDriver();
  for (int blockSize : {4096, 4608, 65535}) {
    SCOPED_TRACE(blockSize);
    const std::string bytes = MakeFlacFile(22050, 2, 16, 3 * 22050, blockSize).Bytes();
    const std::vector<int16_t> decoded = DecodeFlac(bytes);
    WriteFile("long.flac", bytes);
    ASSERT_NE(StartAudio(), nullptr);
    Run("Audio::PlayMusicFadeIn( \"long.flac\", 0 )");
    for (int i = 0; i < 20000 && Mix_PlayingMusic() != 0; ++i) SDL_Delay(1);
    ASSERT_EQ(0, Mix_PlayingMusic()) << "the music ends";
    StopAudio();
    const std::vector<int16_t> out = ReadSamples(dir.File("out.raw"));
    // The music starts with a mixing buffer; what comes before is silence.
    size_t start = 0;
    while (start < out.size() && out[start] == 0) ++start;
    size_t first = 0;
    while (first < decoded.size() && decoded[first] == 0) ++first;
    ASSERT_GE(out.size() - start, decoded.size() - first) << "the music is in the output whole";
    size_t wrong = 0;
    for (size_t i = first; i < decoded.size(); ++i) {
      if (out[start + i - first] != decoded[i]) ++wrong;
    }
    EXPECT_EQ(0u, wrong) << "of " << decoded.size() << " samples";
  }
}

// The effect is decoded whole and converted to the device's 22050 Hz: the
// limit is on that size, from STREAMINFO's total, before any decoding.
TEST_F(FlacFramesTest, EffectsHoldTheirDecodedSizeToTheLimit) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string all = Tone().Bytes();
  const std::string slow = MakeFlacFile(11025, 2, 16, 8192, 1024).Bytes();
  const uint64_t most = 268435456 / 4;
  Expect({
      {"as many samples as the limit holds", PatchFlacTotal(all, most), FewerThanTotal(8192, most), ""},
      {"one more", PatchFlacTotal(all, most + 1), TooLarge(most + 1), ""},
      {"2^30, whose size wraps to 0 in 32 bits", PatchFlacTotal(all, 1ULL << 30), TooLarge(1ULL << 30), ""},
      {"2^36 - 1", PatchFlacTotal(all, (1ULL << 36) - 1), TooLarge((1ULL << 36) - 1), ""},
      // Twice as long once converted to the device.
      {"at half the device's rate", PatchFlacTotal(slow, most / 2), FewerThanTotal(8192, most / 2), ""},
      {"at half the device's rate, one more", PatchFlacTotal(slow, most / 2 + 1), TooLarge(most / 2 + 1, 11025),
       ""},
  });
  EXPECT_EQ("", TooLarge(most));
  EXPECT_NE("", TooLarge(most + 1));
  EXPECT_EQ("", TooLarge(most / 2, 11025));
}

// An ID3v2 tag's size is four bytes of seven bits each, as libFLAC reads
// it: 128 is 00 00 01 00, which read as plain bytes would be 256.
std::string Id3Tag(uint32_t size) {
  std::string tag("ID3\x04\0\0", 6);
  for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((size >> shift) & 0x7f);
  return tag + std::string(size, 'x');
}

TEST_F(FlacFramesTest, AnId3TagBeforeMusicIsSizedInSevenBitBytes) {
  const std::string all = Tone().Bytes();
  // SDL_mixer tells effects by "fLaC" at the start.
  const std::string notFlac = "SDL_Mixer says: Unrecognized sound file type";
  std::vector<CSoundCase> cases;
  for (uint32_t size : {0u, 127u, 128u, 300u, 16384u, 2097152u}) {
    cases.push_back({"a tag before the music", Id3Tag(size) + all, notFlac, ""});
  }
  cases.push_back({"a tag of 300 bytes with 299", Id3Tag(300).substr(0, 309), notFlac,
                   theFlac + "an ID3 tag of 300 bytes runs past the end of the file"});
  cases.push_back({"a tag of 128 bytes with 127 before fLaC", Id3Tag(128).substr(0, 137) + all, notFlac,
                   theFlac + "no \"fLaC\" at the start after its ID3 tag"});
  Expect(cases);
}

// The frames are checked where libFLAC finds them, behind an ID3 tag too.
TEST(FlacFrames, MusicBehindAnId3TagIsWalkedAsLibFlacReadsIt) {
  CFlacFile stereo = Tone();
  stereo.frames[5] = MakeFlacFile(22050, 1, 16, 8192, 1024).frames[5];
  const std::string tag = Id3Tag(128);
  EXPECT_EQ("", CheckFlacFrames(tag + Tone().Bytes(), false));
  EXPECT_EQ("the frame at sample 5120 holds 1 channels of 16 bits at 22050 Hz, STREAMINFO 2 channels of 16 bits at 22050 "
            "Hz",
            CheckFlacFrames(tag + stereo.Bytes(), false));
  EXPECT_EQ("the frame at sample 5120 holds 1 channels of 16 bits at 22050 Hz, STREAMINFO 2 channels of 16 bits at 22050 "
            "Hz",
            CheckFlacHeader(tag + stereo.Bytes(), 22050, true));
}

// SDL_mixer's music player starts with a seek to sample 0, which libFLAC
// makes by the SEEKTABLE: music is checked from where that seek reads, and
// frames that a front-to-back read never meets (hidden in the samples of a
// good frame) are judged there. Effects are read front to back.
TEST_F(FlacFramesTest, MusicIsCheckedFromWhereItsSeekToSampleZeroReads) {
  const CFlacFile tone = Tone();
  // The flac tool's default: a point every 10 s, and a placeholder.
  const std::string byTheEncoder = MakeFlacWithSeekTable(22050, 22050 * 25, 22050 * 10);
  const auto withTable = [&tone](const std::vector<CFlacSeekPoint>& points) {
    CFlacFile file = tone;
    file.metadata = AddFlacMetadataBlock(file.metadata, 3, FlacSeekTable(points));
    return file.Bytes();
  };
  // Offsets from the first frame: the tone's fourth frame starts here.
  uint64_t fourth = 0;
  for (size_t i = 0; i < 3; ++i) fourth += tone.frames[i].size();
  const auto unparseableFirst = [&tone](int headers) {
    CFlacFile file = tone;
    std::string before;
    for (int i = 0; i < headers; ++i) before += UnparseableFlacHeader(tone.frames[0]);
    file.frames[0] = before + file.frames[0];
    return file.Bytes();
  };
  CFlacFile junkFirst = tone;
  junkFirst.frames[0] = "junk" + junkFirst.frames[0];
  junkFirst.metadata = AddFlacMetadataBlock(junkFirst.metadata, 3, FlacSeekTable({{0, 0, 1024}}));
  Expect({
      {"a SEEKTABLE as the flac tool writes it", byTheEncoder, "", ""},
      {"placeholders only", withTable({{FLAC_SEEK_PLACEHOLDER, 0, 0}, {FLAC_SEEK_PLACEHOLDER, 0, 0}}), "", ""},
      {"a point at sample 0 on the first frame", withTable({{0, 0, 1024}, {3072, fourth, 1024}}), "", ""},
      {"a point at sample 0 before junk and the first frame", junkFirst.Bytes(), "", ""},
      // libFLAC passes over points without samples, at the total or past.
      {"the point at sample 0 names no samples", withTable({{0, fourth, 0}}), "", ""},
      {"a point at the total", withTable({{0, 0, 1024}, {8192, 1ULL << 62, 1024}}), "", ""},
      // The last point at sample 0 is the one followed.
      {"two points at sample 0, the last on the fourth frame", withTable({{0, 0, 1024}, {0, fourth, 1024}}), "",
       SeekFailed(3072)},
      {"the point at sample 0 on the fourth frame", withTable({{0, fourth, 1024}}), "", SeekFailed(3072)},
      // Unsorted: the next point lies lower, and libFLAC reads from the
      // first frame.
      {"the next point lies lower", withTable({{0, fourth, 1024}, {1024, 10, 1024}}), "", ""},
      {"the point at sample 0 past the end of the file", withTable({{0, 1ULL << 40, 1024}}), "", ""},
      // Found by the seek alone: a mono frame at sample 0 (which SDL_mixer's
      // player reads two channels of), and two stereo frames with a gap
      // that libFLAC fills past the player's buffer.
      {"a hidden mono frame at sample 0", MakeFlacWithHiddenFrames({FlacToneFrame(1, 0)}).Bytes(), "",
       OtherLayout(0, 1, 16, 2, 16)},
      {"two hidden frames with a gap",
       MakeFlacWithHiddenFrames({FlacToneFrame(2, 0), FlacToneFrame(2, 5120, 1)}).Bytes(), "", Gap(5120, 1024)},
      {"a hidden frame at sample 1024", MakeFlacWithHiddenFrames({FlacToneFrame(2, 1024)}).Bytes(), "",
       SeekFailed(1024)},
      {"the point at sample 0 in the carrier's silence", MakeFlacWithHiddenFrames({}).Bytes(), "", SeekFailed(8192)},
      // libFLAC's seek passes over 20 frame headers it cannot parse, and
      // fails at one more.
      {"20 unparseable frame headers before the first frame", unparseableFirst(20), "", ""},
      {"21 unparseable frame headers before the first frame", unparseableFirst(21), "",
       theFlac + "a seek to sample 0 meets more than 20 frame headers libFLAC cannot parse before a frame first: "
                 "libFLAC's seek fails, and SDL_mixer's music player plays on from wherever its reads stopped"},
  });
}

// The seek's bounds as libFLAC sums them in 64 bits, and SDL's stream,
// which takes an int offset and stops at either end.
TEST(FlacSeek, TheSeekToSampleZeroReadsWhereLibFlacAndSdlPutIt) {
  EXPECT_EQ(100u, SdlSeekTarget((1ULL << 32) + 100, 1000));
  EXPECT_EQ(0u, SdlSeekTarget(0x80000000u, 1000));
  EXPECT_EQ(999u, SdlSeekTarget(999, 1000));
  EXPECT_EQ(1000u, SdlSeekTarget(1000, 1000));
  EXPECT_EQ(1000u, SdlSeekTarget(0x7fffffffu, 1000));

  const uint64_t total = 8192;
  const uint64_t most = 0x7fffffffffffffffULL;
  const struct {
    const char* what;
    std::vector<CSeekPoint> points;
    size_t landing;  // with "" refused
    std::string refused;
  } cases[] = {
      {"no points", {}, 42, ""},
      {"a point at sample 0", {{0, 100, 1024}}, 142, ""},
      {"a point at sample 0 at the end of the file", {{0, 958, 1024}}, 1000, ""},
      {"a point at sample 0 one past the end", {{0, 959, 1024}}, 42, ""},
      {"the next point at the same byte", {{0, 100, 1024}, {1024, 100, 1024}}, 142, ""},
      {"the next point one byte lower", {{0, 100, 1024}, {1024, 99, 1024}}, 42, ""},
      // A sum past 2^64 wraps, and SDL's stream stops at its start.
      {"a point at sample 0 that wraps", {{0, ~0ULL - 41 + 10, 1024}, {1024, 0, 1024}}, 10, ""},
      {"an offset that wraps to 2^32 + 5", {{0, (1ULL << 32) + 5 - 42, 1024}, {1024, 1ULL << 40, 1024}}, 5, ""},
      // libFLAC gives up a seek whose bound is 2^63 - 1 or more.
      {"the next point at 2^63 - 2", {{0, 0, 1024}, {1024, most - 1 - 42, 1024}}, 42, ""},
      {"the next point at 2^63 - 1", {{0, 0, 1024}, {1024, most - 42, 1024}}, 0,
       "the SEEKTABLE point at sample 1024 lies " + std::to_string(most - 42) +
           " bytes on: libFLAC's seek to sample 0 fails before it reads, and SDL_mixer's music player plays on from "
           "wherever its decoder stood"},
      // Points libFLAC passes over.
      {"the next point at the total", {{0, 0, 1024}, {total, most, 1024}}, 42, ""},
      {"the next point just below the total", {{0, 0, 1024}, {total - 1, most, 1024}}, 0,
       "the SEEKTABLE point at sample 8191 lies " + std::to_string(most) +
           " bytes on: libFLAC's seek to sample 0 fails before it reads, and SDL_mixer's music player plays on from "
           "wherever its decoder stood"},
      {"the next point a placeholder", {{0, 0, 1024}, {~0ULL, most, 1024}}, 42, ""},
      {"the next point without samples", {{0, 0, 1024}, {1024, most, 0}}, 42, ""},
      {"the point at sample 0 without samples", {{0, 100, 0}}, 42, ""},
      {"the last point at sample 0", {{0, 100, 1024}, {0, 200, 1024}, {0, 300, 0}}, 242, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    size_t landing = 0;
    EXPECT_EQ(row.refused, SeekLanding(row.points, total, 42, 1000, &landing));
    if (row.refused.empty()) {
      EXPECT_EQ(row.landing, landing);
    }
  }
}

std::string TooMuchWork(const std::string& bytes) {
  return theFlac + "libFLAC reads more than " +
         std::to_string(FLAC_MAX_READ_FACTOR * bytes.size() + FLAC_READ_ALLOWANCE) + " bytes of a file of " +
         std::to_string(bytes.size()) +
         " looking for its frames (false frame starts): SDL_mixer would spend as long on it";
}

// A frame header whose frame then fails its CRC has libFLAC read on for
// what the header asks, then search on from just past its sync code: each
// false start costs the rest of the file. Junk costs nothing more, and a
// damaged frame itself (and at most a refill of libFLAC's 8 KiB) again, so
// a few load and many are refused.
TEST_F(FlacFramesTest, LibFlacMayReadTheFileOnceAndALittleMore) {
  const std::string few = MakeFlacResyncFile(3);
  const std::string many = MakeFlacResyncFile(2000);
  CFlacFile damaged = MakeFlacFile(22050, 2, 16, 8192 * 8, 1024);
  for (size_t i = 1; i < damaged.frames.size(); i += 4) damaged.frames[i].back() ^= 1;
  CFlacFile damagedMore = MakeFlacFile(22050, 2, 16, 22050 * 20, 4096);
  for (size_t i = 1; i < damagedMore.frames.size(); i += 4) damagedMore.frames[i].back() ^= 1;
  const std::string more = damagedMore.Bytes();
  CFlacFile junk = Tone();
  for (std::string& frame : junk.frames) frame = std::string(3000, '\xff') + frame;
  // Where the false starts' work first passes the file once and 64 KiB:
  // music reads up to 8 KiB again for its seek to sample 0.
  const std::string effectEdge = MakeFlacResyncFile(127);
  const std::string effectPast = MakeFlacResyncFile(128);
  const std::string musicEdge = MakeFlacResyncFile(120);
  const std::string musicPast = MakeFlacResyncFile(121);
  Expect({
      {"a few false frame starts", few, "", ""},
      {"127 false frame starts", effectEdge, "", TooMuchWork(effectEdge)},
      {"128 false frame starts", effectPast, TooMuchWork(effectPast), TooMuchWork(effectPast)},
      {"120 false frame starts", musicEdge, "", ""},
      {"121 false frame starts", musicPast, "", TooMuchWork(musicPast)},
      {"2000 false frame starts", many, TooMuchWork(many), TooMuchWork(many)},
      {"every fourth frame damaged", damaged.Bytes(), "", Gap(2048, 1024)},
      {"every fourth of 108 frames damaged", more, TooMuchWork(more), Gap(8192, 4096)},
      {"junk before every frame", junk.Bytes(), "", ""},
  });
}

// What libFLAC takes for a total of samples, STREAMINFO's 36 bits, is held
// in 64 bits by both loaders and by the check: a multiple of 2^32 is a
// total, not none.
TEST_F(FlacFramesTest, ATotalThatIsAMultipleOfTwoToThe32IsATotal) {
  const std::string all = Tone().Bytes();
  Expect({
      {"a total of 2^32", PatchFlacTotal(all, 1ULL << 32), TooLarge(1ULL << 32), ""},
      {"a total of 15 x 2^32", PatchFlacTotal(all, 15ULL << 32), TooLarge(15ULL << 32), ""},
      {"a total of 2^32 + 1", PatchFlacTotal(all, (1ULL << 32) + 1), TooLarge((1ULL << 32) + 1), ""},
  });
}

// SDL_mixer's effect loader and music player read one STREAMINFO, at the
// start: libFLAC looks for "fLaC" there only. A second "fLaC" at the end
// is read as bytes among the frames (measured with SDL_mixer itself here),
// and the check lets it through (below).
TEST_F(FlacFramesTest, SdlMixerReadsNoSecondFlacHeader) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string tone = Tone().Bytes();
  // "fLaC" and STREAMINFO of a 1-sample mono file, nothing after.
  const std::string header = PatchFlacTotal(MakeFlacFile(22050, 1, 16, 8192, 1024).metadata.substr(0, 42), 1);
  for (const std::string& bytes : {tone, tone + header}) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(nullptr, chunk) << Mix_GetError();
    EXPECT_EQ(8192u * 4, chunk->alen) << "the tone's samples, as stereo";
    Mix_FreeChunk(chunk);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_FLAC, 0);
    ASSERT_NE(nullptr, music) << Mix_GetError();
    EXPECT_EQ(0, Mix_PlayMusic(music, 0)) << Mix_GetError();
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    SDL_RWclose(stream);
  }
}

// The metadata is read up to its last byte and no further: each length is
// compared with the bytes left at the value itself.
TEST_F(FlacFramesTest, TheHeaderIsReadToItsLastByteAndNoFurther) {
  const std::string all = Tone().Bytes();
  // "fLaC" and a STREAMINFO that is not the last block.
  const std::string info = all.substr(0, 42);
  std::string lastInfo = info;
  lastInfo[4] = static_cast<char>(lastInfo[4] | 0x80);
  const std::string noFrames = FewerThanTotal(0, 8192);
  const std::string cutShort = theFlac + "the metadata ends before its last block";
  const std::string second = PatchFlacTotal(MakeFlacFile(22050, 1, 16, 8192, 1024).metadata.substr(0, 42), 1);
  Expect({
      {"a last empty block in the last 4 bytes", info + std::string("\x81\0\0\0", 4), noFrames, ""},
      {"3 bytes of a block header", info + std::string("\x81\0\0", 3), cutShort, cutShort},
      {"a last STREAMINFO that ends the file", lastInfo, noFrames, ""},
      {"a last STREAMINFO one byte short", lastInfo.substr(0, 41),
       theFlac + "metadata block of 34 bytes runs past the end of the file (33 bytes left)",
       theFlac + "metadata block of 34 bytes runs past the end of the file (33 bytes left)"},
      // Neither loader reads a second "fLaC" and its STREAMINFO (of mono
      // here): bytes among the frames.
      {"a second fLaC with its STREAMINFO whole", all + second, "", ""},
  });
  // An ID3 tag (music only) that ends the file, and one a byte past it.
  const std::string notFlac = "SDL_Mixer says: Unrecognized sound file type";
  Expect({
      {"an ID3 tag that ends the file", Id3Tag(300), notFlac, theFlac + "no \"fLaC\" at the start after its ID3 tag"},
      {"an ID3 tag a byte past the end", Id3Tag(300).substr(0, 309), notFlac,
       theFlac + "an ID3 tag of 300 bytes runs past the end of the file"},
  });
}

}  // namespace
}  // namespace testing
}  // namespace vorn
