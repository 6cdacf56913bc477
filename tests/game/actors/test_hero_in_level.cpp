// The hero's death in a real level: the gameplay scene with a small level
// beside it; a death sets Lose once through the game controller.
#include "game/actors/player_health.h"
#include "game/ui/ui_lose_level.h"
#include "lifecycle_fixture.h"

using namespace game;
using gametest::Lifecycle;

TEST_F(Lifecycle, AHitThatKillsTheHeroLosesTheLevelOnceAndLaterHitsAreIgnored) {
  rt.RunFor(1.6);
  ASSERT_EQ(gc().GetGameState(), GameState::Play);
  auto* health = hero().gameObject().AddComponent<PlayerHealth>();
  health->TakeDamage(DeadType::Stone, nullptr, {});
  health->TakeDamage(DeadType::Fire, nullptr, {});
  EXPECT_TRUE(hero().IsDead());
  EXPECT_EQ(std::count(hero().calls.begin(), hero().calls.end(), "Dead"), 1);
  EXPECT_EQ(gc().GetGameState(), GameState::Lose);
  hero().Dead();  // a direct second death keeps the state latched
  rt.RunFor(2.2);
  EXPECT_EQ(at<UILoseLevel>("Canvas/Lose").initCount, 1);
  EXPECT_EQ(LogManager::LevelRecords().size(), 1u);
  // the lost hero no longer wins
  hero().calls.clear();
  PullHintPins();
  rt.RunFor(1);
  EXPECT_FALSE(level().isWin);
}
