// Toxic smoke, soap, soap bubbles and the switchable conveyor surfaces.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "game/actors/enemy_base.h"
#include "game/items/liquids/liquid_pool.h"
#include "game/items/liquids/object_surface_effector.h"
#include "game/items/liquids/toxic_smoke.h"
#include "liquids_fixture.h"

namespace gametest {

using game::DeadType;
using Smoke = Liquids;

// The piece is loaded anew for each cause, so damage from one cause cannot carry over to the next.
TEST_F(Smoke, OnlyALouverClearsToxicSmoke) {
  for (DeadType cause : {DeadType::Louver, DeadType::Fire, DeadType::Stone, DeadType::WaterElectric, DeadType::Soap}) {
    SCOPED_TRACE(engine::EnumName(cause));
    Load(Placed("Puff", "ToxicSmokePiece", 0, 3));
    auto* smoke = Find<game::ToxicSmoke>("Puff");
    smoke->TakeDamage(cause, nullptr, {});
    rt.RunFrames(1);
    // Both sides are booleans, so one line covers both outcomes: the puff must be gone for Louver
    // and must still exist for the other four causes.
    EXPECT_EQ(Obj("Puff") == nullptr, cause == DeadType::Louver);
  }
}

TEST_F(Smoke, SmokePoisonsItsLayersButSparesItsTags) {
  struct Case {
    const char* what;
    int layer;
    const char* tag;
    bool poisoned;
  };
  // The spared row uses the hero layer, which is poisoned in the first row, so the tag alone makes
  // the difference. The item row keeps the ordinary tag and is spared by its layer.
  const Case cases[] = {
      {"hero layer", kHero, "Probe", true},
      {"enemy layer", kEnemy, "Probe", true},
      {"a spared tag", kHero, "Masked", false},
      {"an item", kItem, "Probe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop and before Load, so a message logged for an earlier victim cannot
    // satisfy the check of a later one.
    engine::Log::Capture log;
    Load(Placed("Cloud", "ToxicSmoke", 0, 0.6f, R"({"type": "LiquidPool", "size": [1.2, 0.6]})") + ", " +
         Probe("Victim", c.layer, 0, 2.5f, c.tag));
    // The list belongs to the single smoke piece, not to the pool, so it has to be set on all of
    // the spawned pieces. This happens before the long run, while the victim is still above the
    // cloud.
    for (const engine::ObjRef& piece : Find<game::LiquidPool>("Cloud")->pieces)
      piece.Get()->GetComponent<game::ToxicSmoke>()->lstNotAttackTag = {"Masked"};
    rt.RunFor(1.5);
    auto* probe = ProbeOf("Victim");
    EXPECT_EQ(!probe->causes.empty(), c.poisoned);
    if (c.poisoned) {
      EXPECT_EQ(probe->causes[0], DeadType::ToxicSmoke);
      EXPECT_TRUE(log.Contains("================> Toxic can take damage: Victim"));
    }
  }
}

TEST_F(Smoke, ALouverBlowsACloudAwayAndTheHeroWalksThrough) {
  Load(Hero(-2.5f, 0) + ", " + Placed("Cloud", "ToxicSmoke", 0.4f, 0.6f, R"({"type": "LiquidPool", "size": [0.9, 0.9]})") +
       ", " + Placed("Fan", "Louver", -1.2f, 0.6f, R"({"type": "LouverItem", "attackLayerMask": [10, 15]})"));
  const int puffs = Count("ToxicSmokePiece");
  // Without this guard the later check for zero puffs would also pass for a cloud that never
  // spawned.
  ASSERT_GT(puffs, 5);
  rt.RunFor(2);
  EXPECT_EQ(Count("ToxicSmokePiece"), 0);
  Find<engine::Rigidbody2D>("Hero")->SetVelocity({3, 0});
  rt.RunFor(1);
  EXPECT_FALSE(hero().IsDead());
}

// The counterpart of the louver test: the hero starts inside the cloud's width, -0.45 to 0.45, so
// no walking is needed.
TEST_F(Smoke, TheHeroInSmokeDiesTheToxicDeath) {
  Load(Hero(0, 0) + ", " + Placed("Cloud", "ToxicSmoke", 0, 0.6f, R"({"type": "LiquidPool", "size": [0.9, 0.9]})"));
  rt.RunFor(1);
  EXPECT_TRUE(hero().IsDead());
  EXPECT_EQ(gc().GetGameState(), game::GameState::Lose);
}

using Soap = Liquids;

// The walls are 0.2 wide and centred at -0.75 and 0.75, so their inner faces stand at -0.65 and
// 0.65 and hold a pool 1.2 wide. They reach up to y = 2, which is why a bubble above 2 has risen
// clear of them.
TEST_F(Soap, SoapDroppedInWaterTurnsItIntoRisingBubbles) {
  Load(Placed("Pool", "Water", 0, 0.3f, R"({"type": "LiquidPool", "size": [1.2, 0.5]})") + ", " +
       R"({"name": "L", "layer": 8, "position": [-0.75, 1], "components": [{"type": "BoxCollider2D", "size": [0.2, 2]}]},
          {"name": "R", "layer": 8, "position": [0.75, 1], "components": [{"type": "BoxCollider2D", "size": [0.2, 2]}]}, )" +
       Placed("Bar", "Soap", 0, 1.5f));
  // Counted before the run, because the water is gone afterwards and the bubbles must match it one
  // for one.
  const int pieces = Count("WaterPiece");
  rt.RunFor(2.5);
  EXPECT_NE(Obj("Bar"), nullptr);  // the soap stays
  EXPECT_EQ(Count("WaterPiece"), 0);
  EXPECT_EQ(Count("SoapBubble"), pieces);
  float highest = 0;
  for (engine::SceneObject* o : rt.LiveObjects(false))
    if (o->name == "SoapBubble") highest = std::max(highest, o->transform.Position().y);
  EXPECT_GT(highest, 2);  // they float up
}

TEST_F(Soap, SoapAndBubblesDealTheirOwnCauses) {
  struct Case {
    const char* tmpl;
    DeadType cause;
  };
  const Case cases[] = {{"Soap", DeadType::Soap}, {"SoapBubble", DeadType::SoapBubble}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    // the soap falls on the probe; the bubble rises into it
    bool rises = c.cause == DeadType::SoapBubble;
    // The two sources travel in opposite directions, so the heights swap: soap starts at 3 with
    // the probe below at 0.3, while a bubble starts at 1 with the probe above at 2.5.
    Load(Placed("Source", c.tmpl, 0, rises ? 1 : 3) + ", " + Probe("Victim", kHero, 0, rises ? 2.5f : 0.3f, "Probe", !rises));
    rt.RunFor(2);
    auto* probe = ProbeOf("Victim");
    // Contact may repeat during the two seconds, so the test asks for at least one hit and
    // inspects the first.
    ASSERT_FALSE(probe->causes.empty());
    EXPECT_EQ(probe->causes[0], c.cause);
    EXPECT_EQ(probe->instigators[0], "Source");
  }
}

TEST_F(Soap, TheHeroTouchedByABubbleDies) {
  Load(Hero(0, 0) + ", " + Placed("Bubble", "SoapBubble", 0.1f, 0.1f));
  rt.RunFor(1.5);
  EXPECT_TRUE(hero().IsDead());
}

struct Conveyor : Liquids {
  // The flags are raw JSON pairs placed right after the comma that follows the type. They must
  // hold at least one pair and no trailing comma, or the component is no longer valid JSON.
  std::string Surface(const char* flags) {
    return Placed("Belt", "ObjectSurfaceEffector", 0, 1, std::string(R"({"type": "ObjectSurfaceEffector", )") + flags + "}");
  }
  std::string Crate(float x, float y) {
    return R"({"name": "Crate", "layer": 11, "position": [)" + Num(x) + ", " + Num(y) +
           R"(], "components": [{"type": "Rigidbody2D", "mass": 0.5}, {"type": "BoxCollider2D", "size": [0.4, 0.4], "friction": 0.6}]})";
  }
};

TEST_F(Conveyor, AnOnSurfaceCarriesWhatLiesOnIt) {
  Load(Surface(R"("isEditor": true, "isOnSurface": true)") + ", " + Crate(-0.5f, 1.5f));
  rt.RunFor(1.5);
  EXPECT_GT(Pos("Crate").x, 0.8f);
  EXPECT_GT(Pos("Crate").y, 1.1f);  // on the belt, not through it
}

TEST_F(Conveyor, AnEditorSurfaceWithOnSurfaceClearStartsOffAndASwitchTurnsItOn) {
  Load(Surface(R"("isEditor": true, "isOnSurface": false)") + ", " +
       Placed("Switch", "OnOffSurfaceEffector", 0.5f, 3));
  // One frame is enough to see the starting state, and it is short enough that the switch, placed
  // two units above the belt, has not arrived yet.
  rt.RunFrames(1);
  auto* belt = Find<game::ObjectSurfaceEffector>("Belt");
  EXPECT_FALSE(belt->myCollider->enabled());
  EXPECT_FALSE(Find<engine::SurfaceEffector2D>("Belt")->enabled());
  rt.RunFor(1.5);  // the switch block falls through to the belt's switch zone
  EXPECT_TRUE(belt->myCollider->enabled());
  EXPECT_TRUE(belt->myCollider->usedByEffector);
  EXPECT_TRUE(Find<engine::SurfaceEffector2D>("Belt")->enabled());
  EXPECT_TRUE(Find<engine::SurfaceEffector2D>("Belt")->useColliderMask);
}

// Two scenes are loaded in turn. The first drops a switch with isOn false onto the belt; the
// second gives the belt a collider index it does not have.
TEST_F(Conveyor, AnOffSwitchStopsTheBeltAndAColliderIndexOutOfRangeIsSkipped) {
  Load(Surface(R"("isEditor": true)") + ", " +
       Placed("Switch", "OnOffSurfaceEffector", 0.5f, 2, R"({"type": "OnOffSurfaceEffector", "isOn": false})"));
  rt.RunFor(1);
  auto* belt = Find<game::ObjectSurfaceEffector>("Belt");
  EXPECT_FALSE(belt->myCollider->enabled());
  EXPECT_FALSE(Find<engine::SurfaceEffector2D>("Belt")->enabled());

  Load(Placed("Belt", "ObjectSurfaceEffector", 0, 1, R"({"type": "ObjectSurfaceEffector", "idBoxColliderSurfaceEffector": 5})"));
  // The pointer has to be looked up again, because the earlier one belongs to the belt of the
  // previous scene.
  belt = Find<game::ObjectSurfaceEffector>("Belt");
  EXPECT_FALSE(belt->myCollider);
  belt->OffSurfaceEffector();  // the effector alone
  EXPECT_FALSE(Find<engine::SurfaceEffector2D>("Belt")->enabled());
  // With no collider stored in myCollider, the call above switches off the effector and leaves the
  // box collider as it was.
  EXPECT_TRUE(Find<engine::BoxCollider2D>("Belt")->enabled());
}

}  // namespace gametest
