// Chapter 3 as a hint run alone does not show it: the hero who reaches the
// horse in level 18 climbs on, is carried with the group and goes over the
// brink with it, and the level is completed by that fall. Plays the real level
// beside the real "GamePlay".
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_component.h"
#include "engine/scene/runtime.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/levels/object_step2_level17.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "tests/game/levels/level_scene_test.h"

namespace gametest {

using namespace game;

struct Chapter3 : LevelSceneTest {
  void Load(const std::string& scene, int level) { LoadScene(scene, level); }
};

TEST_F(Chapter3, Level17TheHeroClimbsOnTheHorseAndGoesOverTheBrinkWithTheGroup) {
  VariableSystem::SetSkinSelected(3);
  Load("Level17", 17);
  rt.RunUntil([&] { return Playing(); }, 3);
  Pull("PinStone");
  rt.RunFor(2.0);
  Pull("PinGate");
  Player* hero = GameController::Instance()->player.Get();
  auto* ride = rt.Find("Ride")->GetComponent<ObjectStep2Level17>();
  ASSERT_TRUE(hero && ride);
  engine::SceneObject* rider = rt.Find("Ride")->FindInChildren("RiderHero");
  EXPECT_FALSE(rider->ActiveSelf()) << "the saddle is empty until the hero gets there";

  ASSERT_TRUE(rt.RunUntil([&] { return ride->IsCarryingHero(); }, 8)) << "the won hero runs to the horse";
  EXPECT_TRUE(rider->ActiveSelf());
  EXPECT_EQ(rider->GetComponent<engine::SkeletonAnimation>()->skeleton()->Skin()->name, "3") << "the rider wears the hero's skin";
  EXPECT_FALSE(hero->GetComponent<engine::SkeletonAnimation>()->enabled()) << "only the rider figure shows";
  EXPECT_TRUE(ride->isMove);

  // he rides along, and over the brink
  const float startY = ride->transform().Position().y;
  ASSERT_TRUE(rt.RunUntil([&] { return ride->transform().Position().y < startY - 1.0f; }, 5)) << "the group falls";
  EXPECT_NEAR(hero->transform().Position().x, ride->transform().Position().x, 0.05f);
  EXPECT_NEAR(hero->transform().Position().y, ride->transform().Position().y, 0.1f);
  EXPECT_FALSE(hero->IsDead());
}

}  // namespace gametest
