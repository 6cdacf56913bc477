// The hint's order as a player taps it: a first look of half a second to four
// seconds, then every wait a little shorter or longer than the hint's own
// (-20 % to +25 %), each pull independent of the others. `pinfold verify`
// scales all waits alike; a level whose physics only works at the hint's
// exact rhythm (a stone that bounces one way or the other, an item that lands
// where the hero cannot collect it) shows here as a lost or stalled run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"

namespace gametest {

using namespace game;
namespace fs = std::filesystem;

namespace {

// A small generator of its own, so every build plays the same paces.
struct Pace {
  uint32_t state;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

std::vector<TimedPull> Uneven(std::vector<TimedPull> pulls, uint32_t seed) {
  Pace pace{seed * 2654435761u + 12345u};
  for (size_t i = 0; i < pulls.size(); ++i)
    pulls[i].time = i == 0 ? pace.Next(0.5f, 4.0f) : pulls[i].time * pace.Next(0.8f, 1.25f);
  return pulls;
}

std::string Waits(const std::vector<TimedPull>& pulls) {
  std::ostringstream s;
  for (const TimedPull& p : pulls) s << p.key << " +" << p.time << "s ";
  return s.str();
}

}  // namespace

struct UnevenPace : ::testing::TestWithParam<int> {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("pinfold-pace-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
  }
  void TearDown() override {
    engine::Store::ClosePrefs();
    fs::remove_all(dir);
  }
};

TEST_P(UnevenPace, TheHintsOrderWinsAtAPlayersUnevenPace) {
  const std::string scene = LevelBase::LevelSceneName(GetParam());
  LevelRunOptions hint;
  hint.scene = scene;
  hint.hint = true;
  LevelRunResult h = RunLevel(hint);
  ASSERT_EQ(h.outcome, LevelOutcome::Completed) << scene << ": " << h.error;
  ASSERT_FALSE(h.hintRun.empty());
  for (uint32_t seed = 0; seed < 24; ++seed) {
    LevelRunOptions o;
    o.scene = scene;
    o.pulls = Uneven(h.hintRun, seed);
    LevelRunResult r = RunLevel(o);
    EXPECT_EQ(r.outcome, LevelOutcome::Completed)
        << scene << " at " << Waits(o.pulls) << "ended " << engine::EnumName(r.outcome) << " " << r.stall;
  }
}

// Chapters 3 to 6.
INSTANTIATE_TEST_SUITE_P(Chapters3To6, UnevenPace,
                         ::testing::Values(17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                                           36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52));

// Chapters 7 and 8.
INSTANTIATE_TEST_SUITE_P(Chapters7And8, UnevenPace,
                         ::testing::Values(53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
                                           73, 74));

// Chapters 1 and 2.
INSTANTIATE_TEST_SUITE_P(Chapters1And2, UnevenPace,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16));

}  // namespace gametest
