// Music is checked from where libFLAC's seek to sample 0, which SDL_mixer's
// music player makes at every start, reads its first frame: by the first
// usable SEEKTABLE point past sample 0, by the last SEEKTABLE only, and
// giving up after more than 20 frame headers it cannot parse. Each file
// also goes through libFLAC's real seek as the player makes it, which must
// land on sample 0 where the check lets music through and fail where it
// refuses; what is let through plays whole.

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/soundformats/codecfiles.h"
#include "audio/soundformats/flacpinfiles.h"
#include "audio/soundformats/flacpinfixture.h"
#include "audio/soundformats/flacplayerstart.h"

namespace vorn {
namespace testing {
namespace {

const std::string theFlac = "FLAC header refused: ";
const std::string theSeekFails =
    " first: libFLAC's seek fails, and SDL_mixer's music player plays on from wherever its reads stopped";
// What SDL_mixer's FLAC_jump_to_time sets when libFLAC's seek fails.
const std::string seekError = "Seeking of FLAC stream failed: libFLAC seek failed.";

std::string SeekFailed(uint64_t at) {
  return theFlac + "a seek to sample 0 meets a frame at sample " + std::to_string(at) + theSeekFails;
}

// A file of the tone below and whether libFLAC's seek to sample 0 lands
// there (refusedAt 0) or first meets the frame at refusedAt and fails.
struct CSeekCase {
  const char* name;
  std::string bytes;
  uint64_t refusedAt;
};

class FlacSeekTableTest : public FlacPinTest {
 protected:
  // Each row through the task (effects are read front to back and play),
  // through libFLAC's seek as the player makes it, and through SDL_mixer's
  // own start.
  void ExpectSeeks(const std::vector<CSeekCase>& rows) {
    std::vector<CSoundCase> cases;
    for (const CSeekCase& row : rows) {
      cases.push_back({row.name, row.bytes, "", row.refusedAt == 0 ? "" : SeekFailed(row.refusedAt)});
    }
    Expect(cases);
    for (const CSeekCase& row : rows) {
      SCOPED_TRACE(row.name);
      const CFlacPlayerStart start = StartAsFlacPlayer(row.bytes);
      if (row.refusedAt == 0) {
        EXPECT_TRUE(start.seekOk);
        EXPECT_TRUE(start.wrote);
        EXPECT_EQ(0u, start.firstSample);
        EXPECT_EQ("", SdlMixerStartError(row.bytes));
      } else {
        EXPECT_FALSE(start.seekOk);
        EXPECT_EQ(FLAC__STREAM_DECODER_SEEK_ERROR, start.state);
        // Its reads took the whole short file: the player plays nothing.
        EXPECT_EQ(static_cast<int>(row.bytes.size()), start.readTo);
        EXPECT_FALSE(start.wrote);
        EXPECT_EQ(seekError, SdlMixerStartError(row.bytes));
      }
    }
  }

