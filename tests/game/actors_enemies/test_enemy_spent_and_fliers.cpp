// The kinds that are spent by their one strike (the cobra, the shock robot),
// the late idles, and the fliers' bodies.
#include <gtest/gtest.h>

#include "enemy_arena.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/enemies/enemy5.h"

namespace gametest {

using game::ATTACKDIRECTION;
using game::DeadType;

TEST_F(EnemyArena, TheCobraKillsTheHeroAndThenIgnoresItsBlows) {
  Load(Hero(-1.5f, 0) + ", " + Kind("Enemy4", 1.5f));
  int died = 0, checks = 0;
  enemy().OnEnemyDie.Add(nullptr, [&] { ++died; });
  game::GameController::CheckWin.Add(nullptr, [&] { ++checks; });
  enemy().Attack(3, ATTACKDIRECTION::Left, 0, 0);
  ASSERT_TRUE(rt.RunUntil([&] { return hero().IsDead(); }, 3));
  EXPECT_TRUE(enemy().IsDead());
  // The cobra's attack is not closed by its strike: IsAttack() stays true along with IsDead().
  EXPECT_TRUE(enemy().IsAttack());
  enemy().TakeDamage(DeadType::Player, Obj("Hero"), {});
  // Both blows meet an enemy that already reads as dead, so they raise no death event, ask for no
  // win check and do not replace the attack pose.
  enemy().TakeDamage(DeadType::Stone, Obj("Floor"), {});
  rt.RunFor(0.5);
  EXPECT_EQ(died, 0);
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(Anim(), "attack");
  // spent: a new attack is refused
  enemy().Attack(3, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.3);
  EXPECT_FALSE(enemy().isMove);
}

TEST_F(EnemyArena, TheShockRobotHitsThroughItsOwnSolidContactTest) {
  // no trigger, no isCollision, and the victim's tag is spared: the solid touch still shocks
  Load(Victim(-1.5f) + ", " +
       Kind("Enemy5", 1.5f, 0, R"({"type": "Enemy5", "isTrigger": false, "isCollision": false, "lstNotAttackTag": ["Player"]})"));
  enemy().Attack(3, ATTACKDIRECTION::Left, 0, 0);
  ASSERT_TRUE(rt.RunUntil([&] { return !victim().blows.empty(); }, 3));
  EXPECT_EQ(victim().blows.front().cause, DeadType::ShockWave);
  EXPECT_TRUE(enemy().IsDead());
  EXPECT_EQ(Anim(), "deadNormal");
  rt.RunFor(0.5);
  // The robot stays in contact for another half second, and being spent keeps it from shocking
  // again.
  EXPECT_EQ(victim().blows.size(), 1u);
}

TEST_F(EnemyArena, TheShockRobotVanishesTwoRealSecondsAfterItsShockEvenWhilePaused) {
  struct Case {
    const char* what;
    bool isDestroyWhenDie;
    bool initMeanwhile;
    bool gone;
  };
  const Case cases[] = {
      {"switched off while paused", true, false, true},
      {"kept when not asked to vanish", false, false, false},
      {"a revived robot stays", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Victim(-1.5f) + ", " +
         Kind("Enemy5", 1.5f, 0, std::string(R"({"type": "Enemy5", "isDestroyWhenDie": )") + (c.isDestroyWhenDie ? "true" : "false") + "}"));
    enemy().Attack(3, ATTACKDIRECTION::Left, 0, 0);
    ASSERT_TRUE(rt.RunUntil([&] { return !victim().blows.empty(); }, 3));
    // The pointer is kept because the robot may be switched off by the time it is checked again.
    engine::SceneObject* robot = Obj("E");
    // With the time scale at 0 the game clock stands still, so a timer on scaled time would not
    // run out. RunFor still advances real time: 1.8 s is just short of the two seconds and 2.2 s
    // just past them.
    rt.clock.timeScale = 0;
    rt.RunFor(1.8);
    EXPECT_TRUE(robot->ActiveSelf());
    // Init arrives while the vanishing is pending, and the revived robot must not be switched off
    // by the wait left over from its earlier shock.
    if (c.initMeanwhile) enemy().Init();
    rt.RunFor(0.4);
    EXPECT_EQ(!robot->ActiveSelf(), c.gone);
    // The rows share one runtime, so the clock has to run again before the next row can walk its
    // robot to the victim.
    rt.clock.timeScale = 1;
  }
}

TEST_F(EnemyArena, LateIdlesFollowTheBlowByKind) {
  struct Case {
    const char* kind;
    double idleAfter;  // seconds after the blow
  };
  const Case cases[] = {{"Enemy6", 2.0}, {"Enemy7", 1.0}, {"Enemy8", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Load(Victim(-1.5f) + ", " + Kind(c.kind, 1.5f));
    ASSERT_GT(WalkIntoVictim(), 0);
    ASSERT_TRUE(rt.RunUntil([&] { return !victim().blows.empty(); }, 3));
    // Each kind is sampled 0.1 s before and 0.1 s after its time: Enemy6 must still show "attack"
    // at 1.9 s and "idle" at 2.1 s.
    rt.RunFor(c.idleAfter - 0.1);
    EXPECT_EQ(Anim(), "attack");
    rt.RunFor(0.2);
    EXPECT_EQ(Anim(), "idle");
  }
}

TEST_F(EnemyArena, AFlierSentLeftKeepsFacingRightAndFallsWhenDead) {
  for (const char* kind : {"Enemy7", "Enemy9"}) {
    SCOPED_TRACE(kind);
    Load(Kind(kind, 1.5f, 2));
    auto* rb = Find<engine::Rigidbody2D>("E");
    enemy().Attack(2, ATTACKDIRECTION::Left, 0, 0);
    rt.RunFor(0.5);
    // The base enemy mirrors itself with a negative x scale when it walks left; these two keep a
    // positive one while still moving left.
    EXPECT_GT(Obj("E")->transform.localScale.x, 0);
    EXPECT_LT(Pos("E").x, 1.2f);
    EXPECT_NEAR(Pos("E").y, 2, 0.01);  // hovers
    enemy().TakeDamage(DeadType::Stone, Obj("Floor"), {});
    // The body turns Dynamic inside TakeDamage, which lets gravity bring the corpse down from
    // height 2. While alive it is Kinematic and keeps its height.
    EXPECT_EQ(rb->bodyType, engine::RigidbodyType2D::Dynamic);
    rt.RunFor(1.5);
    EXPECT_NEAR(Pos("E").y, 0, 0.1);  // on the floor
    // Reviving has to undo the change of body type, or the flier would go on falling in its next
    // life.
    enemy().Init();
    EXPECT_EQ(rb->bodyType, engine::RigidbodyType2D::Kinematic);
  }
}

}  // namespace gametest
