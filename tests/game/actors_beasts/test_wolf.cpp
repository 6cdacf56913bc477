// The wolf: food stops it for good, anything else it bites at once.
#include <gtest/gtest.h>

#include "beasts_fixture.h"
#include "game/actors/beasts/wolf.h"

namespace gametest {

using game::ATTACKDIRECTION;
using game::DeadType;
using game::Wolf;

struct WolfTest : Beasts {
  Wolf& wolf() { return *Find<Wolf>("Wolf"); }
};

TEST_F(WolfTest, AWolfEatsFoodAndStopsForGood) {
  // At speed 2 the wolf needs at most 1 s to reach the meat at 0, and the 2 s that follow would be
  // enough to cover the 3 units to the hero. That is why the hero stands behind the meat: his
  // survival shows the wolf stopped.
  Load(Place("Wolf", "Wolf", -2) + ", " + Place("MeatDogItem", "Meat", 0) + ", " + Hero(3, 0));
  CountChecks();
  engine::Log::Capture log;
  wolf().Init();
  wolf().Attack(2, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(1.0);
  EXPECT_EQ(Obj("Meat"), nullptr) << "the meat took the bite";
  EXPECT_TRUE(log.Contains("=====================> Eat food: MeatDog"));
  EXPECT_TRUE(wolf().IsDead());
  EXPECT_TRUE(wolf().isEatFood);
  EXPECT_EQ(Anim("Wolf"), "eat_meat");
  EXPECT_EQ(checks, 1);
  float x = Pos("Wolf").x;
  rt.RunFor(2.0);
  EXPECT_NEAR(Pos("Wolf").x, x, 1e-3) << "it never walks on";
  EXPECT_FALSE(hero().IsDead());
  EXPECT_EQ(Anim("Wolf"), "eat_meat");
  // A fed wolf already reads as dead, so this blow finds nothing left to kill and the eating pose
  // stays.
  wolf().TakeDamage(DeadType::Stone, Obj("Floor"), {});
  EXPECT_EQ(Anim("Wolf"), "eat_meat") << "a fed wolf takes no death";
}

TEST_F(WolfTest, TheWolfBitesTheHeroAtOnceAndIsNotDone) {
  Load(Place("Wolf", "Wolf", -2) + ", " + Hero(1, 0));
  CountChecks();
  wolf().Init();
  wolf().Attack(2, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(1.5);
  ASSERT_TRUE(hero().IsDead());
  EXPECT_EQ(Anim("Wolf"), "attack");
  // Unlike a meal, a bite leaves the wolf alive and adds no check, although it does end the walk.
  EXPECT_FALSE(wolf().IsDead());
  EXPECT_FALSE(wolf().isMove);
  EXPECT_EQ(checks, 0);
}

TEST_F(WolfTest, WhatIsNotOnItsFoodListIsBittenNotEaten) {
  Load(Place("Wolf", "Wolf", -2, 0, R"(, "components": [{"type": "Wolf", "lstFoodTag": ["Banana"]}])") + ", " +
       Place("MeatDogItem", "Meat", 0));
  wolf().Init();
  wolf().Attack(2, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(1.0);
  // The meat disappears whether it is eaten or bitten, so the three checks after this one are what
  // tell the two apart.
  EXPECT_EQ(Obj("Meat"), nullptr) << "the meat takes Dog all the same";
  EXPECT_FALSE(wolf().IsDead());
  EXPECT_FALSE(wolf().isEatFood);
  EXPECT_EQ(Anim("Wolf"), "attack");
}

TEST_F(WolfTest, AWolfDiesLikeAnyEnemy) {
  Load(Place("Wolf", "Wolf", 0) + ", " + Place("Stone", "Stone", 0, 2.5f));
  wolf().Init();
  rt.RunFor(1.5);
  EXPECT_TRUE(wolf().IsDead());
  EXPECT_EQ(Anim("Wolf"), "dead_stone");
}

}  // namespace gametest
