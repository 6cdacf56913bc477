// Bombs, mines, the spring trap and the trap item.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_component.h"
#include "engine/physics/collider2d.h"
#include "game/actors/enemy_base.h"
#include "game/actors/shooters/animal_trap.h"
#include "game/core/game_controller.h"
#include "shooters_fixture.h"

namespace gametest {

using game::DeadType;

// Puts bodies within reach of bombs, mines, the spring trap and the trap item, then steps time
// around the moment each one acts. Bombs and mines wait out a fuse, hurt what is within their
// radius and vanish; the spring trap shuts for good after one catch, while the trap item opens
// again. Two tests also count win checks through a static event, to tell an enemy's death from the
// spending of a trap.
struct Traps : Shooters {};

TEST_F(Traps, ABlastReachesWhatStandsInItsRadiusAfterTheFuse) {
  struct Case {
    const char* templ;
    double fuse;
    DeadType cause;
  };
  const Case cases[] = {{"Bomb", 0.5, DeadType::Fire}, {"Mine", 0.2, DeadType::MineTrap}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    // Bodies are 0.6 wide: Left and Right come within 0.15 of the trap's centre, while Away begins
    // at 1.3.
    Load(Place("Trap", c.templ, 0, 0) + ", " + Target("Left", -0.45f, 0) + ", " + Target("Right", 0.45f, 0) + ", " +
         Target("Away", 1.6f, 0));
    int checks = 0;
    // The callback refers to the local counter, so it must be removed by its handle before the
    // counter goes out of scope.
    uint64_t h = game::GameController::CheckWin.Add(nullptr, [&] { ++checks; });
    // The checks fall 0.08 s either side of the fuse, for the bomb at 0.42 and 0.58 s.
    rt.RunFor(c.fuse - 0.08);
    EXPECT_TRUE(victim("Left").blows.empty()) << "the fuse burns first";
    ASSERT_NE(Obj("Trap"), nullptr);
    rt.RunFor(0.16);
    for (const char* inside : {"Left", "Right"}) {
      SCOPED_TRACE(inside);
      ASSERT_EQ(victim(inside).blows.size(), 1u);
      EXPECT_EQ(victim(inside).blows[0].cause, c.cause);
    }
    EXPECT_TRUE(victim("Away").blows.empty()) << "beyond the radius";
    EXPECT_EQ(Obj("Trap"), nullptr) << "the trap is gone";
    EXPECT_TRUE(Ever("Explosion"));
    EXPECT_EQ(checks, 0) << "a spent trap asks for no win check";
    game::GameController::CheckWin.Remove(h);
  }
}

TEST_F(Traps, ABombTouchedByTheHeroBurnsHimAfterTheFuseAndVanishes) {
  Load(Place("Trap", "Bomb", 0, 0) + ", " + Hero(0.4f, 0));
  rt.RunFor(0.4);
  EXPECT_FALSE(hero().IsDead());
  rt.RunFor(0.2);
  EXPECT_TRUE(hero().IsDead());
  EXPECT_EQ(Obj("Trap"), nullptr);
}

TEST_F(Traps, ATrapThatIsItselfHitGoesOffWithoutHurtingAnyone) {
  for (const char* templ : {"Bomb", "Mine"}) {
    SCOPED_TRACE(templ);
    Load(Place("Trap", templ, 0, 0) + ", " + Target("Away", 2, 0));
    Find<game::EnemyBase>("Trap")->TakeDamage(DeadType::Stone, Obj("Floor"), {});
    // Two frames are far shorter than either fuse, so it is the blow itself that sets the trap
    // off.
    rt.RunFrames(2);
    EXPECT_EQ(Obj("Trap"), nullptr);
    EXPECT_TRUE(victim("Away").blows.empty());
  }
}

TEST_F(Traps, TheSpringTrapCatchesOneAndStaysShut) {
  Load(Place("Trap", "AnimalTrap", 0, 0) + ", " + Target("First", 0, 0) + ", " + Target("Second", 3, 0));
  rt.RunFor(0.3);
  ASSERT_EQ(victim("First").blows.size(), 1u);
  EXPECT_EQ(victim("First").blows[0].cause, DeadType::Trap);
  game::AnimalTrap& trap = *Find<game::AnimalTrap>("Trap");
  EXPECT_TRUE(trap.IsDead());
  // With its trigger off the trap no longer notices who steps in, which keeps Second unharmed.
  EXPECT_FALSE(trap.myTriggerCollider->enabled());
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Trap")->AnimationName(), "snap");
  Obj("First")->transform.SetPosition(engine::Vec2{-3, 0});
  Obj("Second")->transform.SetPosition(engine::Vec2{0, 0});
  rt.RunFor(0.5);
  EXPECT_TRUE(victim("Second").blows.empty());
}

TEST_F(Traps, TheTrapItemCatchesOneThenAnother) {
  Load(Place("Trap", "TrapItem", 0, 0) + ", " + Target("First", 0, 0) + ", " + Target("Second", 3, 0));
  rt.RunFor(0.3);
  ASSERT_EQ(victim("First").blows.size(), 1u);
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Trap")->AnimationName(), "catch");
  // This runs to 1.8 s, when the catch is over. Only then do First and Second change places, so
  // the next blow belongs to a new catch.
  rt.RunFor(1.5);
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Trap")->AnimationName(), "open") << "it lies open again";
  Obj("First")->transform.SetPosition(engine::Vec2{-3, 0});
  Obj("Second")->transform.SetPosition(engine::Vec2{0, 0});
  rt.RunFor(0.3);
  ASSERT_EQ(victim("Second").blows.size(), 1u);
  EXPECT_EQ(victim("Second").blows[0].cause, DeadType::Trap);
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Trap")->AnimationName(), "catch") << "and snaps again";
  EXPECT_NE(Obj("Trap"), nullptr);
}

TEST_F(Traps, AnEnemyWalkingIntoTheSpringTrapDiesCaught) {
  Load(Place("Trap", "AnimalTrap", -1, 0) + ", " + Place("Brute", "EnemyBase", 1, 0));
  int checks = 0;
  uint64_t h = game::GameController::CheckWin.Add(nullptr, [&] { ++checks; });
  game::EnemyBase& brute = *Find<game::EnemyBase>("Brute");
  brute.Attack(2, game::ATTACKDIRECTION::Left, 0, 0);
  rt.RunFor(2);
  EXPECT_TRUE(brute.IsDead());
  EXPECT_TRUE(Find<game::AnimalTrap>("Trap")->IsDead());
  // The trap also counts as dead by now, yet only the walker's death adds to the counter.
  EXPECT_EQ(checks, 1) << "the enemy's death asks for the check, the sprung trap does not";
  game::GameController::CheckWin.Remove(h);
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Brute")->AnimationName(), "deadTrap");
}

}  // namespace gametest
