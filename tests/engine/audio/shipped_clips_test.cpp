// The generated sounds and tunes as the game's mixer decodes them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace {

// Each name must have an .ogg file of that name in assets/audio. The "music_" prefix decides which
// length limit applies.
const char* const kClips[] = {"pin_pull", "slide_back", "stone_hit", "splash", "sizzle", "zap", "footstep_1",
                              "footstep_2", "hero_death", "enemy_death", "win", "lose", "coin", "coins", "click",
                              "button_pop", "music_home", "music_game_1", "music_game_2", "music_game_3"};

class ShippedClips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before the audio subsystem starts, which picks its driver then. The last argument
    // overwrites a value already set in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Mix_LoadWAV converts to the format opened here. Signed 16-bit mono at 22050 Hz is what the
    // cast to int16_t and the seconds below rely on.
    open = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
  }
  static void TearDownTestSuite() {
    if (open) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static inline bool open = false;
};

TEST_F(ShippedClips, DecodeWithoutClippingOrOffsetAndMusicIsLongEnoughToLoop) {
  ASSERT_TRUE(open) << Mix_GetError();
  std::filesystem::path dir = std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets/audio";
  uintmax_t total = 0;
  for (const char* name : kClips) {
    std::filesystem::path file = dir / (std::string(name) + ".ogg");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    total += std::filesystem::file_size(file);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    // The chunk length is in bytes, two for each mono sample.
    size_t n = chunk->alen / 2;
    double sum = 0, sq = 0;
    size_t clipped = 0;
    for (size_t i = 0; i < n; ++i) {
      sum += s[i];
      sq += double(s[i]) * s[i];
      // Counts samples within 68 steps of full scale, on either side.
      if (s[i] >= 32700 || s[i] <= -32700) ++clipped;
    }
    double seconds = double(n) / 22050;
    // Mean square relative to full scale, in decibels: an RMS of a tenth of full scale gives -20.
    // The small addend keeps the logarithm finite for pure silence, which comes out at -120 and
    // fails as too quiet.
    double rmsDb = 10 * std::log10(sq / n / (32768.0 * 32768.0) + 1e-12);
    EXPECT_EQ(clipped, 0u) << name;
    // The mean may be off zero by about 65 steps of 32768.
    EXPECT_LT(std::fabs(sum / n), 0.002 * 32768) << name << " has a DC offset";
    EXPECT_GT(rmsDb, -30) << name << " is too quiet";
    EXPECT_LT(rmsDb, -8) << name << " is too loud";
    engine::AudioClipInfo info;
    ASSERT_TRUE(engine::ReadAudioHeader(file.string(), info));
    // The engine's header reader must agree with the length actually decoded by the mixer, to 10
    // ms.
    EXPECT_NEAR(info.length, seconds, 0.01) << name;
    if (std::string(name).rfind("music_", 0) == 0)
      EXPECT_GE(seconds, 12) << name;
    else
      EXPECT_LE(seconds, 3) << name;
    Mix_FreeChunk(chunk);
  }
  // All clips together must stay below 2 MiB.
  EXPECT_LT(total, 2u * 1024 * 1024);
}

}  // namespace