  // 8192 samples of 16-bit stereo at the device's 22050 Hz, in 8 frames.
  const CFlacFile tone = MakeFlacFile(22050, 2, 16, 8192, 1024);
  // The fourth frame, at sample 3072.
  const uint64_t fourth = FlacFrameOffset(tone, 3);
  const uint64_t far = 1ULL << 40;
};

// libFLAC bounds the seek by the first point past sample 0 it does not
// pass over (no placeholder, a frame of samples, below the total), in
// table order: an unsorted table whose next point lies below the point at
// sample 0 is dropped, and one at the same byte or above is followed.
TEST_F(FlacSeekTableTest, TheFirstUsablePointPastSampleZeroBoundsTheSeek) {
  const auto table = [this](const std::vector<CFlacSeekPoint>& points) { return WithFlacSeekTables(tone, {points}); };
  const std::string belowTotal = table({{0, fourth, 1024}, {8191, 10, 1024}, {2048, far, 1024}});
  ExpectSeeks({
      {"the next point 2^40 bytes on, a third 10 bytes on",
       table({{0, fourth, 1024}, {1024, far, 1024}, {2048, 10, 1024}}), 3072},
      {"the next point on the same byte, a third 10 bytes on",
       table({{0, fourth, 1024}, {1024, fourth, 1024}, {2048, 10, 1024}}), 3072},
      {"the next point one byte lower, a third 2^40 bytes on",
       table({{0, fourth, 1024}, {1024, fourth - 1, 1024}, {2048, far, 1024}}), 0},
      // Passed over, so the third bounds the seek.
      {"the next point lower but at the total", table({{0, fourth, 1024}, {8192, 10, 1024}, {2048, far, 1024}}), 3072},
      {"the next point lower and one below the total", belowTotal, 0},
      {"the next point lower but of no samples", table({{0, fourth, 1024}, {1024, 10, 0}, {2048, far, 1024}}), 3072},
  });
  ExpectPlaysWhole(belowTotal);
}

// libFLAC keeps the last SEEKTABLE it reads, whole: no point of an
// earlier one bounds or starts the seek. The same two tables in the other
// order give the other answer.
TEST_F(FlacSeekTableTest, OnlyTheLastSeekTableCounts) {
  const std::vector<CFlacSeekPoint> atZeroOnFourth = {{0, fourth, 1024}};
  const std::vector<CFlacSeekPoint> pastZeroLow = {{1024, 10, 1024}};
  const std::vector<CFlacSeekPoint> placeholder = {{FLAC_SEEK_PLACEHOLDER, 0, 0}};
  const std::string lastPastZero = WithFlacSeekTables(tone, {atZeroOnFourth, pastZeroLow});
  const std::string lastPlaceholder = WithFlacSeekTables(tone, {atZeroOnFourth, placeholder});
  ExpectSeeks({
      {"a point past 0 lying low, then a table of a point at 0 on the fourth frame",
       WithFlacSeekTables(tone, {pastZeroLow, atZeroOnFourth}), 3072},
      {"a point at 0 on the fourth frame, then a table of a point past 0 lying low", lastPastZero, 0},
      {"a point at 0 on the fourth frame, then a table of a placeholder", lastPlaceholder, 0},
      {"a placeholder, then a table of a point at 0 on the fourth frame",
       WithFlacSeekTables(tone, {placeholder, atZeroOnFourth}), 3072},
  });
  ExpectPlaysWhole(lastPastZero);
  ExpectPlaysWhole(lastPlaceholder);
}

// libFLAC's seek counts the frame headers it cannot parse and, once it
// has met more than 20, gives up at its next read. With no frame after
// them the seek fails either way (SEEK_ERROR, which the player flushes:
// nothing plays, the music ends and starts again), and the check lets 20
// through as any music of no frames and refuses 21. With 16 KiB of zeros
// after 21 headers libFLAC gives up 8 KiB in, at its bit reader's second
// read, where after 20 it reads on to the end; with 4 KiB its first read
// takes the whole file, so 21 are refused at the rule's edge.
TEST_F(FlacSeekTableTest, MoreThanTwentyUnparseableHeadersBeforeNoFrameAreRefused) {
  const size_t first = MakeFlacFile(22050, 2, 16, 8192, 1024).metadata.size();
  const std::string noSamples =
      theFlac +
      "the frames hold 0 samples, STREAMINFO gives 8192: SDL_mixer's effect loader would play "
      "the rest from memory it never wrote";
  const std::string moreThan20 =
      theFlac + "a seek to sample 0 meets more than 20 frame headers libFLAC cannot parse before a frame" +
      theSeekFails;
  const struct {
    int headers;
    size_t zeros;
    bool refused;
    int readTo;  // by libFLAC's seek; 0 for the end of the file
  } rows[] = {
      {20, 4096, false, 0},
      {21, 4096, true, 0},
      {20, 16384, false, 0},
      {21, 16384, true, static_cast<int>(first) + 8192},
  };
  std::vector<CSoundCase> cases;
  for (const auto& row : rows) {
    cases.push_back({"headers, then zeros", MakeFlacUnparseableThenZeros(row.headers, row.zeros), noSamples,
                     row.refused ? moreThan20 : ""});
  }
  Expect(cases);
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::to_string(rows[i].headers) + " headers, " + std::to_string(rows[i].zeros) + " zeros");
    const CFlacPlayerStart start = StartAsFlacPlayer(cases[i].bytes);
    EXPECT_FALSE(start.seekOk);
    EXPECT_EQ(FLAC__STREAM_DECODER_SEEK_ERROR, start.state);
    EXPECT_EQ(rows[i].readTo == 0 ? static_cast<int>(cases[i].bytes.size()) : rows[i].readTo, start.readTo);
    EXPECT_FALSE(start.wrote);
    EXPECT_FALSE(start.spins);
    if (rows[i].refused) continue;
    // Nothing plays, the music ends, and it starts and ends again.
    WriteFile("none.flac", cases[i].bytes);
    for (int round = 0; round < 2; ++round) {
      log.Clear();
      Run("Audio::PlayMusic( \"none.flac\" )");
      EXPECT_EQ(std::vector<std::string>{}, Errors());
      for (int wait = 0; wait < 20000 && Mix_PlayingMusic() != 0; ++wait) SDL_Delay(1);
      EXPECT_EQ(0, Mix_PlayingMusic()) << "the music ends";
      Run("Audio::StopMusic()");
    }
  }
}

}  // namespace
}  // namespace testing
}  // namespace vorn
