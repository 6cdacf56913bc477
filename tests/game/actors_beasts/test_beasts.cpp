// What the dog, the tiger and the gorilla share and where they differ: the
// run direction, the stop latch, the animation each contact plays, who can hurt them.
#include <gtest/gtest.h>

#include "beasts_fixture.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/beasts/kingkong.h"
#include "game/actors/beasts/tiger.h"
#include "game/items/weapons/bait_item.h"

namespace gametest {

using game::ATTACKDIRECTION;
using game::Beast;
using game::DeadType;

// Runs the same scenarios against the dog, the tiger and the gorilla through their common Beast
// base, so that a table or the kind's name states each difference. A typical test loads a scene
// with the animal under the name "Beast", calls Init and then Attack, and lets time pass. Attack
// takes the speed, the direction, a run duration and a start delay; with both times 0 the run
// starts at once and has no timed stop. The results are read from position, scale, animation, log
// and the dead flag.
struct BeastTest : Beasts {
  Beast& beast() { return *Find<Beast>("Beast"); }
};

TEST_F(BeastTest, EveryDirectionButLeftRunsRight) {
  struct Case {
    ATTACKDIRECTION direction;
    float sign;
  };
  const Case cases[] = {{ATTACKDIRECTION::Up, 1}, {ATTACKDIRECTION::Down, 1}, {ATTACKDIRECTION::Right, 1},
                        {ATTACKDIRECTION::Left, -1}};
  for (const char* kind : {"Dog", "Tiger", "Kingkong"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind) + " " + engine::EnumName(c.direction));
      // Loading anew in each pass gives every case a fresh beast at x = 0.
      Load(Place(kind, "Beast", 0));
      beast().Init();
      beast().Attack(2, c.direction, 0, 0);
      rt.RunFor(0.5);
      // Speed 2 for 0.5 s covers 1 unit, so Left ends near -1 and the three others near 1.
      EXPECT_NEAR(Pos("Beast").x, c.sign * 1.0f, 0.05f);
      EXPECT_NEAR(Pos("Beast").y, 0, 0.05f) << "it never leaves the floor";
      // The sign of the x scale shows which way the beast is turned: positive when it runs right.
      EXPECT_EQ(Obj("Beast")->transform.localScale.x > 0, c.sign > 0);
    }
  }
}

TEST_F(BeastTest, AfterStopAttackOnlyTheTigerCanBeSentAgain) {
  struct Case {
    const char* kind;
    bool runsAgain;
  };
  for (Case c : {Case{"Dog", false}, Case{"Kingkong", false}, Case{"Tiger", true}}) {
    SCOPED_TRACE(c.kind);
    Load(Place(c.kind, "Beast", 0));
    beast().Init();
    beast().Attack(2, ATTACKDIRECTION::Right, 0, 0);
    rt.RunFor(0.5);
    beast().StopAttack();
    float stoppedAt = Pos("Beast").x;
    // isAttack is the latch that makes a further Attack have no effect; StopAttack clears it on
    // the tiger and leaves it set on the other two.
    EXPECT_EQ(beast().isAttack, !c.runsAgain);
    beast().Attack(2, ATTACKDIRECTION::Right, 0, 0);
    rt.RunFor(0.5);
    // A second run would add 1 unit. Half of that as the threshold separates it clearly from a
    // beast that stays where it stopped.
    EXPECT_EQ(Pos("Beast").x > stoppedAt + 0.5f, c.runsAgain);
  }
}

