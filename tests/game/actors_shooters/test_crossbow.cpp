// The crossbow and its arrows, and the ray attacker.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/shooters/arrow.h"
#include "game/actors/shooters/attack_raycast.h"
#include "game/actors/shooters/crossbow.h"
#include "shooters_fixture.h"

namespace gametest {

using game::Arrow;
using game::AttackRaycast;
using game::Crossbow;
using game::DeadType;

// Plays out crossbow and ray attacks in small scenes and checks who gets hurt, by what and how
// often. Each test loads its scene first, since the accessors look objects up by name, then orders
// the bow to attack or lets the ray act by itself while the runtime steps. Victim's records tell
// the outcome. A weapon strikes once: a landed arrow or a ray that has struck does no more harm.
struct Bows : Shooters {
  Crossbow& bow() { return *Find<Crossbow>("Bow"); }
  Arrow& arrow() { return *Obj("Bow")->FindInChildren("Arrow")->GetComponent<Arrow>(); }
  // A weightless body tagged to block the crossbow.
  static std::string Blocker(float x, float y) {
    return R"({"name": "Blocker", "tag": "Stone", "layer": 12, "position": )" + At(x, y) + R"(, "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "sleepMode": "NeverSleep"},
      {"type": "BoxCollider2D", "isTrigger": true, "size": [0.3, 0.3]}]})";
  }
};

TEST_F(Bows, ARestingArrowFloatsAndTouchesNothing) {
  Load(Place("Bow", "Crossbow", 1, 2));
  engine::Vec2 before = arrow().transform().Position().xy();
  rt.RunFor(1);
  EXPECT_NEAR(arrow().transform().Position().y, before.y, 1e-4);
  for (engine::Collider2D* c : arrow().gameObject().GetComponents<engine::Collider2D>()) EXPECT_FALSE(c->enabled());
}

TEST_F(Bows, AnArrowHiddenAndShownAgainStillFallsOnceLaunched) {
  Load(Place("Bow", "Crossbow", 1, 2));
  float gravity = arrow().oldGravityScale;
  // A saved scale of zero would let the comparisons below pass without proving anything.
  ASSERT_GT(gravity, 0);
  // Showing the arrow again must not save the resting body's gravity over the stored value, or the
  // launched arrow would keep floating.
  arrow().gameObject().SetActive(false);
  arrow().gameObject().SetActive(true);
  rt.RunFrames(2);
  EXPECT_FLOAT_EQ(arrow().oldGravityScale, gravity);
  bow().Attack();
  rt.RunFrames(2);
  EXPECT_FLOAT_EQ(arrow().GetComponent<engine::Rigidbody2D>()->gravityScale, gravity);
}

TEST_F(Bows, ABlockedCrossbowHoldsItsFireAndShootsOnceWhenFreed) {
  Load(Place("Bow", "Crossbow", 1, 1) + ", " + Blocker(0.3f, 1) + ", " + Target("Target", -1.5f, 0));
  rt.RunFrames(5);
  ASSERT_TRUE(bow().isStopAttack);
  bow().Attack();
  rt.RunFor(0.5);
  // The refused order leaves no mark, so the same bow can still fire later.
  EXPECT_FALSE(bow().isAttack);
  EXPECT_FALSE(arrow().IsAttack()) << "blocked: nothing flies";

  Obj("Blocker")->transform.SetPosition(engine::Vec2{8, 8});
  rt.RunFrames(3);
  EXPECT_FALSE(bow().isStopAttack) << "the blocker left";
  // Capturing starts only now, so the count covers just the two orders given after the block is
  // lifted.
  engine::Log::Capture log;
  bow().Attack();
  bow().Attack();
  rt.RunFor(1);
  EXPECT_TRUE(bow().isAttack);
  EXPECT_EQ(log.Count("Arrow Attack"), 1u) << "a volley only once";
  ASSERT_EQ(victim("Target").blows.size(), 1u);
  EXPECT_EQ(victim("Target").blows[0].cause, DeadType::Arrow);
  EXPECT_EQ(victim("Target").blows[0].by, "Arrow");
  EXPECT_TRUE(arrow().IsDead());
}

