// The gunmen and their bullets: when the shot leaves, where it flies, what it
// kills and where it stops.
#include <gtest/gtest.h>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_component.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "game/actors/enemy_base.h"
#include "game/actors/shooters/assasin_gun.h"
#include "game/actors/shooters/enemy10.h"
#include "game/foundation/object_pool.h"
#include "game/items/projectiles/bullet.h"
#include "shooters_fixture.h"

namespace gametest {

// Drives gunmen and loose bullets through timed scenes, checking when a shot leaves, whom it hurts
// and what becomes of the bullet. An order to attack passes through an optional delay, then the
// attack animation, and the shot follows about 0.7 s after that starts; the tests stop the clock
// just before and after these moments. Hits are read from Victim's blows and spent bullets from
// the object pool. Victim is registered here once, and the other test files use it without
// registering it again.
PINFOLD_COMPONENT(Victim);

using game::Bullet;
using game::DeadType;
using game::DIRECTION;
using game::GunmanBase;

struct Gunmen : Shooters {
  GunmanBase& gun() { return *Find<GunmanBase>("Gun"); }
  std::string Anim() { return Find<engine::SkeletonAnimation>("Gun")->AnimationName(); }
  // Counts shots by a line logged for each, so the capture must exist before the order is given.
  size_t Shots(const engine::Log::Capture& log) { return log.Count("New rotation"); }
};

TEST_F(Gunmen, ABulletKillsTheHeroOrAnEnemyAndStopsAtAWall) {
  struct Case {
    const char* what;
    std::string scene;
    const char* victim;  // what must die, or null
    const char* survivor;  // what must live, or null
  };
  // The wall spans x from 0.4 to 0.8, between the gunman at -2 and the hero at 1.6.
  const Case cases[] = {
      {"the hero", Hero(1, 0), "Hero", nullptr},
      {"an enemy", Place("Brute", "EnemyBase", 1, 0), "Brute", nullptr},
      {"a wall in between", Wall("Wall", 0.6f, 1, 0.4f, 2) + ", " + Hero(1.6f, 0), nullptr, "Hero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Place("Gun", "Enemy10", -2, 0) + ", " + c.scene);
    gun().Attack(800, DIRECTION::Right, 0, 0);
    // The shot is due at 0.7 s, so at 0.75 s the bullet is still in flight. The next 0.6 s at over
    // 10 units a second is ample for the 3 or so units to its mark.
    rt.RunFor(0.75);
    ASSERT_EQ(Count<Bullet>(), 1u) << "the shot left the muzzle";
    EXPECT_GT(Find<engine::Rigidbody2D>("Bullet")->Velocity().x, 10);
    rt.RunFor(0.6);
    EXPECT_EQ(Count<Bullet>(), 0u) << "the bullet ended on its first contact";
    // Ever also finds inactive objects, so the effect counts even after it has been switched off.
    EXPECT_TRUE(Ever("BulletHit")) << "its end effect showed";
    if (c.victim) {
      if (std::string(c.victim) == "Hero") EXPECT_TRUE(hero().IsDead());
      else EXPECT_TRUE(Find<game::EnemyBase>(c.victim)->IsDead());
    }
    if (c.survivor) { EXPECT_FALSE(hero().IsDead()); }
    EXPECT_FALSE(gun().IsDead()) << "the gunman's own bullet leaves him alone";
  }
}

TEST_F(Gunmen, TheShotLeavesAfterItsDelayAndTheGunmanIdlesSoonAfter) {
  for (const char* kind : {"Enemy10", "AssasinGun"}) {
    SCOPED_TRACE(kind);
    Load(Place("Gun", kind, -2, 0) + ", " + Target("Target", 2, 0));
    gun().timeScaleAttack = 1.5f;
    engine::Log::Capture log;
    // The shot is due at 0.5 + 0.7 = 1.2 s although the animation runs 1.5 times as fast: its pace
    // does not shorten the wait. The checks fall at 0.45, 0.55, 1.15, 1.25 and 1.55 s.
    gun().Attack(800, DIRECTION::Right, 0, 0.5f);
    rt.RunFor(0.45);
    EXPECT_EQ(Anim(), "idle") << "the delay comes first";
    rt.RunFor(0.1);
    EXPECT_EQ(Anim(), "attack");
    EXPECT_FLOAT_EQ(Find<engine::SkeletonAnimation>("Gun")->timeScale, 1.5f);
    rt.RunFor(0.6);  // 1.15 s: 0.05 s before the shot
    EXPECT_EQ(Shots(log), 0u);
    rt.RunFor(0.1);
    EXPECT_EQ(Shots(log), 1u);
    EXPECT_EQ(Anim(), "attack");
    rt.RunFor(0.3);
    EXPECT_EQ(Anim(), "idle");
    EXPECT_FLOAT_EQ(Find<engine::SkeletonAnimation>("Gun")->timeScale, 1);
    rt.RunFor(0.5);
    ASSERT_EQ(victim("Target").blows.size(), 1u);
    EXPECT_EQ(victim("Target").blows[0].cause, DeadType::Bullet);
    EXPECT_EQ(victim("Target").blows[0].by, "Bullet");
  }
}

TEST_F(Gunmen, AGunmanKilledBeforeTheShotFiresNothing) {
  struct Case {
    const char* kind;
    double killAt;
    size_t shots;
  };
  // The shot is due at 0.7 s, so deaths at 0.4 and 0.65 s cancel it, while at 0.8 s the bullet is
  // already on its way and still hits.
  const Case cases[] = {{"Enemy10", 0.4, 0}, {"AssasinGun", 0.65, 0}, {"Enemy10", 0.8, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " killed at " + std::to_string(c.killAt));
    Load(Place("Gun", c.kind, -2, 0) + ", " + Target("Target", 2, 0));
    engine::Log::Capture log;
    gun().timeScaleAttack = 2;
    gun().Attack(800, DIRECTION::Right, 0, 0);
    rt.RunFor(c.killAt);
    gun().TakeDamage(DeadType::Stone, Obj("Floor"), {});
    EXPECT_FLOAT_EQ(Find<engine::SkeletonAnimation>("Gun")->timeScale, 1) << "he falls at the normal pace";
    rt.RunFor(1.5);
    EXPECT_EQ(Shots(log), c.shots);
    EXPECT_EQ(victim("Target").blows.size(), c.shots);
    EXPECT_EQ(Anim(), "deadStone") << "a dead gunman does not go back to idle";
    gun().Attack(800, DIRECTION::Right, 0, 0);
    rt.RunFor(1.5);
    EXPECT_EQ(Shots(log), c.shots) << "a dead gunman ignores the order to shoot";
  }
}

TEST_F(Gunmen, EachShotRestartsTheAttackAnimation) {
  for (const char* kind : {"Enemy10", "AssasinGun"}) {
    SCOPED_TRACE(kind);
    Load(Place("Gun", kind, -2, 0));
    auto* skel = Find<engine::SkeletonAnimation>("Gun");
    gun().Attack(800, DIRECTION::Right, 0, 0);
    rt.RunFor(0.4);
    ASSERT_EQ(Anim(), "attack");
    // About 0.4 s have been played by now. If the next order merely let the animation run on, the
    // time would stay above 0.3 instead of dropping below 0.1.
    float played = skel->state()->GetCurrent(0)->trackTime;
    EXPECT_GT(played, 0.3f);
    gun().Attack(800, DIRECTION::Right, 0, 0);
    rt.RunFrames(2);
    EXPECT_LT(skel->state()->GetCurrent(0)->trackTime, 0.1f) << "the second shot aims again from the start";
  }
}

TEST_F(Gunmen, AGunmanTurnsToFaceHisShot) {
  Load(Place("Gun", "AssasinGun", 0, 0) + ", " + Target("West", -2.5f, 0) + ", " + Target("East", 2.5f, 0));
  gun().Attack(800, DIRECTION::Left, 0, 0);
  rt.RunFor(1.3);
  EXPECT_LT(gun().transform().localScale.x, 0);
  EXPECT_EQ(victim("West").blows.size(), 1u);
  EXPECT_FALSE(gun().IsDead()) << "the bullet left in front of him";
  gun().Attack(800, DIRECTION::Right, 0, 0);
  rt.RunFor(1.3);
  EXPECT_GT(gun().transform().localScale.x, 0);
  EXPECT_EQ(victim("East").blows.size(), 1u);
}

TEST_F(Gunmen, OverlappingOrdersEachFireTheirOwnBullet) {
  Load(Place("Gun", "Enemy10", -2, 0) + ", " + Target("Target", 2, 0));
  engine::Log::Capture log;
  gun().Attack(800, DIRECTION::Right, 0, 0);
  // The second order comes while the first still waits for its shot, so the shots fall at about
  // 0.7 and 1.0 s and neither order cancels the other.
  rt.RunFor(0.3);
  gun().Attack(1000, DIRECTION::Right, 0, 0);
  rt.RunFor(2);
  EXPECT_EQ(Shots(log), 2u);
  EXPECT_EQ(victim("Target").blows.size(), 2u);
}

TEST_F(Gunmen, SpentBulletsServeTheNextShot) {
  Load(Place("Gun", "Enemy10", -2, 0) + ", " + Target("Target", 2, 0));
  gun().Attack(800, DIRECTION::Right, 0, 0);
  // This leaves time for the shot at 0.7 s and the flight to the target, after which the bullet
  // lies in the pool.
  rt.RunFor(1.2);
  ASSERT_EQ(game::ObjectPool::CountPooled("Bullet"), 1);
  engine::SlotId first = game::ObjectPool::GetPooled("Bullet").front()->Id();
  gun().Attack(800, DIRECTION::Right, 0, 0);
  rt.RunFor(0.75);
  ASSERT_EQ(game::ObjectPool::CountSpawned("Bullet"), 1);
  EXPECT_EQ(game::ObjectPool::GetSpawned("Bullet").front()->Id(), first);
  EXPECT_GT(Find<engine::Rigidbody2D>("Bullet")->Velocity().x, 10) << "the reused bullet flies again";
  rt.RunFor(0.5);
  EXPECT_EQ(victim("Target").blows.size(), 2u);
  EXPECT_EQ(game::ObjectPool::CountPooled("Bullet"), 1);
}

TEST_F(Gunmen, TheBulletTurnsToItsDirectionAndIsPushedAlongItsRightAxis) {
  struct Case {
    DIRECTION dir;
    float angle;
    engine::Vec2 heading;
  };
  const Case cases[] = {{DIRECTION::Left, 180, {-1, 0}},
                        {DIRECTION::Right, 0, {1, 0}},
                        {DIRECTION::Up, 90, {0, 1}},
                        {DIRECTION::Down, -90, {0, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.dir));
    Load(Place("Bullet", "Bullet", 0, 4));
    Bullet& b = *Find<Bullet>("Bullet");
    // A push of 500 gives a speed of 10, which the velocity checks below multiply by the heading.
    b.Init(c.dir, 500, 0);
    // In the Left case only the tenfold force would betray this call, in the others the direction
    // as well.
    b.Init(DIRECTION::Left, 5000, 0);  // ignored: already fired
    rt.RunFrames(3);
    // Angles are compared modulo a full turn: 270 and -90 differ by 360, whose remainder is 0.
    float turned = std::remainder(b.transform().Rotation() - c.angle, 360.f);
    EXPECT_NEAR(turned, 0, 0.01f);
    engine::Vec2 v = Find<engine::Rigidbody2D>("Bullet")->Velocity();
    EXPECT_NEAR(v.x, c.heading.x * 10, 0.01f);
    EXPECT_NEAR(v.y, c.heading.y * 10, 0.01f);
  }
}

TEST_F(Gunmen, WhatABulletMayHitFollowsItsLayerAndTagChecks) {
  struct Case {
    bool checkLayer, checkTag;
    bool inMask;
    std::vector<std::string> tags;
    bool accepted;
  };
  // A check that is on must pass, and one that is off is not consulted: a matching tag cannot make
  // up for a layer that fails, and a wrong layer does not matter when only tags count. With both
  // checks off nothing is accepted, and with the tag check on an empty list accepts nobody.
  const Case cases[] = {
      {true, false, true, {}, true},          {true, false, false, {"Player"}, false},
      {true, true, true, {"Player"}, true},   {true, true, true, {"Enemy"}, false},
      {true, true, false, {"Player"}, false}, {false, true, false, {"Player"}, true},
      {false, true, true, {}, false},         {false, false, true, {"Player"}, false},
  };
  Load(Place("Bullet", "Bullet", 0, 4) + ", " + Target("Target", 5, 0));
  Bullet& b = *Find<Bullet>("Bullet");
  engine::SceneObject* t = Obj("Target");
  t->tag = "Player";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.checkLayer << c.checkTag << c.inMask << c.tags.size());
    b.isCheckLayerMask = c.checkLayer;
    b.isCheckTag = c.checkTag;
    b.colliderMask = c.inMask ? engine::LayerMask::Of(kHero) : engine::LayerMask::Of(kGround);
    b.lstAttackTag = c.tags;
    EXPECT_EQ(b.CheckColliderAttack(t), c.accepted);
  }
}

