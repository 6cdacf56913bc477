// The small door level played as the game plays it: stones dropped on the
// floor button open the space door, which swallows the enemy (and the stone
// that listens to it) while the gate holds the hero back; opening the gate
// first sends the enemy at the hero.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "game/core/level_run.h"
#include "level/level_assets.h"

namespace gametest {

struct DoorLevel : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pinfold-doorlevel-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    MakeLevelAssets(dir / "assets");
    engine::Paths::SetAssets(dir / "assets");
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
  }
  void TearDown() override {
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }
  static bool Alive(const game::LevelRunResult& r, const std::string& name) {
    for (auto& a : r.actors)
      if (a.name == name) return a.alive;
    ADD_FAILURE() << "no actor " << name;
    return false;
  }
};

TEST_F(DoorLevel, TheHintRunWinsThroughTheDoor) {
  game::LevelRunOptions o;
  o.scene = "Level03";
  o.hint = true;
  game::LevelRunResult r = game::RunLevel(o);
  ASSERT_EQ(r.outcome, game::LevelOutcome::Completed) << r.error << "\n" << r.ToJson().dump(1);
  EXPECT_TRUE(r.heroAlive);
  EXPECT_FALSE(Alive(r, "Brute"));
}

TEST_F(DoorLevel, OpeningTheGateFirstLoses) {
  game::LevelRunOptions o;
  o.scene = "Level03";
  game::LevelRunResult probe = game::RunLevel(o);
  ASSERT_EQ(probe.checks.losingRuns.size(), 1u) << probe.error;
  o.pulls = probe.checks.losingRuns[0].pulls;
  game::LevelRunResult r = game::RunLevel(o);
  ASSERT_EQ(r.outcome, game::LevelOutcome::Lost) << r.error << "\n" << r.ToJson().dump(1);
  EXPECT_FALSE(r.heroAlive);
  EXPECT_TRUE(Alive(r, "Brute"));
}

}  // namespace gametest
