// Chapter 7 beyond its hint runs: the scripts' own moves that a hint run does
// not show. Plays the real levels beside the real "GamePlay".
#include <gtest/gtest.h>

#include "engine/anim/skeleton_component.h"
#include "game/actors/enemies/enemy1.h"
#include "game/actors/girl/girl.h"
#include "game/core/game_controller.h"
#include "game/core/level_base.h"
#include "game/progress/game_managers.h"
#include "tests/game/levels/level_scene_test.h"

namespace gametest {

using namespace game;

using Chapter7 = LevelSceneTest;

// The hint run of the chapter's last level: the smoke let up through the grate
// poisons the zombie before her door, and the girl behind it, untouched by the
// smoke, cheers only when the hero's win begins.
TEST_F(Chapter7, Level64TheGirlBehindTheDoorCheersWhenTheWinBegins) {
  LoadForHint("Level64", 64);
  Girl* girl = Actor<Girl>("Girl");
  Enemy1* zombie = Actor<Enemy1>("Zombie");
  auto* skeleton = rt.Find("Girl")->GetComponent<engine::SkeletonAnimation>();
  LevelBase* level = LevelBase::Instance();
  ASSERT_TRUE(girl && zombie && skeleton && level);
  ASSERT_TRUE(rt.RunUntil([&] { return zombie->IsDead(); }, 10)) << "the vent's smoke reaches him first";
  EXPECT_NE(skeleton->AnimationName(), "win");
  ASSERT_TRUE(rt.RunUntil([&] { return level->isWin; }, 15));
  rt.RunFor(0.1);
  EXPECT_FALSE(girl->IsDead());
  EXPECT_EQ(skeleton->AnimationName(), "win");
}

}  // namespace gametest