TEST_F(Bows, AnArrowPassingSomethingThatCannotBeHurtFliesOn) {
  // The zone spans x from -0.5 to -0.1, between the bow at 1 and the target, whose near side is at
  // -1.7.
  const std::string zone = R"({"name": "Zone", "layer": 9, "position": [-0.3, 1], "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 1]}]})";
  Load(Place("Bow", "Crossbow", 1, 1) + ", " + zone + ", " + Target("Target", -2, 0));
  engine::Log::Capture log;
  bow().Attack();
  rt.RunFor(1);
  EXPECT_TRUE(log.Contains("Arrow attack collider: Zone")) << "it passed through the zone";
  ASSERT_EQ(victim("Target").blows.size(), 1u) << "it stayed dangerous past the zone";
  EXPECT_EQ(victim("Target").blows[0].cause, DeadType::Arrow);
}

TEST_F(Bows, AnArrowThatLandedStaysHarmless) {
  // turned a quarter, the crossbow shoots straight down into the floor
  Load(Place("Bow", "Crossbow", 0, 2, R"(, "rotation": 90)") + ", " + Target("Target", 3, 0));
  // Unturned, the bow shoots left, (-1, 0); a quarter turn counterclockwise makes that (0, -1).
  bow().Attack();
  rt.RunFor(1.5);
  ASSERT_TRUE(arrow().IsDead()) << "it landed";
  engine::Vec2 at = arrow().transform().Position().xy();
  EXPECT_LT(at.y, 0.5f);
  // The target is put on the arrow only after the landing, so a blow here could come only from a
  // resting arrow.
  Obj("Target")->transform.SetPosition(engine::Vec2{at.x, 0});
  rt.RunFor(0.5);
  EXPECT_TRUE(victim("Target").blows.empty());
}

TEST_F(Bows, TheRayKillsTheFirstDamageableThingOnItsLineOnce) {
  struct Case {
    AttackRaycast::Direction dir;
    engine::Vec2 near, far;
  };
  const Case cases[] = {
      {AttackRaycast::Direction::Left, {-4, 0}, {-6, 0}},
      {AttackRaycast::Direction::Right, {4, 0}, {6, 0}},
      {AttackRaycast::Direction::Down, {0, 1.5f}, {0, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.dir));
    bool down = c.dir == AttackRaycast::Direction::Down;
    // looking down from 5 up, the near target stands below and the far one is out of reach
    float y = down ? 5.6f : 0.6f;
    // Sideways the ray reaches 5 units: the near body's face is at 3.7 and the far one's at 5.7.
    // Downwards the near body's top is at 1.2, which is 4.4 below the ray's start, and the far
    // body stands 3 to the side.
    Load(R"({"name": "Ray", "position": )" + At(0, y) + R"(, "components": [{"type": "AttackRaycast", "direction": ")" +
         engine::EnumName(c.dir) + R"(", "raycastDistance": 5, "attackRaycastLayermask": [8, 9]}]}, )" +
         Target("Near", c.near.x, c.near.y - (down ? 1.5f : 0)) + ", " +
         Target("Far", c.far.x + (down ? 3 : 0), c.far.y - (down ? 1.5f : 0)));
    if (down) Find<AttackRaycast>("Ray")->raycastDistance = 5.3f;
    rt.RunFor(0.2);
    ASSERT_EQ(victim("Near").blows.size(), 1u);
    EXPECT_EQ(victim("Near").blows[0].cause, DeadType::Enemy);
    EXPECT_EQ(victim("Near").blows[0].by, "Ray");
    EXPECT_TRUE(Find<AttackRaycast>("Ray")->IsAttacked());
    // a second one stepping in later is spared
    Obj("Far")->transform.SetPosition(Obj("Near")->transform.Position());
    // Near leaves only after its position was copied to Far, which now stands alone on the line.
    Obj("Near")->transform.SetPosition(engine::Vec2{20, 0});
    rt.RunFor(0.2);
    EXPECT_TRUE(victim("Far").blows.empty());
  }
}

TEST_F(Bows, TheRayLooksAgainAfterHittingSomethingThatCannotBeHurt) {
  Load(R"({"name": "Ray", "position": [0, 0.6], "components": [{"type": "AttackRaycast", "direction": "Left",
       "raycastDistance": 5, "attackRaycastLayermask": [8, 9]}]}, )" +
       Wall("Wall", -2, 1, 0.3f, 2) + ", " + Target("Target", -4, 0));
  rt.RunFor(0.3);
  EXPECT_TRUE(victim("Target").blows.empty()) << "the wall shields it";
  // A hit that hurt nobody does not use up the attack, which is why the ray can still strike once
  // the wall is gone.
  EXPECT_FALSE(Find<AttackRaycast>("Ray")->IsAttacked());
  Obj("Wall")->transform.SetPosition(engine::Vec2{-2, 20});
  rt.RunFor(0.2);
  EXPECT_EQ(victim("Target").blows.size(), 1u);
}

}  // namespace gametest
