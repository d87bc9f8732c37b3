// libFLAC's reading of a file is held to FLAC_MAX_READ_FACTOR times its
// size plus FLAC_READ_ALLOWANCE: a frame that fails after its header is
// charged from the end of the last frame written (or the last search for a
// sync code) to where it fails, or libFLAC's whole bit reader where it
// cannot tell; what libFLAC reads again after going back is read. Each
// rule at the count or byte where the budget runs out, as effect and as
// music; what is let through plays whole.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/soundformats/codecfiles.h"
#include "audio/soundformats/flacconstantfiles.h"
#include "audio/soundformats/flacpinfiles.h"
#include "audio/soundformats/flacpinfixture.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacframes.h"

namespace vorn {
namespace testing {
namespace {

// libFLAC's bit reader holds FLAC__BITREADER_DEFAULT_CAPACITY, 1024 words
// of 8 bytes: its first read, at the metadata, takes that much of a
// longer file, and both walks count from there.
const uint64_t BIT_READER_BYTES = 8192;

const std::string theFlac = "FLAC header refused: ";

std::string TooMuchWork(const std::string& bytes) {
  return theFlac + "libFLAC reads more than " +
         std::to_string(FLAC_MAX_READ_FACTOR * bytes.size() + FLAC_READ_ALLOWANCE) + " bytes of a file of " +
         std::to_string(bytes.size()) +
         " looking for its frames (false frame starts): SDL_mixer would spend as long on it";
}

std::string Gap(uint64_t at, uint64_t end) {
  return theFlac + "a frame at sample " + std::to_string(at) + " after one that ends at sample " + std::to_string(end) +
         ": libFLAC fills the gap with silence in the same call, which SDL_mixer's music player writes past its "
         "buffer";
}

class FlacBudgetTest : public FlacPinTest {
 protected:
  // 64 verbatim frames of 1024 samples, 4108 to 4110 bytes each.
  const CFlacFile verbatim = MakeVerbatimFlac(64, 1024);
};

// A damaged frame costs itself again from where the last frame written
// ends, wherever it lies: late in the file it costs what it costs early.
// A frame damaged in place loses its samples, which libFLAC fills with
// silence for the effect and which music refuses as a gap; a damaged copy
// before a frame loses none.
TEST_F(FlacBudgetTest, AWrittenFrameMovesTheMark) {
  CFlacFile lost60 = verbatim;
  lost60.frames[60].back() = static_cast<char>(lost60.frames[60].back() ^ 1);
  CFlacFile lost50And60 = lost60;
  lost50And60.frames[50].back() = static_cast<char>(lost50And60.frames[50].back() ^ 1);
  const std::string copies50And60 = WithDamagedFlacCopies(verbatim, {50, 60}).Bytes();
  Expect({
      {"frame 60 damaged", lost60.Bytes(), "", Gap(61 * 1024, 60 * 1024)},
      {"frames 50 and 60 damaged", lost50And60.Bytes(), "", Gap(51 * 1024, 50 * 1024)},
      {"a damaged copy before frame 2", WithDamagedFlacCopies(verbatim, {2}).Bytes(), "", ""},
      {"a damaged copy before frame 60", WithDamagedFlacCopies(verbatim, {60}).Bytes(), "", ""},
      {"damaged copies before frames 2 and 12", WithDamagedFlacCopies(verbatim, {2, 12}).Bytes(), "", ""},
      {"damaged copies before frames 50 and 60", copies50And60, "", ""},
  });
  ExpectPlaysWhole(copies50And60);
}

// Each damaged copy is charged its 4110 bytes, and libFLAC reads again
// what it had read past the copy's sync code when it must go back before
// what its bit reader holds (up to 4110 + 8192 bytes, for the copies here
// but the first): about 16 KiB a copy. The effect's walk starts after the
// bit reader's first 8 KiB, music's at the first frame, so the budget
// runs out at the sixth copy and at the fifth.
TEST_F(FlacBudgetTest, AFrameThatFailsItsCrcCountsAgain) {
  const auto everyFourth = [this](size_t count) {
    std::vector<size_t> before;
    for (size_t i = 0; i < count; ++i) before.push_back(2 + 4 * i);
    return WithDamagedFlacCopies(verbatim, before).Bytes();
  };
  const std::string three = everyFourth(3), four = everyFourth(4), five = everyFourth(5), six = everyFourth(6),
                    sixteen = everyFourth(16);
  Expect({
      {"3 damaged copies", three, "", ""},
      {"4 damaged copies", four, "", ""},
      {"5 damaged copies", five, "", TooMuchWork(five)},
      {"6 damaged copies", six, TooMuchWork(six), TooMuchWork(six)},
      {"16 damaged copies", sixteen, TooMuchWork(sixteen), TooMuchWork(sixteen)},
  });
  ExpectPlaysWhole(four);
}

// A false start whose first subframe names a reserved residual coding
// fails 2 bits into a byte, where libFLAC cannot tell its position: it is
// charged the bit reader's 8 KiB. After a tone that fits that first read,
// 8 are within the allowance and 9 past it, either way. After 256 KiB of
// verbatim frames the effect's walk counts the file less its first 8 KiB,
// so 9 are its budget to the byte; 8 with a false start the check can
// place (charged from the search's first byte, 1 into the junk before it,
// to the end of its subframe header, 9 bytes on) reach it with 8184 bytes
// of junk and pass it by one with 8185. Music counts those first 8 KiB
// from its seek, so 9 are past its budget.
TEST_F(FlacBudgetTest, AFailureWhereLibFlacCannotTellItsPositionCostsTheBitReader) {
  ASSERT_EQ(1u, FLAC_MAX_READ_FACTOR) << "the figures below read the file once";
  const std::string lost = FlacFalseStart(true);
  const std::string placed = FlacFalseStart(false);
  const uint64_t within = FLAC_READ_ALLOWANCE / BIT_READER_BYTES;
  const std::string tone = MakeFlacFile(22050, 2, 16, 8192, 1024).Bytes();
  ASSERT_LT(tone.size() + (within + 1) * lost.size(), BIT_READER_BYTES);
  const std::string toneWithin = tone + FlacRepeated(lost, within);
  const std::string tonePast = tone + FlacRepeated(lost, within + 1);
  const std::string atTheByte = verbatim.Bytes() + FlacRepeated(lost, within + 1);
  const std::string pastIt = verbatim.Bytes() + FlacRepeated(lost, within + 2);
  // What 8 lost starts leave of the effect's budget, and the junk after
  // which the placed start, charged junk - 1 + placed.size() - 1, takes it.
  const uint64_t left = FLAC_READ_ALLOWANCE + BIT_READER_BYTES - within * BIT_READER_BYTES;
  const size_t junk = static_cast<size_t>(left) - (placed.size() - 2);
  const auto withJunk = [&](size_t bytes) {
    return verbatim.Bytes() + std::string(bytes, '\0') + placed + FlacRepeated(lost, within);
  };
  const std::string junkAtTheByte = withJunk(junk), junkPastIt = withJunk(junk + 1);
  ASSERT_EQ(8u, within);
  ASSERT_EQ(8184u, junk);
  Expect({
      {"a tone and 8 false starts", toneWithin, "", ""},
      {"a tone and 9 false starts", tonePast, TooMuchWork(tonePast), TooMuchWork(tonePast)},
      {"verbatim frames and 9 false starts", atTheByte, "", TooMuchWork(atTheByte)},
      {"verbatim frames and 10 false starts", pastIt, TooMuchWork(pastIt), TooMuchWork(pastIt)},
      {"8184 bytes of junk, a placed false start and 8", junkAtTheByte, "", TooMuchWork(junkAtTheByte)},
      {"8185 bytes of junk, a placed false start and 8", junkPastIt, TooMuchWork(junkPastIt), TooMuchWork(junkPastIt)},
  });
  ExpectPlaysWhole(toneWithin);
  ExpectPlaysWhole(atTheByte, false);
}

std::string MusicTooMuchWork(const std::string& bytes) {
  return "libFLAC reads more than " + std::to_string(bytes.size() + 65536) + " bytes of a file of " +
         std::to_string(bytes.size()) + " looking for its frames (false frame starts): SDL_mixer would spend as long on it";
}

// A false start libFLAC can place: a header of `samples` samples (block
// size code 6 or 7: 7 or 8 bytes with a sample number below 128), a
// VERBATIM subframe of them (1 + 2 x samples bytes), then a reserved
// subframe type, at whose end libFLAC gives up.
std::string PlacedFalseStart(uint64_t sample, uint32_t samples = 16, unsigned blockCode = 7) {
  CFlacHeaderCodes codes;
  codes.blockCode = blockCode;
  const std::string header = FlacFrameOf(sample, samples, FLAC_STEREO, {}, codes);
  return header.substr(0, header.size() - 2) + '\x02' + std::string(2 * static_cast<size_t>(samples), '\0') + '\x08';
}

// Music read from its first frame, at byte 42: its budget, the file and
// 65536 bytes more, leaves 65578 bytes for what libFLAC goes over again.
// 8 false starts it cannot place cost 8192 each; a placed one right after
// a silent frame the check read costs from that frame's end to where
// libFLAC gives up. 100 KB of silence before a damaged frame cost nothing.
TEST(FlacBudget, AFrameTheCheckReadsMovesTheMark) {
  const auto lostAfterPlaced = [](uint64_t placedAt) {
    return FlacMusicOf({ConstantFlacFrame(0, 16), PlacedFalseStart(placedAt), FlacRepeated(FlacFalseStart(true), 8),
                        ConstantFlacFrame(16, 16)},
                       32);
  };
  const std::string at42 = lostAfterPlaced(0), at43 = lostAfterPlaced(128);
  ASSERT_EQ(42u, PlacedFalseStart(0).size());
  ASSERT_EQ(43u, PlacedFalseStart(128).size());
  std::vector<std::string> frames;
  uint64_t sample = 0;
  for (; sample < 6000 * 4096; sample += 4096) frames.push_back(ConstantFlacFrame(sample, 4096));
  std::string damaged = ConstantFlacFrame(sample, 4096);
  damaged.back() = static_cast<char>(damaged.back() ^ 1);
  frames.push_back(damaged);
  frames.push_back(ConstantFlacFrame(sample, 4096));
  const std::string silenceThenDamaged = FlacMusicOf(frames, sample + 4096);
  ASSERT_GT(silenceThenDamaged.size(), 100000u);
  struct CCase {
    const char* name;
    std::string bytes;
    std::string refused;
  };
  const std::vector<CCase> cases = {
      {"a placed false start of 42 bytes and 8 lost ones", at42, ""},
      {"a placed false start of 43 bytes and 8 lost ones", at43, MusicTooMuchWork(at43)},
      {"a damaged frame after 100 KB of silence", silenceThenDamaged, ""},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.refused, CheckFlacFrames(c.bytes, false));
  }
}

// Sound and silence by turns: before each frame of sound libFLAC is
// flushed, and it reads again what its bit reader held past the silence
// (up to 8 KiB each time), which is not its work: 159 turns, 657 KB, load.
TEST(FlacBudget, WhatLibFlacReadsAgainAfterAFlushIsNotItsWork) {
  std::vector<std::string> frames;
  for (uint64_t i = 0; i < 159; ++i) {
    frames.push_back(VerbatimFlacFrame(2048 * i, 1024, std::string("\x10\x20\x30\x40", 4)));
    frames.push_back(ConstantFlacFrame(2048 * i + 1024, 1024));
  }
  const std::string alternating = FlacMusicOf(frames, 2048 * 159);
  ASSERT_EQ(656645u, alternating.size());
  EXPECT_EQ("", CheckFlacFrames(alternating, false));
}

// A damaged frame longer than the bit reader has libFLAC seek back to just
// past its sync code and read it all again, which is its work even below
// what it had read before the flush. Read from byte 42: a frame of sound
// (4108 bytes), silence (17), then a damaged copy of a frame of 4096
// samples (16398 bytes) and the frame, then a placed false start of 6143
// or 6144 samples (12296 bytes and more), then silence. libFLAC reads the
// file once, but for the 4067 bytes its bit reader held past the silence
// when the check flushed it; the copy again from the silence's end (16398)
// and once more from byte 4169 on after its seek back, 4065 bytes of that
// below what it had read; the false start likewise, 3 bytes for each of
// its own. A false start of 12297 bytes (a sample number of 2 bytes) meets
// the budget of its file of 49278 bytes, 114814 bytes; one of 12298 passes
// it by 2.
TEST(FlacBudget, WhatLibFlacReadsAgainAfterASeekBackIsItsWork) {
  const auto file = [](uint64_t placedAt, uint32_t placedSamples) {
    std::string longFrame = VerbatimFlacFrame(2048, 4096, std::string("\x10\x20\x30\x40", 4));
    std::string copy = longFrame;
    copy.back() = static_cast<char>(copy.back() ^ 1);
    return FlacMusicOf({VerbatimFlacFrame(0, 1024, std::string("\x10\x20\x30\x40", 4)), ConstantFlacFrame(1024, 1024),
                        copy, longFrame, PlacedFalseStart(placedAt, placedSamples), ConstantFlacFrame(6144, 16)},
                       6160);
  };
  const std::string at = file(128, 6143), past = file(0, 6144);
  ASSERT_EQ(49278u, at.size());
  ASSERT_EQ(49279u, past.size());
  EXPECT_EQ("", CheckFlacFrames(at, false));
  EXPECT_EQ("libFLAC reads more than 114815 bytes of a file of 49279 looking for its frames (false frame starts): "
            "SDL_mixer would spend as long on it",
            CheckFlacFrames(past, false));
  EXPECT_EQ("", CheckFlacMusicDecodingEverySample(at));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
