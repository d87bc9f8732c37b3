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

CFlacFile Renumbered(CFlacFile file, bool variable) {
  uint64_t sample = 0;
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
      {"the first frame missing", firstMissing.Bytes(),
       theFlac + "the first frame starts at sample 1024, not 0: SDL_mixer's effect loader has no buffer to write it "
                 "to",
       ""},
      {"the first frames again", firstAgain.Bytes(),
       theFlac + "a second frame at sample 0: SDL_mixer's effect loader starts its buffer anew and keeps the old one",
       ""},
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
      {"a second fLaC of mono", all + MakeFlacFile(22050, 1, 16, 8192, 4096).Bytes(),
       theFlac + "a second \"fLaC\" with 1 channels of 16 bits, effects are played as 16-bit stereo",
       theFlac + "a second \"fLaC\" with 1 channels of 16 bits, not 16-bit stereo" + theMusicHangs},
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
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", dir.File("out.raw").c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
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

}  // namespace
}  // namespace testing
}  // namespace vorn
