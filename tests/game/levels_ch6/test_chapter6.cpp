// Chapter 6 beyond its hint runs: the scripts' own moves that a hint run does
// not show. Plays the real levels beside the real "GamePlay".
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_component.h"
#include "game/actors/enemies/enemy7.h"
#include "game/actors/girl/girl.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/progress/game_managers.h"
#include "tests/game/levels/level_scene_test.h"

namespace gametest {

using namespace game;

using Chapter6 = LevelSceneTest;

// The low bat's rise stops itself a frame after the script's 1.5 s; the turn
// to the left waits for that, so a bat sent up and then left does go left.
TEST_F(Chapter6, Level48TheRisenBatFliesLeftOnceBothPinsAreOut) {
  LoadAndPlay("Level48", 48);
  Enemy7* bat = Actor<Enemy7>("BatLow");
  ASSERT_TRUE(bat);
  const engine::Vec2 start = bat->transform().Position().xy();
  Pull("PinExit");  // pin 1: up for 1.5 s
  rt.RunFor(0.3);
  Pull("PinGate");  // pin 0: its turn to the left is refused while the bat rises
  rt.RunFor(1.1);
  EXPECT_NEAR(bat->transform().Position().x, start.x, 0.01) << "still rising, straight up";
  rt.RunFor(0.9);
  const engine::Vec2 risen = bat->transform().Position().xy();
  EXPECT_NEAR(risen.y, start.y + 3, 0.1) << "2 units a second for 1.5 s";
  EXPECT_LT(risen.x, start.x - 0.5) << "then it flies left at 3";
  EXPECT_TRUE(bat->IsAttack());
}

// Sent up alone, the bat stays where its rise ends.
TEST_F(Chapter6, Level48TheRisenBatHoversWhileTheFirstPinIsIn) {
  LoadAndPlay("Level48", 48);
  Enemy7* bat = Actor<Enemy7>("BatLow");
  ASSERT_TRUE(bat);
  const engine::Vec2 start = bat->transform().Position().xy();
  Pull("PinExit");
  rt.RunFor(3.0);
  EXPECT_NEAR(bat->transform().Position().x, start.x, 0.01);
  EXPECT_NEAR(bat->transform().Position().y, start.y + 3, 0.1);
  EXPECT_FALSE(bat->IsAttack());
}

// The girl cheers as soon as her door opens, and jumps for joy when the
// hero's win begins; a hint run shows both.
TEST_F(Chapter6, Level52TheGirlCheersAtHerDoorAndIsHappyAtTheWin) {
  LoadForHint("Level52", 52);
  Girl* girl = Actor<Girl>("Girl");
  auto* skeleton = rt.Find("Girl")->GetComponent<engine::SkeletonAnimation>();
  auto* door = rt.Find("PinDoor")->GetComponent<KeyBase>();
  ASSERT_TRUE(girl && skeleton && door);
  EXPECT_EQ(skeleton->AnimationName(), "idle");
  ASSERT_TRUE(rt.RunUntil([&] { return door->IsDone(); }, 10));
  rt.RunFor(0.1);
  EXPECT_EQ(skeleton->AnimationName(), "win") << "her door is open";
  LevelBase* level = LevelBase::Instance();
  ASSERT_TRUE(rt.RunUntil([&] { return level->isWin; }, 10));
  rt.RunFor(0.1);
  EXPECT_EQ(skeleton->AnimationName(), "happy") << "the hero has won";
  EXPECT_FALSE(girl->IsDead());
}

}  // namespace gametest
