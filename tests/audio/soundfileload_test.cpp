// How a sound file reaches SDL_mixer: the decoder is picked as SDL_mixer
// picks it, the music is loaded as that decoder's type (so what was
// checked is what decodes), and the bytes are read once, from a pipe too;
// files too large to read are refused unread, and so is MP3 music.

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "audio/soundformats/codecfiles.h"
#include "vorn/tasks/task_sdlmixer/cmixersoundfile.h"
#include "vorn/tasks/task_sdlmixer/soundformats/mixerdecoder.h"
#include "vorn/tasks/task_sdlmixer/soundformats/soundfilecheck.h"

namespace vorn {
namespace testing {
namespace {

// Silent MPEG-1 layer III frames at 44100 Hz, 128 kbit/s.
std::string Mp3Frames(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string("\xff\xfb\x90\x00", 4) + std::string(417 - 4, '\0');
  return out;
}

std::string ToneWav() {
  WriteToneWav("tone-source.wav", 22050, {{440, 3000}}, 441);
  return ReadFile("tone-source.wav");
}

TEST(MixerDecoder, PickedByExtensionForMusicAndByTheFirstBytesOtherwise) {
  const std::string ogg = "OggS" + std::string(20, '\0');
  const std::string wav = "RIFF" + std::string(4, '\0') + "WAVE" + std::string(8, '\0');
  const struct {
    const char* name;
    std::string bytes;
    CMixerDecoder effect;
    CMixerDecoder music;
  } table[] = {
      {"a.wav", ogg, CMixerDecoder::OGG_VORBIS, CMixerDecoder::WAV},
      {"a.OgG", wav, CMixerDecoder::WAV, CMixerDecoder::OGG_VORBIS},
      {"a.flac", "ID3" + ogg, CMixerDecoder::NONE, CMixerDecoder::FLAC},
      {"a.mp3", ogg, CMixerDecoder::OGG_VORBIS, CMixerDecoder::MP3},
      {"a.mpeg", ogg, CMixerDecoder::OGG_VORBIS, CMixerDecoder::MP3},
      {"a.kar", ogg, CMixerDecoder::OGG_VORBIS, CMixerDecoder::MIDI},
      {"a.midi", ogg, CMixerDecoder::OGG_VORBIS, CMixerDecoder::MIDI},
      {"dir.ogg/a", wav, CMixerDecoder::WAV, CMixerDecoder::WAV},
      {"a.ogg.txt", ogg, CMixerDecoder::OGG_VORBIS, CMixerDecoder::OGG_VORBIS},
      {"a", "FORM" + std::string(8, '\0'), CMixerDecoder::AIFF, CMixerDecoder::WAV},
      {"a", "RIFF" + std::string(4, '\0') + "AVI " + std::string(8, '\0'), CMixerDecoder::WAV, CMixerDecoder::MOD},
      {"a", "fLaC" + std::string(8, '\0'), CMixerDecoder::FLAC, CMixerDecoder::FLAC},
      {"a", "MThd" + std::string(8, '\0'), CMixerDecoder::NONE, CMixerDecoder::MIDI},
      {"a", "ID3" + std::string(9, '\0'), CMixerDecoder::NONE, CMixerDecoder::MP3},
      {"a", Mp3Frames(1), CMixerDecoder::NONE, CMixerDecoder::MP3},
      // MPEG 2.5 is no frame to SDL_mixer's eye.
      {"a", std::string("\xff\xe3\x82\x00", 4) + std::string(8, '\0'), CMixerDecoder::NONE, CMixerDecoder::MOD},
      {"a.voc", "Creative Voice File\x1a" + std::string(6, '\0'), CMixerDecoder::VOC, CMixerDecoder::MOD},
      {"a", "OggS", CMixerDecoder::OGG_VORBIS, CMixerDecoder::NONE},
      {"a.mod", "", CMixerDecoder::NONE, CMixerDecoder::NONE},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name + (" " + row.bytes.substr(0, 4)));
    EXPECT_EQ(row.effect, PickDecoder(row.name, row.bytes, CMixerLoader::EFFECT));
    EXPECT_EQ(row.music, PickDecoder(row.name, row.bytes, CMixerLoader::MUSIC));
  }
}

class SoundFileLoadTest : public SoundFileTest {};

// The type SDL_mixer reports for each music is the one it was checked as.
TEST_F(SoundFileLoadTest, MusicIsLoadedAsTheDecoderItWasCheckedFor) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string ogg = MakeOggVorbis(22050, 1, 2205);
  const struct {
    const char* name;
    std::string bytes;
    Mix_MusicType type;
  } table[] = {
      {"tone.wav", ToneWav(), MUS_WAV},
      {"tone", ToneWav(), MUS_WAV},
      {"tone.ogg", ogg, MUS_OGG},
      {"junk-first.ogg", "junk" + ogg, MUS_OGG},
      {"tone.music", ogg, MUS_OGG},
      {"tone.flac", MakeFlac(22050, 2, 16, 2205), MUS_FLAC},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    WriteFile(row.name, row.bytes);
    log.Clear();
    Run(std::string("Audio::PlayMusic( \"") + row.name + "\" )");
    EXPECT_EQ(std::vector<std::string>{}, Errors());
    CSDLMixerMusicData* current = task->GetMusicPlayer()->GetCurrent();
    ASSERT_NE(nullptr, current);
    ASSERT_NE(nullptr, current->GetMusic());
    EXPECT_EQ(row.type, Mix_GetMusicType(current->GetMusic()));
    task->Update();
  }
}

// libmad's player overruns its buffer on common devices: MP3 music is
// refused, whether named so or told by its bytes.
TEST_F(SoundFileLoadTest, Mp3MusicIsRefused) {
  ASSERT_NE(StartAudio(", 192000, \"S16LSB\", 6"), nullptr);
  WriteFile("silence.mp3", Mp3Frames(20));
  WriteFile("silence", Mp3Frames(20));
  WriteFile("tagged", "ID3" + std::string(7, '\0') + Mp3Frames(20));
  for (const char* file : {"silence.mp3", "silence", "tagged"}) {
    SCOPED_TRACE(file);
    ExpectEffectAndMusic(file, "SDL_Mixer says: Unrecognized sound file type", MP3_REFUSED);
  }
}

// A pipe gives its bytes once: the check and SDL_mixer see the same ones.
// A FIFO would hold the loader until something writes to it, a device may
// never end: both are refused at once, as effects and as music.
TEST_F(SoundFileLoadTest, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
  ASSERT_NE(StartAudio(), nullptr);
  ASSERT_EQ(0, mkfifo("pipe.wav", 0600));
  ASSERT_EQ(0, mkdir("folder.ogg", 0700));
  for (const char* name : {"pipe.wav", "folder.ogg", "/dev/zero"}) {
    SCOPED_TRACE(name);
    log.Clear();
    Run(std::string("Audio::PlayEffect( \"") + name + "\" )");
    EXPECT_EQ((std::vector<std::string>{std::string("Could not load effect-file  ") + name,
                                        "Sound file refused: it is not a regular file"}),
              Errors());
    log.Clear();
    Run(std::string("Audio::PlayMusic( \"") + name + "\" )");
    EXPECT_EQ((std::vector<std::string>{std::string("Could not load music-file  ") + name,
                                        "Sound file refused: it is not a regular file"}),
              Errors());
  }
}

TEST_F(SoundFileLoadTest, FilesLargerThanTheLimitAreRefusedUnread) {
  ASSERT_NE(StartAudio(), nullptr);
  const std::string good = ToneWav();
  WriteFile("huge.wav", good);
  // Sparse: the bytes beyond the tone are never written, nor read.
  ASSERT_EQ(0, truncate("huge.wav", static_cast<off_t>(CMixerSoundFile::MAX_FILE_SIZE + 1)));
  WriteFile("tiny.wav", "RIF");
  const std::string tooLarge = "Sound file refused: more than 268435456 bytes";
  ExpectEffectAndMusic("huge.wav", tooLarge, tooLarge);
  ExpectEffectAndMusic("tiny.wav", "Sound file refused: 3 bytes, too few to tell its format",
                       "WAV header refused: not a RIFF WAVE file");
}

}  // namespace
}  // namespace testing
}  // namespace vorn
