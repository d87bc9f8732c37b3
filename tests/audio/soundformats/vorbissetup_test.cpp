// What libvorbis builds from a Vorbis setup header, held to what real
// encoders write: libvorbisenc's files at the edges of its modes play, and
// codebooks and residues added to a real file (which no mode uses, as
// libvorbis builds them all the same) play up to each limit and are refused
// one past it, as effect and as music, within a link and over a chained
// file's links.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "audio/soundformats/soundfiles.h"
#include "tests/audio/soundformats/vorbissetupfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/oggvorbisheader.h"

namespace vorn {
namespace testing {
namespace {

const std::string theOgg = "Ogg Vorbis header refused: ";
const std::string theEffectSays = "SDL_Mixer says: OGG bitstream is not valid Vorbis stream!";
const std::string theMusicSays = "SDL_Mixer says: Not an Ogg Vorbis audio stream";

// A real tone and the entries, values and residue map of its setup.
struct CRealFile {
  std::string bytes;
  CVorbisSetupSections sections;
  explicit CRealFile(const std::string& file) : bytes(file), sections(SplitVorbisSetup(OggSetupHeader(file))) {}
  uint64_t Entries() const { return sections.Entries(); }
  uint64_t Values() const { return sections.Values(); }
  uint64_t Books() const { return sections.books.size(); }

