#ifndef VORN_TESTS_AUDIO_SOUNDFORMATS_FLACPINFIXTURE_H
#define VORN_TESTS_AUDIO_SOUNDFORMATS_FLACPINFIXTURE_H

// The fixture of the FLAC seek and read-budget tests: files through the
// audio task as effect and as music, and what the task then plays, read
// back from SDL's disk driver and compared with libFLAC's own decoding.

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/soundfilefixture.h"
#include "audio/soundformats/flacplayerstart.h"

namespace vorn {
namespace testing {

class FlacPinTest : public SoundFileTest {
 protected:
  // How many of `count` samples from `from` in a differ from those from
  // `at` in b (all of them past b's end).
  static size_t Differing(const std::vector<int16_t>& a, size_t from, const std::vector<int16_t>& b, size_t at,
                          size_t count) {
    size_t wrong = 0;
    for (size_t i = 0; i < count; ++i) {
      if (at + i >= b.size() || a[from + i] != b[at + i]) ++wrong;
    }
    return wrong;
  }

  // Each row through the task, started on the dummy driver.
  void Expect(const std::vector<CSoundCase>& cases) {
    if (task == nullptr) {
      ASSERT_NE(StartAudio(), nullptr);
    }
    ExpectCases(cases, "f", ".flac");
  }

  // What SDL_mixer itself leaves in SDL's error when it starts the file
  // as music without the check: "", or the line of a seek to sample 0 that
  // failed. Not for a file whose start leaves libFLAC aborted: the audio
  // thread would then loop for ever. The task must be running.
  static std::string SdlMixerStartError(const std::string& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = Mix_LoadMUSType_RW(stream, MUS_FLAC, 0);
    if (music == nullptr) {
      SDL_RWclose(stream);
      return std::string("not loaded: ") + Mix_GetError();
    }
    SDL_ClearError();
    const std::string error = Mix_PlayMusic(music, 0) == 0 ? SDL_GetError() : "not played";
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    SDL_RWclose(stream);
    return error;
  }

  // The file is played by the task as music (unless `music` is false)
  // on SDL's disk driver at the device's 22050 Hz 16-bit stereo, and
  // loaded by SDL_mixer as an effect: each comes out as libFLAC decodes it
  // front to back.
  void ExpectPlaysWhole(const std::string& bytes, bool music = true) {
    const std::vector<int16_t> decoded = DecodeFlacBytes(bytes);
    ASSERT_FALSE(decoded.empty());
    StopAudio();
    UseFastDiskDriver();
    WriteFile("whole.flac", bytes);
    ASSERT_NE(StartAudio(), nullptr);
    log.Clear();
    if (music) {
      Run("Audio::PlayMusicFadeIn( \"whole.flac\", 0 )");
      // The disk driver plays as fast as it can: short music may be over
      // already; the output below shows it played.
      ASSERT_EQ(std::vector<std::string>{}, Errors()) << "the music starts";
      for (int i = 0; i < 20000 && Mix_PlayingMusic() != 0; ++i) SDL_Delay(1);
      ASSERT_EQ(0, Mix_PlayingMusic()) << "the music ends";
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(nullptr, chunk) << Mix_GetError();
    const std::vector<int16_t> effect(reinterpret_cast<const int16_t*>(chunk->abuf),
                                      reinterpret_cast<const int16_t*>(chunk->abuf) + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    StopAudio();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(std::vector<std::string>{}, Errors());
    EXPECT_EQ(0u, Differing(decoded, 0, effect, 0, decoded.size())) << "the effect";
    EXPECT_EQ(decoded.size(), effect.size()) << "the effect";
    if (!music) return;
    // The music starts with a mixing buffer; what comes before is silence.
    const std::vector<int16_t> out = ReadSamples(dir.File("out.raw"));
    size_t start = 0;
    while (start < out.size() && out[start] == 0) ++start;
    size_t first = 0;
    while (first < decoded.size() && decoded[first] == 0) ++first;
    ASSERT_GE(out.size() - start, decoded.size() - first) << "the music is in the output whole";
    EXPECT_EQ(0u, Differing(decoded, first, out, start, decoded.size() - first)) << "the music";
  }
};

}  // namespace testing
}  // namespace vorn

#endif
