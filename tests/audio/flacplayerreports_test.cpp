// The sanitizer reports that go on: SDL_mixer's FLAC music player moving
// samples down within one buffer, and nothing else, however near it is to
// that move (a write past a buffer from the same function above all).

#include "audio/flacplayerreports.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audiofixture.h"
#include "audio/soundformats/codecfiles.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// SDL_mixer 1.2.12's FLAC player, exported by the library: plays len bytes
// of the music into snd.
extern "C" int FLAC_playAudio(void* music, Uint8* snd, int len);

namespace vorn {
namespace testing {
namespace {

// A report's first lines as gcc 12's runtime writes them; clang 14's add
// a build id to each frame of a library.
std::string Overlap(const std::string& ranges, const std::string& caller) {
  return "=================================================================\n"
         "==1==ERROR: AddressSanitizer: memcpy-param-overlap: memory ranges " +
         ranges +
         " overlap\n"
         "    #0 0x7f1a97a4814a in __interceptor_memcpy "
         "../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:827\n"
         "    #1 0x7fe917b01b55 in " +
         caller +
         "\n"
         "    #2 0x7fe917af30f4 in music_mixer (/lib/x86_64-linux-gnu/libSDL_mixer-1.2.so.0+0xe0f4)\n";
}
const char DOWN[] = "[0x62900005a200,0x62900005ca00) and [0x62900005c200, 0x62900005ea00)";
const char UP[] = "[0x62900005c200,0x62900005ea00) and [0x62900005a200, 0x62900005ca00)";
const char PLAYER[] = "FLAC_playAudio (/lib/x86_64-linux-gnu/libSDL_mixer-1.2.so.0+0x1cb55)";

TEST(FlacPlayerReportsTest, OnlyThePlayersMoveDownGoesOn) {
  const std::string clang =
      "==25606==ERROR: AddressSanitizer: memcpy-param-overlap: memory ranges "
      "[0x62900005a200,0x62900005ca00) and [0x62900005c200, 0x62900005ea00) overlap\n"
      "    #0 0x564a7d61b535 in __interceptor_memcpy (/work/main/build-fuzzc/sound_load_fuzz+0x2a5535) "
      "(BuildId: 34ba3b113f02a69aec7922fc754665342141b531)\n"
      "    #1 0x7fe917b01b55 in FLAC_playAudio (/lib/x86_64-linux-gnu/libSDL_mixer-1.2.so.0+0x1cb55) "
      "(BuildId: f5136ea2599eb0093985148241109a5688df7b99)\n";
  std::string pastEnd = Overlap(DOWN, PLAYER);
  pastEnd.replace(pastEnd.find("memcpy-param-overlap: memory ranges"), std::strlen("memcpy-param-overlap"),
                  "heap-buffer-overflow");
  const struct {
    const char* what;
    std::string report;
    bool goesOn;
  } cases[] = {
      {"the player's move down (gcc)", Overlap(DOWN, PLAYER), true},
      {"the player's move down (clang)", clang, true},
      {"the move as its own function, with the library's symbols", Overlap(DOWN, "FLAC_getsome music_flac.c:427"),
       true},
      {"a move up", Overlap(UP, PLAYER), false},
      {"ranges of two lengths", Overlap("[0x1000,0x1100) and [0x1080, 0x1200)", PLAYER), false},
      {"a move down by another function", Overlap(DOWN, "music_mixer (/lib/libSDL_mixer-1.2.so.0+0xe0f4)"), false},
      {"a function whose name begins as the player's", Overlap(DOWN, "FLAC_playAudioX (/lib/x.so+0x1)"), false},
      {"the player further down the stack", Overlap(DOWN, "SDL_MixAudio (/lib/libSDL-1.2.so.0+0x1)\n    #2 0x1 in " +
                                                              std::string(PLAYER)),
       false},
      {"a copy past a buffer in the player", pastEnd, false},
      {"no text", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.goesOn, IsFlacPlayerMoveDown(c.report.c_str())) << c.what;
  }
  EXPECT_FALSE(IsFlacPlayerMoveDown(nullptr));
}

#if defined(__SANITIZE_ADDRESS__)

// The player of a loaded Mix_Music: SDL_mixer 1.2.12's music holds its
// type, then a union of the players' pointers.
void* FlacPlayerOf(Mix_Music* music) {
  Mix_MusicType type = MUS_NONE;
  std::memcpy(&type, music, sizeof(type));
  if (type != MUS_FLAC) return nullptr;
  void* player = nullptr;
  std::memcpy(&player, reinterpret_cast<const char*>(music) + sizeof(void*), sizeof(player));
  return player;
}

class FlacPlayerReportsLiveTest : public AudioTest {
 protected:
  // Starts FLAC music of frames of 4,608 samples with the audio thread held
  // at the lock: the start's seek leaves a whole frame held over, more than
  // twice what the first pass takes, so that pass moves the rest down over
  // itself. Then plays one pass of length bytes into a buffer of room
  // bytes by hand.
  void PlayOnePass(int room, int length) {
    ASSERT_NE(StartAudio(), nullptr);
    const std::string bytes = MakeFlacFile(22050, 2, 16, 12000, 4608).Bytes();
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* music = Mix_LoadMUS_RW(file);
    ASSERT_NE(music, nullptr) << Mix_GetError();
    void* player = FlacPlayerOf(music);
    ASSERT_NE(player, nullptr);
    SDL_LockAudio();
    ASSERT_EQ(0, Mix_PlayMusic(music, 0)) << Mix_GetError();
    std::vector<Uint8> snd(static_cast<size_t>(room));
    FLAC_playAudio(player, snd.data(), length);
    Mix_HaltMusic();
    SDL_UnlockAudio();
    Mix_FreeMusic(music);
    SDL_RWclose(file);
  }
};

TEST_F(FlacPlayerReportsLiveTest, TheMoveDownGoesOn) {
  const int before = FlacPlayerMovesLetThrough();
  PlayOnePass(4096, 4096);
  EXPECT_EQ(before + 1, FlacPlayerMovesLetThrough());
}

TEST_F(FlacPlayerReportsLiveTest, AWritePastTheBufferEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The same pass into a buffer 100 bytes short: the move down goes on
  // first, then the copy into the buffer is reported.
  EXPECT_DEATH(PlayOnePass(3996, 4096),
               "goes on.*heap-buffer-overflow.*WRITE of size 4096.*#1 [^\n]* in FLAC_playAudio.*the process ends");
}

#endif

}  // namespace
}  // namespace testing
}  // namespace vorn