TEST_F(BeastTest, AStaleTimedStopDoesNotEndALaterRun) {
  Load(Place("Tiger", "Beast", 0));
  beast().Init();
  // The tiger is used because it can be sent again without Init. Its first run has a stop due at
  // 1.0 s, but is stopped by hand at 0.3 s, and the next run has no duration. At 1.5 s the old
  // stop time has passed, and the tiger must still be moving.
  beast().Attack(2, ATTACKDIRECTION::Right, 1.0f, 0);
  rt.RunFor(0.3);
  beast().StopAttack();
  beast().Attack(2, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(1.2);
  EXPECT_TRUE(beast().isMove) << "the first run's stop after 1 s belongs to a run that is over";
}

TEST_F(BeastTest, EachContactPlaysItsAnimation) {
  struct Case {
    const char* kind;
    const char* victimTemplate;
    const char* victimTag;
    const char* animation;
    bool victimGone;
  };
  // The beast and the victim's tag together choose the animation: the tiger dies on meat tagged
  // "MeatDog" and eats the same item when it is tagged "MeatTiger". The dog at the banana keeps
  // its run animation and leaves the item, yet that strike ends its run too.
  const Case cases[] = {
      {"Dog", "MeatDogItem", "MeatDog", "attack_meat", true},
      {"Tiger", "MeatDogItem", "MeatDog", "die", true},
      {"Tiger", "MeatDogItem", "MeatTiger", "eat_meat", true},
      {"Kingkong", "BananaItem", "Banana", "eat_banana", true},
      {"Dog", "BananaItem", "Banana", "run", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + c.victimTag);
    Load(Place(c.kind, "Beast", -2) + ", " +
         Place(c.victimTemplate, "Victim", 0.5f, 0, std::string(R"(, "tag": ")") + c.victimTag + "\""));
    beast().Init();
    beast().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
    // Speed 2.5 would bring the beast from -2 to the victim's centre at 0.5 in exactly 1 s, so
    // their colliders have touched by now.
    rt.RunFor(1.0);
    EXPECT_EQ(Anim("Beast"), c.animation);
    EXPECT_EQ(Obj("Victim") == nullptr, c.victimGone);
    rt.RunFor(1.2);
    EXPECT_TRUE(beast().IsDead()) << "a strike on anything that can be hurt ends the run";
  }
}

TEST_F(BeastTest, TheHeroDiesByEachBeastsOwnCause) {
  for (bool fullHero : {false, true})
  for (const char* kind : {"Dog", "Tiger", "Kingkong"}) {
    // the game's hero also reaches out with a trigger of its own
    SCOPED_TRACE(std::string(kind) + (fullHero ? " at the game's hero" : ""));
    Load(Place(kind, "Beast", -2) + ", " + (fullHero ? Place("Hero", "Hero", 1.5f) : Hero(1.5f, 0)));
    engine::Log::Capture log;
    beast().Init();
    beast().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
    rt.RunFor(1.5);
    EXPECT_TRUE(hero().IsDead());
    EXPECT_TRUE(log.Contains("Instigator: Beast"));
    EXPECT_EQ(log.Contains("kingkong attack: Hero"), std::string(kind) == "Kingkong");
    // The tiger logs the dog's line as well. Exactly one is expected from each of the two, and
    // none from the gorilla.
    EXPECT_EQ(log.Count("dog attack!"), std::string(kind) == "Kingkong" ? 0u : 1u);
  }
}

TEST_F(BeastTest, OnlyTheGorillaCannotBeHurt) {
  for (const char* kind : {"Dog", "Tiger", "Kingkong"}) {
    SCOPED_TRACE(kind);
    bool hurtable = std::string(kind) != "Kingkong";
    Load(Place(kind, "Beast", 0) + ", " + Place("Stone", "Stone", 0, 2.5f));
    beast().Init();
    // For the gorilla the lookup itself finds nothing to hurt, so the falling stone leaves it
    // alive.
    EXPECT_EQ(game::FindCanTakeDamage(Obj("Beast")) != nullptr, hurtable);
    rt.RunFor(1.5);
    EXPECT_EQ(beast().IsDead(), hurtable) << "a stone falls on it";
  }
}

TEST_F(BeastTest, TheTigerDiesAtTheHerosBlowWithItsOwnLine) {
  Load(Place("Tiger", "Beast", 0));
  engine::Log::Capture log;
  auto* tiger = Find<game::Tiger>("Beast");
  tiger->TakeDamage(DeadType::Player, Obj("Floor"), {});
  rt.RunFrames(1);
  EXPECT_TRUE(tiger->IsDead());
  EXPECT_TRUE(log.Contains("DEAD BY PLAYER"));
  EXPECT_EQ(Anim("Beast"), "die");
}

TEST_F(BeastTest, AStrikeBeforeInitNeverEndsTheNextRun) {
  Load(Place("Dog", "Beast", -2) + ", " + Place("MeatDogItem", "Meat", 0));
  beast().Init();
  beast().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.8);
  // The strike must have landed by now, or there would be no pending end for the second Init to
  // cancel. The 1.5 s wait below outlasts that strike's delay, so a leftover end would show as a
  // dead beast.
  ASSERT_EQ(Obj("Meat"), nullptr);
  // sent back before its strike has ended it
  beast().Init();
  beast().Attack(1, ATTACKDIRECTION::Left, 0, 0);
  rt.RunFor(1.5);
  EXPECT_FALSE(beast().IsDead());
  EXPECT_TRUE(beast().isMove);
}

}  // namespace gametest