  // Books added to make the setup's entries and values these.
  std::string WithTotals(uint64_t entries, uint64_t values, int serial = 1) const {
    return OggWithSetupAdded(bytes, VorbisBooksOf(entries - Entries(), values - Values()), {}, serial);
  }
};

class VorbisSetupTest : public SoundFileTest {
 protected:
  void Expect(const std::vector<CSoundCase>& cases, const std::string& stem) {
    ASSERT_NE(StartAudio(), nullptr);
    ExpectCases(cases, stem, ".ogg");
  }
};

TEST_F(VorbisSetupTest, LibvorbisencFilesAtTheEdgesOfItsModesPlay) {
  const std::string quiet = MakeOggVorbisAt(8000, 1, -0.1f, 8000);
  const std::string dearest = MakeOggVorbisAt(44100, 6, 0.9f, 44100);
  Expect({{"8000 Hz mono at quality -0.1", quiet, "", ""},
          {"192000 Hz in 8 uncoupled channels at quality 1", MakeOggVorbisAt(192000, 8, 1.0f, 19200, false), "", ""},
          {"44.1 kHz stereo at quality 1", MakeOggVorbisAt(44100, 2, 1.0f, 44100), "", ""},
          // libvorbisenc's largest setup header: 19413 entries, 85928 values.
          {"6 channels of 44.1 kHz at quality 0.9", dearest, "", ""},
          {"managed 320 kbps stereo", MakeOggVorbisManaged(44100, 2, 320000, 44100), "", ""},
          {"managed 32 kbps at 8000 Hz", MakeOggVorbisManaged(8000, 1, 32000, 8000), "", ""},
          {"three links of other modes chained", quiet + MakeOggVorbisAt(22050, 2, 0.5f, 22050, true, 2) +
                                                     MakeOggVorbisAt(48000, 4, 0.2f, 4800, false, 3),
           "", ""},
          {"the largest setup chained five times", dearest + WithSerial(dearest, 2) + WithSerial(dearest, 3) +
                                                       WithSerial(dearest, 4) + WithSerial(dearest, 5),
           "", ""}},
         "edge");
}

TEST(VorbisSetup, LibvorbisencSetupsOfEveryQualityRateAndChannelCountPass) {
  for (int rate : {8000, 11025, 22050, 44100, 96000, 192000}) {
    for (int channels : {1, 2, 6, 8}) {
      for (float quality : {-0.1f, 0.4f, 1.0f}) {
        for (bool coupled : {true, false}) {
          SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels, quality " +
                       std::to_string(quality) + (coupled ? " coupled" : ""));
          const std::string file = MakeOggVorbisAt(rate, channels, quality, 64, coupled);
          EXPECT_EQ("", CheckOggVorbisHeader(file, 0));
        }
      }
    }
  }
}

// Each limit a link's setup header holds, at its value and one past.
TEST_F(VorbisSetupTest, ASetupHeaderPlaysUpToEachLimitAndIsRefusedPastIt) {
  const CRealFile tone(MakeOggVorbis(22050, 2, 22050));
  const uint64_t classbook = tone.Books();
  // Residues whose maps, with the tone's own, hold `classes` classes.
  auto mapping = [&](uint64_t classes) {
    return OggWithSetupAdded(tone.bytes, VorbisClassbooks(),
                             VorbisResiduesMapping(classes - tone.sections.ResidueMap(), classbook));
  };
  // One residue of 1 class whose classbook has as many dimensions as make
  // the map `classes`: one word, allocated at 4 bytes a dimension.
  auto oneWord = [&](uint64_t classes) {
    return OggWithSetupAdded(tone.bytes, {VorbisBook(1, classes - tone.sections.ResidueMap())},
                             {VorbisResidue(1, classbook)});
  };
  Expect({{"a book of 32768 entries", OggWithSetupAdded(tone.bytes, {VorbisBook(32768)}), "", ""},
          {"a book of 32769 entries", OggWithSetupAdded(tone.bytes, {VorbisBook(32769)}),
           theOgg + "a Vorbis codebook of 32769 entries, more than 32768",
           theOgg + "a Vorbis codebook of 32769 entries, more than 32768"},
          {"books of 65536 entries", tone.WithTotals(65536, tone.Values()), "", ""},
          {"books of 65537 entries", tone.WithTotals(65537, tone.Values()),
           theOgg + "a Vorbis setup header of 65537 codebook entries, more than 65536",
           theOgg + "a Vorbis setup header of 65537 codebook entries, more than 65536"},
          {"books of 262144 values", tone.WithTotals(30000, 262144), "", ""},
          {"books of 262145 values", tone.WithTotals(30000, 262145),
           theOgg + "a Vorbis setup header of 262145 codebook values, more than 262144",
           theOgg + "a Vorbis setup header of 262145 codebook values, more than 262144"},
          {"residues that map 32768 classes", mapping(32768), "", ""},
          {"residues that map 32769 classes", mapping(32769),
           theOgg + "Vorbis residues that map 32769 partition classes in a setup header, more than 32768",
           theOgg + "Vorbis residues that map 32769 partition classes in a setup header, more than 32768"},
          {"a residue of 1 class that maps 32768", oneWord(32768), "", ""},
          {"a residue of 1 class that maps 32769", oneWord(32769),
           theOgg + "Vorbis residues that map 32769 partition classes in a setup header, more than 32768",
           theOgg + "Vorbis residues that map 32769 partition classes in a setup header, more than 32768"}},
         "limit");
}

TEST_F(VorbisSetupTest, FilesThatCostLibvorbisSecondsToBuildAreRefused) {
  const CRealFile tone(MakeOggVorbis(22050, 2, 22050));
  const uint64_t classbook = tone.Books();
  // The second book of 32768 passes 65536 entries; the first residue
  // 32768 classes.
  const std::string entries = std::to_string(tone.Entries() + 2 * 32768);
  const std::string classes = std::to_string(tone.sections.ResidueMap() + 32768 * 15);
  const std::string values = std::to_string(tone.Values() + 32768 * 127);
  Expect({// 14.56 million entries in 9.6 KB: seconds to load or start.
          {"a real second with 222 books of 65536 entries added", OggWith222LargeBooks(),
           theOgg + "a Vorbis codebook of 65536 entries, more than 32768",
           theOgg + "a Vorbis codebook of 65536 entries, more than 32768"},
          {"222 books of 32768 entries",
           OggWithSetupAdded(tone.bytes, std::vector<CVorbisBits>(222, VorbisBook(32768))),
           theOgg + "a Vorbis setup header of " + entries + " codebook entries, more than 65536",
           theOgg + "a Vorbis setup header of " + entries + " codebook entries, more than 65536"},
          // 61 residues of 32768 words of 15 classes: 2 million words
          // allocated apart.
          {"61 residues of a classbook of 2 classes in 15 dimensions",
           OggWithSetupAdded(tone.bytes, {VorbisBook(32768, 15)},
                             std::vector<CVorbisBits>(61, VorbisResidue(2, classbook))),
           theOgg + "Vorbis residues that map " + classes + " partition classes in a setup header, more than 32768",
           theOgg + "Vorbis residues that map " + classes + " partition classes in a setup header, more than 32768"},
          // A value table of 4 million floats from 16 bytes.
          {"a book of 32768 entries in 127 dimensions", OggWithSetupAdded(tone.bytes, {VorbisBook(32768, 127, 1)}),
           theOgg + "a Vorbis setup header of " + values + " codebook values, more than 262144",
           theOgg + "a Vorbis setup header of " + values + " codebook values, more than 262144"}},
         "dear");
}

// The residues are found past the floors as libvorbis reads them; where
// libvorbis refuses the setup itself, nothing after it is counted.
TEST_F(VorbisSetupTest, ResiduesAreCountedPastEveryKindOfFloor) {
  const CRealFile tone(MakeOggVorbis(22050, 2, 22050));
  const uint64_t classbook = tone.Books();
  // A classbook of 1 word whose dimensions make the map 32769 classes,
  // and a book with values for the floor.
  const uint64_t own = tone.sections.ResidueMap();
  CVorbisSetupSections sections = tone.sections;
  sections.books.push_back(VorbisBook(1, 32769 - own));
  sections.books.push_back(VorbisBook(2, 1, 1));
  sections.residues.push_back(VorbisResidue(1, classbook));
  const std::string tooLarge =
      theOgg + "Vorbis residues that map 32769 partition classes in a setup header, more than 32768";
  auto file = [&](const CVorbisSetupSections& setup) { return OggWithSetup(tone.bytes, JoinVorbisSetup(setup)); };
  CVorbisSetupSections fits = sections;
  fits.books[classbook] = VorbisBook(1, 32768 - own);
  Expect({{"after a floor of type 0", file(WithFloorAdded(sections, classbook + 1)), tooLarge, tooLarge},
          {"at the limit after a floor of type 0", file(WithFloorAdded(fits, classbook + 1)), "", ""},
          {"after a floor of a type libvorbis does not know", file(WithFloorAdded(sections, classbook + 1, 2)),
           theEffectSays, theMusicSays},
          {"after a floor of type 0 coded by a book without values", file(WithFloorAdded(sections, classbook)),
           theEffectSays, theMusicSays}},
         "floor");
}

// Over a chained file's links, each 8192 bytes of the file (or part) hold
// a setup header's 65536 entries and 262144 values; together at most
// 16777216 entries and values.
TEST_F(VorbisSetupTest, TheLinksOfAFileHoldWhatItsSizeAllows) {
  const CRealFile first(MakeOggVorbis(8000, 1, 800));
  const CRealFile second(MakeOggVorbis(8000, 2, 800, 2));
  auto chained = [&](uint64_t entries, uint64_t values) {
    const uint64_t firstEntries = first.Entries() + 10000, firstValues = first.Values() + 10000;
    return first.WithTotals(firstEntries, firstValues) +
           second.WithTotals(entries - firstEntries, values - firstValues, 2);
  };
  const std::string entriesPast = chained(65537, 200000);
  const std::string valuesPast = chained(40000, 262145);
  ASSERT_GT(8192u, entriesPast.size());
  ASSERT_GT(8192u, valuesPast.size());
  const std::string entriesLine = theOgg + "Vorbis setup headers of 65537 codebook entries in a file of " +
                                  std::to_string(entriesPast.size()) + " bytes, more than 65536";
  const std::string valuesLine = theOgg + "Vorbis setup headers of 262145 codebook values in a file of " +
                                 std::to_string(valuesPast.size()) + " bytes, more than 262144";
  Expect({{"two links of 65536 entries", chained(65536, 200000), "", ""},
          {"two links of 65537 entries", entriesPast, entriesLine, entriesLine},
          {"two links of 262144 values", chained(40000, 262144), "", ""},
          {"two links of 262145 values", valuesPast, valuesLine, valuesLine},
          // Each link holds a setup's worth when the file is larger.
          {"two links of 65536 entries each in more than 8192 bytes",
           first.WithTotals(65536, 100000) + second.WithTotals(65536, 100000, 2) + std::string(8193, '\0'), "", ""}},
         "chain");
}

TEST(VorbisSetup, TheFileSizeSetsWhatItsLinksHold) {
  const CRealFile first(MakeOggVorbis(8000, 1, 800));
  const CRealFile second(MakeOggVorbis(8000, 2, 800, 2));
  const std::string entries = first.WithTotals(40000, 100000) + second.WithTotals(25537, 100000, 2);
  const std::string values = first.WithTotals(20000, 150000) + second.WithTotals(30000, 112145, 2);
  ASSERT_GT(8192u, entries.size());
  ASSERT_GT(8192u, values.size());
  EXPECT_EQ("Vorbis setup headers of 65537 codebook entries in a file of 8192 bytes, more than 65536",
            CheckOggVorbisHeader(entries + std::string(8192 - entries.size(), 'x'), 0));
  EXPECT_EQ("", CheckOggVorbisHeader(entries + std::string(8193 - entries.size(), 'x'), 0));
  EXPECT_EQ("Vorbis setup headers of 262145 codebook values in a file of 8192 bytes, more than 262144",
            CheckOggVorbisHeader(values + std::string(8192 - values.size(), 'x'), 0));
  EXPECT_EQ("", CheckOggVorbisHeader(values + std::string(8193 - values.size(), 'x'), 0));
}

TEST(VorbisSetup, TheLinksOfAFileHoldAtMost16777216EntriesAndValues) {
  // 51 links of 65536 entries and 262144 values, in a file large enough
  // for all of them, and a last link of 65536 entries and values, or one
  // more.
  const CRealFile tone(MakeOggVorbis(8000, 1, 800));
  std::string file;
  for (int link = 0; link < 51; ++link) file += tone.WithTotals(65536, 262144, link + 1);
  const std::string last = tone.WithTotals(65536 - tone.Values(), tone.Values(), 52);
  const std::string past = tone.WithTotals(65537 - tone.Values(), tone.Values(), 52);
  const std::string padding(52 * 8192, 'x');
  EXPECT_EQ("", CheckOggVorbisHeader(file + last + padding, 0));
  EXPECT_EQ("Vorbis codebooks of 16777217 entries and values, more than 16777216",
            CheckOggVorbisHeader(file + past + padding, 0));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
