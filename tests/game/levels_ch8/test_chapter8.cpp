// Chapter 8 beyond its hint runs: the scripts' own moves that a hint run does
// not show. Plays the real levels beside the real "GamePlay".
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_component.h"
#include "game/actors/enemies/enemy6.h"
#include "game/actors/girl/girl.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/level_base.h"
#include "game/progress/game_managers.h"
#include "tests/game/levels/level_scene_test.h"

namespace gametest {

using namespace game;

using Chapter8 = LevelSceneTest;

// The hint run: the girl, dropped beside the fed dog, watches the ogre charge
// over her slot into the trap, and cheers when the hero's win begins.
TEST_F(Chapter8, Level71TheGirlCheersWhenTheHerosWinBegins) {
  LoadForHint("Level71", 71);
  Girl* girl = Actor<Girl>("Girl");
  Enemy6* ogre = Actor<Enemy6>("Ogre");
  auto* skeleton = rt.Find("Girl")->GetComponent<engine::SkeletonAnimation>();
  LevelBase* level = LevelBase::Instance();
  ASSERT_TRUE(girl && ogre && skeleton && level);
  ASSERT_TRUE(rt.RunUntil([&] { return ogre->IsAttack(); }, 10)) << "his gate sends him right";
  EXPECT_NE(skeleton->AnimationName(), "win");
  ASSERT_TRUE(rt.RunUntil([&] { return level->isWin; }, 15));
  rt.RunFor(0.1);
  EXPECT_TRUE(ogre->IsDead()) << "the trap below the lane's end";
  EXPECT_FALSE(girl->IsDead());
  EXPECT_EQ(skeleton->AnimationName(), "win");
}

// The ogre sets off only with both of his gates out, whichever goes first.
TEST_F(Chapter8, Level72TheOgreWalksLeftOnlyWithBothGatesOut) {
  LoadAndPlay("Level72", 72);
  Enemy6* ogre = Actor<Enemy6>("Ogre");
  ASSERT_TRUE(ogre);
  const float start = ogre->transform().Position().x;
  Pull("PinGate");
  rt.RunFor(1.0);
  EXPECT_FALSE(ogre->IsAttack());
  EXPECT_NEAR(ogre->transform().Position().x, start, 0.01) << "the inner gate still holds him";
  Pull("PinInnerGate");
  rt.RunFor(0.8);
  EXPECT_TRUE(ogre->IsAttack());
  EXPECT_LT(ogre->transform().Position().x, start - 1.0) << "2 units a second to the left";
}

// The hero's drop onto the zone below his ledge sets him running right.
TEST_F(Chapter8, Level72TheZoneBelowTheLedgeSetsTheHeroRunning) {
  LoadAndPlay("Level72", 72);
  Player* hero = GameController::Instance()->player.Get();
  ASSERT_TRUE(hero);
  const float start = hero->transform().Position().x;
  Pull("PinFloor");
  rt.RunFor(1.2);
  EXPECT_TRUE(hero->isMove);
  EXPECT_GT(hero->transform().Position().x, start + 0.5);
}

// Every pin out is not enough: the level is won only once the ogre is dead.
TEST_F(Chapter8, Level72IsWonOnlyWithTheOgreDead) {
  LoadAndPlay("Level72", 72);
  LevelBase* level = LevelBase::Instance();
  Enemy6* ogre = Actor<Enemy6>("Ogre");
  engine::SceneObject* stone = rt.Find("Stone");
  ASSERT_TRUE(level && ogre && stone);
  for (const char* pin : {"PinInnerGate", "PinGate", "PinStone", "PinFloor"}) Pull(pin);
  rt.RunFor(0.3);
  ASSERT_FALSE(ogre->IsDead());
  EXPECT_FALSE(level->CheckWinLevel());
  // the stone's blow from above his head counts
  stone->transform.SetPosition(ogre->transform().Position().xy() + engine::Vec2{0, 2.0f});
  ogre->TakeDamage(DeadType::Stone, stone, {});
  ASSERT_TRUE(ogre->IsDead());
  EXPECT_TRUE(level->CheckWinLevel());
}

// The ogre's gate sends him walking right; stopped, he is sent again by the
// next pull while the gate is out.
TEST_F(Chapter8, Level74TheOgresGateSendsHimRightOnEveryPull) {
  LoadAndPlay("Level74", 74);
  Enemy6* ogre = Actor<Enemy6>("Ogre");
  ASSERT_TRUE(ogre);
  const float start = ogre->transform().Position().x;
  Pull("PinTrap");  // not his gate: he stays
  rt.RunFor(0.5);
  EXPECT_FALSE(ogre->IsAttack());
  Pull("PinOgreGate");
  rt.RunFor(0.4);
  EXPECT_TRUE(ogre->IsAttack());
  EXPECT_GT(ogre->transform().Position().x, start + 0.3);
  ogre->StopAttack();
  Pull("PinMeat");
  rt.RunFor(0.3);
  EXPECT_TRUE(ogre->IsAttack()) << "the next pull sends him again";
}

}  // namespace gametest
