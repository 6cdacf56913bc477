// What each enemy kind does when it reaches a victim: the cause it deals, how
// long the blow takes after the touch, whether the kind is spent by it, and
// what a death during the wind-up changes.
#include <gtest/gtest.h>

#include "enemy_arena.h"
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy1.h"
#include "game/actors/enemies/enemy2.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"

namespace gametest {

using game::ATTACKDIRECTION;
using game::DeadType;

// One row of the strike table: what a kind must do between touching the victim and the moment just
// after its blow.
struct StrikeCase {
  const char* kind;
  DeadType cause;
  // Seconds from the touch to the blow, beyond the template's strike delay.
  double windup;
  // Spent by its one blow: reads as dead without having died.
  bool spent;
  const char* animationAfter;
};

TEST_F(EnemyArena, EachKindStrikesWithItsCauseAndTiming) {
  const StrikeCase cases[] = {
      {"Enemy1", DeadType::Zombie, 0, false, "attack"},
      {"Enemy11", DeadType::Zombie, 0, false, "attack"},
      {"Enemy2", DeadType::Enemy, 0.5, false, "attack"},
      {"Enemy3", DeadType::Enemy, 0, false, "attack"},
      {"Enemy4", DeadType::Enemy, 0, true, "attack"},
      {"Enemy5", DeadType::ShockWave, 0, true, "deadNormal"},
      {"Enemy6", DeadType::Enemy, 0, false, "attack"},
      {"Enemy7", DeadType::Enemy, 0.5, false, "attack"},
      {"Enemy8", DeadType::Enemy, 0.5, false, "attack"},
      {"Enemy9", DeadType::Enemy, 0.5, false, "attack"},
      {"Scorpion", DeadType::Enemy, 0, false, "attack"},
      {"Dinosaur", DeadType::Enemy, 0, false, "attack"},
  };
  for (const StrikeCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // The two stand 3 units apart, and WalkIntoVictim walks at 3 units per second by default, so
    // the touch comes well inside its four-second limit.
    Load(Victim(-1.5f) + ", " + Kind(c.kind, 1.5f));
    int died = 0;
    enemy().OnEnemyDie.Add(nullptr, [&] { ++died; });
    double touch = WalkIntoVictim();
    // WalkIntoVictim returns -1 both when the enemy did not set off and when it did not stop, so
    // this one check covers either failure.
    ASSERT_GT(touch, 0);
    ASSERT_TRUE(rt.RunUntil([&] { return !victim().blows.empty(); }, 3));
    const TestVictim::Blow& b = victim().blows.front();
    EXPECT_EQ(b.cause, c.cause);
    EXPECT_EQ(b.by, "E");
    // The touch is the moment isMove falls. For Enemy2 the blow is due timeDelayAttack + 0.5 s
    // after it, give or take 0.05 s; for Enemy3 the delay stands alone.
    EXPECT_NEAR(b.at - touch, enemy().timeDelayAttack + c.windup, 0.05);
    EXPECT_EQ(enemy().IsDead(), c.spent);
    // Holds for the spent kinds too: IsDead() is true for Enemy4 and Enemy5, yet OnEnemyDie was
    // not raised, so listeners cannot count on the event for them.
    EXPECT_EQ(died, 0);
    EXPECT_EQ(Anim(), c.animationAfter);
    rt.RunFor(1.0);
    EXPECT_EQ(victim().blows.size(), 1u);  // one touch, one blow
  }
}

TEST_F(EnemyArena, ADeathDuringTheWindupDecidesByKind) {
  struct Case {
    const char* kind;
    bool stillHits;
  };
  const Case cases[] = {{"Enemy2", false}, {"Enemy7", true}, {"Enemy8", true}, {"Enemy9", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Load(Victim(-1.5f) + ", " + Kind(c.kind, 1.5f));
    double touch = WalkIntoVictim();
    ASSERT_GT(touch, 0);
    // Places the death halfway through the 0.5 s wind-up: the strike delay is over and 0.25 s are
    // left. A death before the delay ends would test a different rule, the base one that cancels
    // the strike.
    rt.RunFor(enemy().timeDelayAttack + 0.25);
    ASSERT_TRUE(victim().blows.empty());
    enemy().TakeDamage(DeadType::Stone, Obj("Floor"), {});
    // One second outlasts the remaining 0.25 s, so a blow that is still coming has landed by the
    // time it is counted.
    rt.RunFor(1.0);
    EXPECT_EQ(victim().blows.size(), c.stillHits ? 1u : 0u);
    EXPECT_EQ(Anim(), "deadStone");  // the corpse keeps its death pose
  }
}

TEST_F(EnemyArena, TheBanditIdlesHalfASecondAfterItsStab) {
  Load(Victim(-1.5f) + ", " + Kind("Enemy2", 1.5f));
  ASSERT_GT(WalkIntoVictim(), 0);
  ASSERT_TRUE(rt.RunUntil([&] { return !victim().blows.empty(); }, 3));
  // Sampling at 0.4 s and again at 0.6 s after the blow brackets the half second at which "idle"
  // takes over.
  rt.RunFor(0.4);
  EXPECT_EQ(Anim(), "attack");
  rt.RunFor(0.2);
  EXPECT_EQ(Anim(), "idle");
}

TEST_F(EnemyArena, TheBanditsStoryAnimationPlaysOnceWhenNamed) {
  Load(Kind("Enemy2", 0));
  auto* e = Find<game::Enemy2>("E");
  ASSERT_NE(e->myAnim.Get(), nullptr);
  e->myAnim->PlayStoryLevel13();
  rt.RunFrames(1);
  EXPECT_EQ(Anim(), "storyLevel13");
  EXPECT_FALSE(e->myAnim->myAnimState->GetCurrent(0)->loop);
  // Going back to idle first makes the next check meaningful: with the name cleared,
  // PlayStoryLevel13 must leave the current animation alone, and "idle" would otherwise be hidden
  // behind the story clip.
  e->myAnim->PlayIdle();
  e->myAnim->strStoryLevel13.clear();
  e->myAnim->PlayStoryLevel13();
  EXPECT_EQ(Anim(), "idle");
}

// --- the zombie's ears and leash -------------------------------------------------------

TEST_F(EnemyArena, TheWalkingDeadHearDoorsAndHolesUnlessTold) {
  struct Case {
    const char* kind;
    const char* field;
    bool hears;
  };
  const Case cases[] = {
      {"Enemy1", "isHearDoorSpace", true},  {"Enemy1", "isHearDoorSpace", false},
      {"Enemy11", "isHearDoorSpace", true}, {"Enemy1", "isHearBreakHole", true},
      {"Enemy1", "isHearBreakHole", false}, {"Enemy11", "isHearBreakHole", true},
  };
  for (const Case& c : cases) {
    bool door = std::string(c.field) == "isHearDoorSpace";
    SCOPED_TRACE(std::string(c.kind) + " " + c.field + (c.hears ? " on" : " off"));
    // The override repeats the kind as its component type and sets one hearing flag explicitly, so
    // the result does not depend on the template's value. With "on" the enemy at -2 should be
    // drawn toward the pull at 2.
    Load(Kind(c.kind, -2, 0, std::string(R"({"type": ")") + c.kind + R"(", ")" + c.field + R"(": )" + (c.hears ? "true" : "false") + "}") +
         (door ? R"(, {"name": "Pull", "template": "DoorSpace", "position": [2, 1]})"
               : R"(, {"name": "Pull", "template": "BreakHole", "position": [2, 1]})"));
    if (door)
      Find<game::DoorSpaceItem>("Pull")->OnChangeState(true);
    else
      Find<game::BreakHoleItem>("Pull")->OnChangeState(true);
    // No frame has run since OnChangeState, so the enemy must have taken its target, speed and
    // gravity inside that call.
    EXPECT_EQ(enemy().isMoveTarget, c.hears);
    if (c.hears) {
      EXPECT_FLOAT_EQ(enemy().speed, 3);
      EXPECT_FLOAT_EQ(Gravity("E"), 0);
    }
    if (door) {
      // an open door swallows what it draws in: death by DoorSpace, shrunk to nothing
      EXPECT_EQ(enemy().IsInHale(), c.hears);
      // RunUntil gives false when its time runs out, so a deaf enemy has to survive the full 4 s
      // for this row to pass.
      EXPECT_EQ(rt.RunUntil([&] { return enemy().IsDead(); }, 4), c.hears);
      rt.RunFor(0.4);
      EXPECT_NEAR(Obj("E")->transform.localScale.y, c.hears ? 0 : 1, 1e-4);
    } else {
      rt.RunFor(1.0);
      // A hearing enemy leaves -2 at speed 3 and is well past -1 after a second; a deaf one has
      // not moved.
      EXPECT_EQ(Pos("E").x > -1.0f, c.hears);
    }
  }
}

TEST_F(EnemyArena, AZombieLedToAMarkerWalksThereAtTwoAndArrives) {
  Load(Kind("Enemy1", 0) + R"(, {"name": "Mark", "position": [3, 0]})");
  enemy().Attack(1, ATTACKDIRECTION::Left, 0, 0);
  rt.RunFor(0.2);
  // Leading takes over from the running attack: isMove is cleared and isMoveTarget set, so the
  // leftward walk at speed 1 ends and the one to the marker begins.
  enemy().SetTargetMove(&Obj("Mark")->transform);
  EXPECT_FALSE(enemy().isMove);
  EXPECT_TRUE(enemy().isMoveTarget);
  float x0 = Pos("E").x;
  rt.RunFor(0.5);
  // One unit in half a second is the speed of 2 from the test's name, not the 1 that was given to
  // Attack.
  EXPECT_NEAR(Pos("E").x - x0, 1.0, 0.1);
  // Roughly 2.2 units remain, and 2 s at that speed would cover 4, so the end position shows that
  // it stops at the marker and does not overshoot.
  rt.RunFor(2);
  EXPECT_NEAR(Pos("E").x, 3, 0.02);
  EXPECT_NEAR(Pos("E").y, 0, 0.02);
  EXPECT_FALSE(enemy().isMoveTarget) << "under gravity the walk still ends at the marker";
}

}  // namespace gametest

namespace gametest {

// The game's own hero template, bitten by the game's own zombie template.
TEST_F(EnemyArena, AZombiesBiteGivesTheGamesHeroItsZombieDeath) {
  Load(R"({"name": "Hero", "template": "Hero", "position": [-1.5, 0]}, )" + Kind("Enemy1", 1.5f));
  enemy().Attack(1, ATTACKDIRECTION::Left, 0, 0);
  // At speed 1 the 3 units between them can take nearly 3 s, hence the wide limit of six.
  ASSERT_TRUE(rt.RunUntil([&] { return hero().IsDead(); }, 6));
  rt.RunFrames(2);
  EXPECT_EQ(Anim("Hero"), "lose_zombie");
  EXPECT_FALSE(enemy().IsDead());
}

}  // namespace gametest
