// Ogg Vorbis, FLAC and VOC files: the rate and channels SDL_mixer's
// decoders would give its converter are read before a file is handed over,
// as effect and as music, and held to the limits the converter takes;
// files that play today still play.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "audio/soundformats/codecfiles.h"
#include "audio/soundformats/soundfiles.h"
#include "vorn/tasks/task_sdlmixer/soundformats/flacheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/oggvorbisheader.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.h"
#include "vorn/tasks/task_sdlmixer/soundformats/vocheader.h"

namespace vorn {
namespace testing {
namespace {

std::string TooFar(uint64_t hz) {
  return "sample rate " + std::to_string(hz) + " Hz is more than 16 times from the device's 22050 Hz";
}

struct CCodecCase {
  const char* name;
  std::string file;  // its extension picks the music decoder
  std::string bytes;
  std::string effectLine;  // "" plays
  std::string musicLine;   // "" plays
};

// --- Ogg Vorbis --------------------------------------------------------------

const std::string theOgg = "Ogg Vorbis header refused: ";

std::vector<CCodecCase> OggCases() {
  const std::string tone = MakeOggVorbis(22050, 2, 2205);
  const std::string mono = MakeOggVorbis(22050, 1, 2205, 7);
  // The first page holds the identification header alone.
  const size_t firstPage = OggPageLength(tone, 0);
  std::string badCrc = PatchOggVorbis(tone, -1, 1);
  badCrc[22] = static_cast<char>(badCrc[22] ^ 1);
  return {
      {"stereo at the device's rate", "a.ogg", tone, "", ""},
      {"eight channels", "b.ogg", MakeOggVorbis(44100, 8, 4410), "", ""},
      {"a chained file", "c.ogg", tone + mono, "", ""},
      {"junk before the pages, as music", "d.ogg", "junk" + tone, "SDL_Mixer says: Unrecognized sound file type", ""},
      {"found by its bytes", "e.sound", tone, "", ""},
      {"rate just inside 16 times below", "f.ogg", PatchOggVorbis(tone, -1, 1379), "", ""},
      // The converter runs past its filters on these.
      {"1 Hz", "g.ogg", PatchOggVorbis(tone, -1, 1), theOgg + TooFar(1), theOgg + TooFar(1)},
      {"rate just outside 16 times below", "h.ogg", PatchOggVorbis(tone, -1, 1378), theOgg + TooFar(1378),
       theOgg + TooFar(1378)},
      {"rate just outside 16 times above", "i.ogg", PatchOggVorbis(tone, -1, 352801), theOgg + TooFar(352801),
       theOgg + TooFar(352801)},
      {"2^31 Hz", "j.ogg", PatchOggVorbis(tone, -1, 2147483648LL), theOgg + TooFar(2147483648u),
       theOgg + TooFar(2147483648u)},
      {"2^32 - 1 Hz", "k.ogg", PatchOggVorbis(tone, -1, 4294967295LL), theOgg + TooFar(4294967295u),
       theOgg + TooFar(4294967295u)},
      {"0 Hz", "l.ogg", PatchOggVorbis(tone, -1, 0), theOgg + "sample rate 0 Hz", theOgg + "sample rate 0 Hz"},
      {"0 channels", "m.ogg", PatchOggVorbis(tone, 0, -1), theOgg + "0 channels, 1 to 8 are played",
       theOgg + "0 channels, 1 to 8 are played"},
      {"9 channels", "n.ogg", PatchOggVorbis(tone, 9, -1), theOgg + "9 channels, 1 to 8 are played",
       theOgg + "9 channels, 1 to 8 are played"},
      {"the second link at 1 Hz", "o.ogg", tone + PatchOggVorbis(mono, -1, 1), theOgg + TooFar(1), theOgg + TooFar(1)},
      {"1 Hz behind junk, as music", "p.ogg", "junk" + PatchOggVorbis(tone, -1, 1),
       "SDL_Mixer says: Unrecognized sound file type", theOgg + TooFar(1)},
      // libogg drops a page whose CRC fails: nothing is left to play.
      {"1 Hz in a page whose CRC fails", "q.ogg", badCrc, theOgg + "no Vorbis identification header",
       theOgg + "no Vorbis identification header"},
      {"pages without a Vorbis stream", "r.ogg", tone.substr(firstPage), theOgg + "no Vorbis identification header",
       theOgg + "no Vorbis identification header"},
      {"OggS and nothing an Ogg reader could use", "s.ogg", "OggS and then nothing an Ogg reader could use",
       theOgg + "no Vorbis identification header", theOgg + "no Vorbis identification header"},
      {"a WAV called .ogg, as music", "t.ogg", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\0'),
       "WAV header refused: fmt chunk of 0 bytes, 16 needed", theOgg + "no Vorbis identification header"},
  };
}

// An identification header alone in a page, cut to `length` bytes, that
// continues on the next page when `continues`.
std::string IdPage(size_t length, bool continues) {
  std::string body = std::string("\x01vorbis\0\0\0\0\x02\x22\x56\0\0", 16).substr(0, length);
  std::string page = std::string("OggS\0\x02", 6) + std::string(8, '\0') + std::string("\1\0\0\0\0\0\0\0\0\0\0\0", 12);
  page += static_cast<char>(1);
  page += static_cast<char>(continues ? 255 : length);
  if (continues) body.resize(255, 'x');
  page += body;
  FixOggCrc(page, 0);
  return page;
}

TEST(OggVorbisHeader, HeadersCutShortAreRefusedAndOthersAreCheckedWithoutADevice) {
  EXPECT_EQ("a Vorbis identification header of 12 bytes, 16 needed", CheckOggVorbisHeader(IdPage(12, false), 0));
  EXPECT_EQ("", CheckOggVorbisHeader(IdPage(16, false), 0));
  EXPECT_EQ("", CheckOggVorbisHeader(IdPage(16, false), 22050));
  EXPECT_EQ("sample rate 22050 Hz is more than 16 times from the device's 352801 Hz",
            CheckOggVorbisHeader(IdPage(16, false), 352801));
  // A header that goes on in the next page holds 255 bytes in this one.
  EXPECT_EQ("", CheckOggVorbisHeader(IdPage(16, true), 0));
  // A packet of another kind, and one too short to tell.
  EXPECT_EQ("no Vorbis identification header", CheckOggVorbisHeader(IdPage(5, false), 0));
  EXPECT_EQ("no Vorbis identification header", CheckOggVorbisHeader(IdPage(6, false), 0));
  EXPECT_EQ("a Vorbis identification header of 7 bytes, 16 needed", CheckOggVorbisHeader(IdPage(7, false), 0));
  EXPECT_EQ("a Vorbis identification header of 15 bytes, 16 needed", CheckOggVorbisHeader(IdPage(15, false), 0));
  // A packet of 255 bytes goes on in the next segment: what begins there
  // is no packet of its own.
  std::string page = IdPage(16, false);
  page[26] = 2;  // segments: 255, then the 16
  page[27] = static_cast<char>(255);
  page.insert(28, 1, static_cast<char>(16));
  page.insert(29, 255, 'x');
  page[29 + 255 + 11] = 0;  // its channels
  FixOggCrc(page, 0);
  EXPECT_EQ("no Vorbis identification header", CheckOggVorbisHeader(page, 0));
}

// Fake pages, each with its CRC to compute: the check gives up instead of
// reading for hours.
TEST(OggVorbisHeader, FilesOfNothingButBrokenPagesAreRefusedInBoundedWork) {
  // Every fourth byte starts a page of about 8 kB, none of them whole.
  std::string file;
  while (file.size() < (1u << 20)) file += "OggS";
  EXPECT_EQ("more than 8 times its size in Ogg pages to read", CheckOggVorbisHeader(file, 22050));
}

// What libvorbis and libvorbisfile allocate by beyond the identification
// header: the codebooks of every link, the streams and the pages of other
// streams.
std::vector<CCodecCase> OggStructureCases() {
  const std::string tone = MakeOggVorbis(22050, 2, 2205);
  const std::string effectSays = "SDL_Mixer says: OGG bitstream is not valid Vorbis stream!";
  const std::string musicSays = "SDL_Mixer says: Not an Ogg Vorbis audio stream";
  auto both = [](const std::string& reason) { return theOgg + reason; };
  // Other streams: pages that begin one before the Vorbis stream, and
  // pages of one that begins with it.
  auto streamsFirst = [&](int count, bool oneSerial) {
    std::string out;
    for (int i = 0; i < count; ++i) out += OtherStreamPage(oneSerial ? 99 : 1000 + i, 2);
    return out + tone;
  };
  const size_t first = OggPageLength(tone, 0);
  auto otherPages = [&](int count) {
    return tone.substr(0, first) + OtherStreamPage(99, 2) + tone.substr(first) +
           Repeated(OtherStreamPage(99, 0), count - 1);
  };
  // Codebooks of 65536 x 127 entries and values, with a table of 1 value.
  const std::pair<uint64_t, uint64_t> wide(65536, 127);
  auto withPlain = [&](int count, uint64_t entries) {
    std::vector<std::pair<uint64_t, uint64_t>> books(static_cast<size_t>(count), {entries, 0});
    books.insert(books.begin(), wide);
    return books;
  };
  auto ordered = [](uint64_t entries, int firstLength, std::vector<uint64_t> counts, int lookup) {
    return [=](CBitWriter& out) { PutOrderedCodebook(out, entries, firstLength, counts, lookup); };
  };
  auto plain = [](uint64_t entries) { return [=](CBitWriter& out) { PutCodebook(out, entries, 0); }; };
  const std::string tooLarge = both("a Vorbis codebook of 65537 entries, more than 32768");
  const std::string tooMany = both("a Vorbis codebook of 65536 entries, more than 32768");
  return {
      // Added to the encoder's own books: decoded for real.
      {"a codebook of 65536 entries", "a.ogg", WithCodebooksAdded(tone, {{65536, 0}}), tooMany, tooMany},
      {"a codebook of 65537 entries", "b.ogg", WithCodebooksAdded(tone, {{65537, 0}}),
       both("a Vorbis codebook of 65537 entries, more than 32768"),
       both("a Vorbis codebook of 65537 entries, more than 32768")},
      // Decoding sorts them on the stack: a crash.
      {"a codebook of 4194304 entries", "c.ogg", WithCodebooksAdded(tone, {{4194304, 0}}),
       both("a Vorbis codebook of 4194304 entries, more than 32768"),
       both("a Vorbis codebook of 4194304 entries, more than 32768")},
      {"a codebook of 8388608 entries and values", "d.ogg", WithCodebooksAdded(tone, {wide}), tooMany, tooMany},
      // Setup headers of nothing but codebooks (libvorbis refuses them
      // after it has taken the books): the first book is too large.
      {"codebooks of 16777216 entries and values", "e.ogg", WithSetupHeader(tone, SetupOfCodebooks({wide, wide}), false),
       tooMany, tooMany},
      {"codebooks of one more", "f.ogg", WithSetupHeader(tone, SetupOfCodebooks({wide, wide, {1, 0}}), false),
       tooMany, tooMany},
      // The entries alone at 2^24.
      {"codebooks of 16777216 entries, the last without values", "e2.ogg",
       WithSetupHeader(tone, SetupOfCodebooks(withPlain(128, 65536)), false), tooMany, tooMany},
      // Books libvorbis reads at the edges of what it takes: the book
      // after each is read too (and its size refused).
      {"a codebook of 32-bit codewords, then one too large", "e3.ogg",
       WithSetupHeader(tone, SetupOfBooks({ordered(2, 32, {2}, 0), plain(65537)}), false), tooLarge, tooLarge},
      {"a codebook of codewords past 32 bits, then one too large", "e4.ogg",
       WithSetupHeader(tone, SetupOfBooks({ordered(2, 32, {0, 2}, 0), plain(65537)}), false), effectSays, musicSays},
      {"a codebook with no codewords of a length, then one too large", "e5.ogg",
       WithSetupHeader(tone, SetupOfBooks({ordered(3, 1, {0, 3}, 0), plain(65537)}), false), tooLarge, tooLarge},
      {"a codebook with a lookup table of type 2, then one too large", "e6.ogg",
       WithSetupHeader(tone, SetupOfBooks({ordered(2, 1, {2}, 2), plain(65537)}), false), tooLarge, tooLarge},
      {"a codebook with a lookup table of type 3, then one too large", "e7.ogg",
       WithSetupHeader(tone, SetupOfBooks({ordered(2, 1, {2}, 3), plain(65537)}), false), effectSays, musicSays},
      // 18 KB that took 2 GB before libvorbis refused them.
      {"256 codebooks of 8388607 entries", "g.ogg",
       WithSetupHeader(tone, SetupOfCodebooks(std::vector<std::pair<uint64_t, uint64_t>>(256, {8388607, 0})), false),
       both("a Vorbis codebook of 8388607 entries, more than 32768"),
       both("a Vorbis codebook of 8388607 entries, more than 32768")},

      {"1024 streams", "h.ogg", streamsFirst(1023, false), "", ""},
      {"1025 serial numbers", "i.ogg", streamsFirst(1024, false), both("pages of more than 1024 serial numbers"),
       both("pages of more than 1024 serial numbers")},
      {"1025 streams of two serial numbers", "j.ogg", streamsFirst(1024, true),
       both("more than 1024 logical streams"), both("more than 1024 logical streams")},
      {"4096 pages of another stream", "k.ogg", otherPages(4096), "", ""},
      {"4097 pages of another stream", "l.ogg", otherPages(4097),
       both("4097 pages of streams other than Vorbis, more than 4096"),
       both("4097 pages of streams other than Vorbis, more than 4096")},
  };
}

// --- FLAC --------------------------------------------------------------------

const std::string theFlac = "FLAC header refused: ";
const std::string theMusicHangs = ": SDL_mixer's music player plays nothing of it and hangs when it starts it again";

std::string Id3Tag(uint32_t size) {
  std::string tag("ID3\x03\0\0", 6);
  for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((size >> shift) & 0x7f);
  return tag + std::string(size, '\0');
}

std::vector<CCodecCase> FlacCases() {
  const std::string tone = MakeFlac(22050, 2, 16, 2205);
  return {
      {"16-bit stereo at the device's rate", "a.flac", tone, "", ""},
      {"rate 16 times above", "b.flac", MakeFlac(352800, 2, 16, 35280), "", ""},
      {"found by its bytes", "c.sound", tone, "", ""},
      {"an ID3 tag first, as music", "d.flac", Id3Tag(20) + tone, "SDL_Mixer says: Unrecognized sound file type", ""},
      // SDL_mixer decodes nothing else itself.
      {"8-bit", "e.flac", MakeFlac(22050, 2, 8, 2205), theFlac + "2 channels of 8 bits, effects are played as 16-bit stereo",
       theFlac + "2 channels of 8 bits, not 16-bit stereo" + theMusicHangs},
      {"mono", "e2.flac", MakeFlac(22050, 1, 16, 2205), theFlac + "1 channels of 16 bits, effects are played as 16-bit stereo",
       theFlac + "1 channels of 16 bits, not 16-bit stereo" + theMusicHangs},
      // The converter runs past its filters on 1 Hz.
      {"1 Hz", "f.flac", PatchFlac(tone, 1), theFlac + TooFar(1), theFlac + TooFar(1)},
      {"655350 Hz", "g.flac", PatchFlac(tone, 655350), theFlac + TooFar(655350), theFlac + TooFar(655350)},
      {"0 Hz", "h.flac", PatchFlac(tone, 0), theFlac + "sample rate 0 Hz", theFlac + "sample rate 0 Hz"},
      {"1 Hz behind an ID3 tag, as music", "i.flac", Id3Tag(20) + PatchFlac(tone, 1),
       "SDL_Mixer says: Unrecognized sound file type", theFlac + TooFar(1)},
      {"junk before fLaC, as music", "j.flac", "junk" + tone, "SDL_Mixer says: Unrecognized sound file type",
       theFlac + "no \"fLaC\" at the start"},
      // A second file appended: no loader reads its STREAMINFO, and its
      // frames start at sample 0 again.
      {"a second fLaC at 1 Hz", "k.flac", tone + PatchFlac(tone, 1),
       theFlac + "a second frame at sample 0: SDL_mixer's effect loader starts its buffer anew and keeps the old one",
       ""},
      {"STREAMINFO of 33 bytes", "l.flac", tone.substr(0, 7) + "\x21" + tone.substr(8, 33) + "\x84" + std::string(3, '\0'),
       theFlac + "STREAMINFO block of 33 bytes, 34 needed", theFlac + "STREAMINFO block of 33 bytes, 34 needed"},
      {"no STREAMINFO", "m.flac", std::string("fLaC\x81\0\0\x04", 8) + "abcd",
       theFlac + "no STREAMINFO block", theFlac + "no STREAMINFO block"},
      {"a block past the end", "n.flac", std::string("fLaC\0\0\x40\0", 8) + tone.substr(8, 34),
       theFlac + "metadata block of 16384 bytes runs past the end of the file (34 bytes left)",
       theFlac + "metadata block of 16384 bytes runs past the end of the file (34 bytes left)"},
      {"the metadata cut short", "o.flac", tone.substr(0, 42), theFlac + "the metadata ends before its last block",
       theFlac + "the metadata ends before its last block"},
      {"an ID3 tag past the end, as music", "p.flac", Id3Tag(20).substr(0, 20) + tone.substr(0, 4),
       "SDL_Mixer says: Unrecognized sound file type", theFlac + "an ID3 tag of 20 bytes runs past the end of the file"},
  };
}

// --- VOC ---------------------------------------------------------------------

const std::string theVoc = "VOC header refused: ";

std::vector<CCodecCase> VocCases() {
  // VOC is no music type: SDL_mixer tries it as MOD.
  const std::string mod = "SDL_Mixer says: Module format not recognized";
  return {
      {"8-bit mono at 10989 Hz", "a.voc", Voc(VocSound(0xa5)), "", mod},
      {"16-bit stereo at 22050 Hz", "b.voc", Voc(VocNewSound(22050, 16, 2)), "", mod},
      {"stereo through an extended block", "c.voc", Voc(VocExtended(0xd3e8, true) + VocSound(0xa5)), "", mod},
      {"a text block and silence after the sound", "d.voc",
       Voc(VocBlock(5, "made here") + VocSound(0xa5) + VocSilence(100, 0xa5) + VocBlock(2, theVocSamples)), "", mod},
      // The 59-byte files of the report: 1 Hz, 50 Hz and no channels.
      {"1 Hz in 59 bytes", "e.voc", Voc(VocNewSound(1, 8, 1)), theVoc + TooFar(1), mod},
      {"50 Hz", "f.voc", Voc(VocNewSound(50, 8, 1)), theVoc + TooFar(50), mod},
      {"0 channels", "g.voc", Voc(VocNewSound(22050, 8, 0)), theVoc + "0 channels, 1 to 8 are played", mod},
      {"9 channels", "h.voc", Voc(VocNewSound(22050, 8, 9)), theVoc + "9 channels, 1 to 8 are played", mod},
      {"2^31 Hz", "i.voc", Voc(VocNewSound(2147483648u, 8, 1)), theVoc + TooFar(2147483648u), mod},
      // The loader keeps the rate of a code in 16 bits: 1000000 Hz is 16960.
      {"rate code 255", "j.voc", Voc(VocSound(255)), "", mod},
      {"an extended block at 128000000 Hz", "k.voc", Voc(VocExtended(0xffff, true) + VocSound(0xa5)),
       theVoc + TooFar(128000000), mod},
      {"a later block that lowers the rate", "l.voc", Voc(VocSound(0xa5) + VocNewSound(0xa5, 8, 1)), theVoc + TooFar(165),
       mod},
      {"a mono extended block first", "m.voc", Voc(VocExtended(0xd3e8, false) + VocSound(0xa5)),
       theVoc + "a mono extended block before any stereo one: no channels to divide by", mod},
      {"silence first", "n.voc", Voc(VocSilence(1000, 0xa5) + VocSound(0xa5)),
       theVoc + "silence or a continuation before the first sound data: no channels to take", mod},
      {"silence alone", "o.voc", Voc(VocSilence(1000, 0xa5)),
       theVoc + "silence or a continuation before the first sound data: no channels to take", mod},
      {"sound data of 1 byte", "p.voc", Voc(VocBlock(1, std::string(1, '\xa5'))),
       theVoc + "block of type 1 of 1 bytes, 2 needed", mod},
      {"sound data past the end", "q.voc", Voc(VocBlock(1, "\xa5" + std::string(1, '\0') + theVocSamples, 100000)),
       theVoc + "block of type 1 of 100000 bytes runs past the end of the file (30 bytes left)", mod},
      {"extended blocks alone", "r.voc", Voc(VocExtended(0xd3e8, true)), theVoc + "no sound data after the extended block",
       mod},
      {"not the whole signature", "s.voc", "Creative Voice Fil", theVoc + "not a Creative Voice File header", mod},
      {"the header a byte short", "s2.voc", Voc("").substr(0, 25), theVoc + "not a Creative Voice File header", mod},
      {"the header alone", "s3.voc", Voc("").substr(0, 26), "SDL_Mixer says: VOC data had no sound!", mod},
      // What SDL_mixer refuses itself, keeping the memory it took, and what it
      // refuses cleanly.
      {"rate codes that differ", "t.voc", Voc(VocSound(0xa5) + VocSound(0xa6)), theVoc + "blocks of differing rates", mod},
      {"a codec other than PCM", "t2.voc", Voc(VocBlock(1, "\xa5\x01" + theVocSamples)), theVoc + "a codec other than 8-bit PCM",
       mod},
      {"24-bit samples", "t3.voc", Voc(VocNewSound(22050, 24, 1)), theVoc + "24 bits per sample, 8 or 16 are played", mod},
      {"no sound at all", "u.voc", Voc(VocBlock(5, "text only")), "SDL_Mixer says: VOC data had no sound!", mod},
  };
}

// Where the loader reads from, and what its reading loop makes of blocks
// without samples: the next block with samples goes past the end of its
// buffer; a second empty one ends its reading.
std::vector<CCodecCase> VocReadingCases() {
  const std::string mod = "SDL_Mixer says: Module format not recognized";
  const std::string overrun = " bytes, which SDL_mixer writes past its buffer";
  const std::string runaway = std::string("\x01\xff\xff\xff", 4);  // a block of 16 MiB past the end
  return {
      // The walk starts at the header's offset, wherever that is.
      {"offset 30 over a block that runs away", "a.voc", Voc(VocSound(0xa5), 30, runaway), "", mod},
      {"offset 26 into the same block", "b.voc", Voc(VocSound(0xa5), 26, runaway),
       theVoc + "block of type 1 of 16777215 bytes runs past the end of the file (34 bytes left)", mod},
      {"offset 59 over sound of rate code 0", "c.voc", Voc(VocSound(0xa5), 59, VocSound(0)), "", mod},
      {"offset 26 into the same sound", "d.voc", Voc(VocSound(0xa5), 26, VocSound(0)),
       theVoc + "sound data of rate code 0", mod},
      // Inside the header, the loader skips to the end without saying why.
      {"offset 20", "e.voc", Voc(VocSound(0xa5), 20),
       theVoc + "block of type 20 of 68096 bytes runs past the end of the file (36 bytes left)", mod},
      {"offset 0", "f.voc", Voc(VocSound(0xa5), 0),
       theVoc + "block of type 67 of 6382962 bytes runs past the end of the file (56 bytes left)", mod},
      {"offset at the end", "g.voc", Voc(VocSound(0xa5), 60), "SDL_Mixer says: VOC data had no sound!", mod},
      {"offset one past the end", "h.voc", Voc(VocSound(0xa5), 61),
       theVoc + "data offset 61 lies past the end of the file (60 bytes)", mod},
      {"offset 65535", "i.voc", Voc(VocSound(0xa5), 65535),
       theVoc + "data offset 65535 lies past the end of the file (60 bytes)", mod},

      // Blocks without samples.
      {"sound of no samples, then sound", "j.voc", Voc(VocSound(0xa5, "") + VocSound(0xa5)),
       theVoc + "an empty sound block before one of type 1 of 27" + overrun, mod},
      {"sound, then sound of no samples", "k.voc", Voc(VocSound(0xa5) + VocSound(0xa5, "")), "", mod},
      {"silence of period 0, then a continuation", "l.voc",
       Voc(VocSound(0xa5) + VocSilence(0, 0xa5) + VocBlock(2, theVocSamples)),
       theVoc + "an empty sound block before one of type 2 of 27" + overrun, mod},
      // After sound the loader reads the terminator's byte as an empty
      // block, and reads on.
      {"sound after the terminator", "x.voc", Voc(VocSound(0xa5) + std::string(1, '\0') + VocSound(0xa5)),
       theVoc + "an empty sound block before one of type 1 of 27" + overrun, mod},
      {"silence after the terminator", "y.voc", Voc(VocSound(0xa5) + std::string(1, '\0') + VocSilence(1000, 0xa5)),
       theVoc + "an empty sound block before one of type 3 of 1000" + overrun, mod},
      {"a second terminator ends the reading", "z.voc",
       Voc(VocSound(0xa5) + std::string(2, '\0') + VocSound(0xa5)), "", mod},
      {"the terminator before any sound ends the walk", "za.voc",
       Voc(std::string(1, '\0') + VocBlock(1, "", 0xffffff)), "SDL_Mixer says: VOC data had no sound!", mod},
      {"two empty blocks end the reading", "m.voc",
       Voc(VocSound(0xa5) + VocSilence(0, 0xa5) + VocSound(0xa5, "") + VocSound(0xa5)), "", mod},
      {"a 16-bit block of one byte ends the reading", "n.voc",
       Voc(VocNewSound(22050, 16, 1, "\x01") + VocBlock(2, "") + VocBlock(2, theVocSamples)), "", mod},
      // A 16-bit block of no samples is as empty as an 8-bit one; one
      // sample of either is not.
      {"a 16-bit block of no samples, then sound", "n2.voc",
       Voc(VocNewSound(22050, 16, 1, "") + VocNewSound(22050, 16, 1)),
       theVoc + "an empty sound block before one of type 9 of 16" + overrun, mod},
      {"a 16-bit block of one sample, then sound", "n3.voc",
       Voc(VocNewSound(22050, 16, 1, "\x01\x02") + VocNewSound(22050, 16, 1)), "", mod},
      {"a 16-bit block of no samples at the end", "n4.voc", Voc(VocNewSound(22050, 16, 1, "")), "", mod},
      {"an 8-bit block of one sample, then sound", "n5.voc", Voc(VocSound(0xa5, "\x90") + VocSound(0xa5)), "",
       mod},
      // Where the loader stops reading, the walk stops: what follows is
      // never read. After the terminator it reads one more block in its
      // reading loop, and a block it gives up on there ends the loop.
      {"sound of another rate after the terminator", "n6.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocSound(0xa6)), "", mod},
      {"sound of another codec after the terminator", "n7.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocBlock(1, "\xa5\x01" + theVocSamples)), "", mod},
      {"24-bit sound after the terminator", "n8.voc",
       Voc(VocNewSound(22050, 8, 1) + std::string(1, '\0') + VocNewSound(22050, 24, 1)), "", mod},
      {"silence of rate code 0 after the terminator", "n9.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocSilence(100, 0)), "", mod},
      {"a text block past the end after the terminator", "na.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocBlock(5, "abc", 1000)), "", mod},
      {"silence cut short after the terminator", "nb.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocSilence(100, 0xa5)).substr(0, 60 + 4 + 2), "", mod},
      {"sound of another rate after two empty blocks", "nc.voc",
       Voc(VocSound(0xa5) + VocSilence(0, 0xa5) + VocSound(0xa5, "") + VocSound(0xa6)), "", mod},
      {"sound of another rate after a 16-bit block of one byte", "nd.voc",
       Voc(VocNewSound(22050, 16, 1, "\x01") + VocNewSound(44100, 16, 1)), "", mod},
      {"a runaway block after the second terminator", "ne.voc",
       Voc(VocSound(0xa5) + std::string(2, '\0') + VocBlock(1, "", 0xffffff)), "", mod},
      // Sound of the file's rate after the block given up on is never
      // read: read, it would go past the end of the buffer.
      {"sound of another rate after the terminator, then sound", "nn1.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocSound(0xa6) + VocSound(0xa5)), "", mod},
      {"sound of another codec after the terminator, then sound", "nn2.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocBlock(1, "\xa5\x01" + theVocSamples) + VocSound(0xa5)), "",
       mod},
      {"24-bit sound after the terminator, then sound", "nn3.voc",
       Voc(VocNewSound(22050, 8, 1) + std::string(1, '\0') + VocNewSound(22050, 24, 1) + VocNewSound(22050, 8, 1)),
       "", mod},
      // The loader takes the rate of the block it gives up on when it read
      // the rate first: that rate is the file's. A 32-bit rate of 165
      // matches rate code 0xa5 and plays at 165 Hz; after a time constant
      // of 241, rate code 241 turns 1960 Hz into 1130.
      {"24-bit sound at the rate code's number after the terminator, then sound", "nn4.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocNewSound(0xa5, 24, 1) + VocSound(0xa5)), theVoc + TooFar(165),
       mod},
      {"new-format sound cut after its rate, after the terminator", "nn5.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocNewSound(0xa5, 8, 1)).substr(0, 60 + 4 + 4),
       theVoc + TooFar(165), mod},
      {"new-format sound cut inside its rate, after the terminator", "nn6.voc",
       Voc(VocSound(0xa5) + std::string(1, '\0') + VocNewSound(0xa5, 8, 1)).substr(0, 60 + 4 + 3), "", mod},
      {"another codec at rate code 241 after time constant 241, then sound", "nn7.voc",
       Voc(VocExtended(241, true) + VocSound(0xa5) + std::string(1, '\0') + VocBlock(1, "\xf1\x01" + theVocSamples) +
           VocSound(0xa5)),
       theVoc + TooFar(1130), mod},
      {"sound data cut after rate code 241, after time constant 241", "nn8.voc",
       Voc(VocExtended(241, true) + VocSound(0xa5) + std::string(1, '\0') + VocBlock(1, "\xf1\x01" + theVocSamples))
           .substr(0, 68 + 4 + 1),
       theVoc + TooFar(1130), mod},
      {"sound data cut before its rate code, after time constant 241", "nn9.voc",
       Voc(VocExtended(241, true) + VocSound(0xa5) + std::string(1, '\0') + VocBlock(1, "\xf1\x01" + theVocSamples))
           .substr(0, 68 + 4),
       "", mod},
      // Read in the main loop, the same blocks fail the load.
      {"sound of another codec after sound", "nf.voc",
       Voc(VocSound(0xa5) + VocBlock(1, "\xa5\x01" + theVocSamples)), theVoc + "a codec other than 8-bit PCM", mod},
      {"silence of rate code 0 after sound", "ng.voc", Voc(VocSound(0xa5) + VocSilence(100, 0)),
       theVoc + "silence of rate code 0", mod},
      {"a text block past the end after sound", "nh.voc", Voc(VocSound(0xa5) + VocBlock(5, "abc", 1000)),
       theVoc + "block of type 5 of 1000 bytes runs past the end of the file (4 bytes left)", mod},
      {"silence cut short after sound", "ni.voc", Voc(VocSound(0xa5) + VocSilence(100, 0xa5)).substr(0, 59 + 4 + 2),
       theVoc + "block of type 3 of 3 bytes runs past the end of the file (2 bytes left)", mod},
      {"silence at the very end", "nj.voc", Voc(VocSound(0xa5) + VocSilence(100, 0xa5)).substr(0, 59 + 4 + 3), "",
       mod},
      // The loader reads silence as 3 bytes whatever length it says, and
      // the next block right after them.
      {"silence that says 0 bytes", "nk.voc", Voc(VocSound(0xa5) + VocBlock(3, VocSilence(100, 0xa5).substr(4), 0) +
                                                  VocSound(0xa5)),
       "", mod},
      {"silence that says 16 MiB", "nl.voc",
       Voc(VocSound(0xa5) + VocBlock(3, VocSilence(100, 0xa5).substr(4), 0xffffff) + VocSound(0xa5)), "", mod},
      {"silence that says 7 bytes, a text block after its 3", "nm.voc",
       Voc(VocSound(0xa5) + VocBlock(3, VocSilence(100, 0xa5).substr(4), 7) + VocBlock(5, "") + VocSound(0xa5)), "",
       mod},
      {"silence that says 7 bytes, sound of rate code 0 after its 3", "nn.voc",
       Voc(VocSound(0xa5) + VocBlock(3, VocSilence(100, 0xa5).substr(4), 7) + VocBlock(1, std::string(2, '\0'))),
       theVoc + "sound data of rate code 0", mod},
      {"an extended block that says 0 bytes", "no.voc",
       Voc(VocBlock(8, VocExtended(0xd3e8, true).substr(4), 0) + VocSound(0xa5)), "", mod},
      // Silence is scaled to the rate kept: after a 32-bit rate to nothing.
      {"silence after new-format sound, then sound", "o.voc",
       Voc(VocNewSound(22050, 8, 1) + VocSilence(1000, 0xa5) + VocNewSound(22050, 8, 1)),
       theVoc + "an empty sound block before one of type 9 of 16" + overrun, mod},
      {"silence after new-format sound at the end", "p.voc", Voc(VocNewSound(22050, 8, 1) + VocSilence(1000, 0xa5)),
       "", mod},
      {"silence of another rate code", "q.voc", Voc(VocSound(0xa5) + VocSilence(1000, 0xa6) + VocSound(0xa5)), "",
       mod},
      {"silence after time constant 256", "r.voc", Voc(VocExtended(256, true) + VocSound(0xa5) + VocSilence(100, 0xa5)),
       theVoc + "silence after a rate or time constant of 256: SDL_mixer divides by 256 minus it", mod},
      {"silence after time constant 257", "s.voc", Voc(VocExtended(257, true) + VocSound(0xa5) + VocSilence(100, 0xa5)),
       "", mod},
      // Only sound data gives the loader its sample size.
      {"silence first after a stereo extended block", "t.voc",
       Voc(VocExtended(0xd3e8, true) + VocSilence(100, 0xa5) + VocSound(0xa5)),
       theVoc + "silence or a continuation before the first sound data: no sample size to take", mod},
      {"a continuation first after a stereo extended block", "u.voc",
       Voc(VocExtended(0xd3e8, true) + VocBlock(2, theVocSamples)),
       theVoc + "silence or a continuation before the first sound data: no sample size to take", mod},
      // A marker is read as 2 bytes more than its length.
      {"a marker with the 2 bytes the loader reads", "v.voc", Voc(VocSound(0xa5) + VocBlock(4, std::string("\x01\x00", 2)) + std::string("\x05\x00", 2)),
       "", mod},
      // A block header cut short ends the loader's reading; a whole one
      // is read on.
      {"three bytes of a block header at the end", "w2.voc",
       Voc(VocSound(0xa5) + VocBlock(1, "")).substr(0, 59 + 3), "", mod},
      {"a block header at the end", "w3.voc", Voc(VocSound(0xa5) + VocBlock(1, "")).substr(0, 59 + 4),
       theVoc + "block of type 1 of 0 bytes, 2 needed", mod},
      {"a marker at the end", "w.voc", Voc(VocSound(0xa5) + VocBlock(4, std::string("\x01\x00", 2))),
       theVoc + "block of type 4 of 2 bytes, read as 4, runs past the end of the file (3 bytes left)", mod},
  };
}

class CodecHeaderTest : public SoundFileTest {
 protected:
  void Expect(const std::vector<CCodecCase>& cases) {
    ASSERT_NE(StartAudio(), nullptr);
    for (const CCodecCase& row : cases) {
      SCOPED_TRACE(row.name);
      WriteFile(row.file, row.bytes);
      ExpectEffectAndMusic(row.file, row.effectLine, row.musicLine);
    }
  }
};

TEST_F(CodecHeaderTest, OggVorbisFilesGetThroughOnlyWithinTheConverterLimits) { Expect(OggCases()); }

TEST_F(CodecHeaderTest, OggVorbisFilesGetThroughOnlyWithTheCodebooksAndStreamsLibvorbisTakes) {
  Expect(OggStructureCases());
}

TEST_F(CodecHeaderTest, FlacFilesGetThroughOnlyWithinTheConverterLimits) { Expect(FlacCases()); }

TEST_F(CodecHeaderTest, VocEffectsGetThroughOnlyWithinTheConverterLimits) { Expect(VocCases()); }

TEST_F(CodecHeaderTest, VocEffectsAreReadFromTheirOffsetAndRefusedWhereTheLoaderOverruns) { Expect(VocReadingCases()); }

TEST(CodecHeader, RatesAreCheckedAgainstTheDeviceOnlyWhenThereIsOne) {
  const std::string ogg = MakeOggVorbis(8000, 1, 800);
  const std::string flac = MakeFlac(8000, 2, 16, 800);
  const std::string voc = Voc(VocNewSound(8000, 8, 1));
  for (int device : {0, 8000, 128000}) {
    SCOPED_TRACE(device);
    EXPECT_EQ("", CheckOggVorbisHeader(ogg, device));
    EXPECT_EQ("", CheckFlacHeader(flac, device, false));
    EXPECT_EQ("", CheckVocHeader(voc, device));
  }
  const std::string far = "sample rate 8000 Hz is more than 16 times from the device's 128001 Hz";
  EXPECT_EQ(far, CheckOggVorbisHeader(ogg, 128001));
  EXPECT_EQ(far, CheckFlacHeader(flac, 128001, false));
  EXPECT_EQ(far, CheckVocHeader(voc, 128001));
  // Effects never see an ID3 tag: SDL_mixer picks FLAC by "fLaC" first.
  EXPECT_EQ("no \"fLaC\" at the start", CheckFlacHeader(Id3Tag(4) + flac, 0, false));
  EXPECT_EQ("", CheckFlacHeader(Id3Tag(4) + flac, 0, true));
}

}  // namespace
}  // namespace testing
}  // namespace vorn