TEST_F(Gunmen, ABulletWithOnlyTheTagCheckAndNoTagsPassesThroughEverything) {
  Load(Place("Bullet", "Bullet", -2, 0.6f) + ", " + Target("Target", 0, 0) + ", " + Wall("Wall", 1, 1, 0.3f, 2));
  Bullet& b = *Find<Bullet>("Bullet");
  b.isCheckLayerMask = false;
  b.isCheckTag = true;
  // At height 0.6 the path crosses the target, 0 to 1.2 high, and the wall, 0 to 2 high, so only
  // the filter can let the bullet through.
  b.Init(DIRECTION::Right, 800, 0);
  rt.RunFor(0.5);
  EXPECT_TRUE(victim("Target").blows.empty());
  ASSERT_EQ(Count<Bullet>(), 1u);
  EXPECT_GT(b.transform().Position().x, 2) << "it flew on past the wall";
}

TEST_F(Gunmen, ABulletTaggedNotToHitFliesPast) {
  Load(Place("Bullet", "Bullet", -2, 0.6f) + ", " + Target("Ally", 0, 0, kHero, "Enemy") + ", " + Target("Target", 2, 0));
  Bullet& b = *Find<Bullet>("Bullet");
  // Ally and Target share the hero layer and differ only in tag, so it must be this list that
  // spares Ally.
  b.lstNotAttackTag = {"Enemy"};
  b.Init(DIRECTION::Right, 800, 0);
  rt.RunFor(1);
  EXPECT_TRUE(victim("Ally").blows.empty());
  EXPECT_EQ(victim("Target").blows.size(), 1u);
}

}  // namespace gametest
