// Fire, fire effects and the fire extinguisher on the game's own templates.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_component.h"
#include "game/actors/enemy_base.h"
#include "game/items/liquids/fire_extinguisher.h"
#include "game/items/liquids/fire_item.h"
#include "liquids_fixture.h"

namespace gametest {

using game::DeadType;
using Fire = Liquids;

// Fire and probe share x = 0, two units apart, and one simulated second gives them time to meet.
// Load runs again for each row, so a probe's recorded causes come from its own case.
TEST_F(Fire, FireBurnsWhatEntersItsLayers) {
  struct Case {
    const char* what;
    int layer;
    bool burnt;
  };
  const Case cases[] = {
      {"the hero's layer", kHero, true},  {"an enemy", kEnemy, true}, {"an item", kItem, true},
      {"a liquid piece", kLiquid, true}, {"a stone", kStone, false}, {"the ground", kGround, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Placed("Fire", "FireItem", 0, 0) + ", " + Probe("Victim", c.layer, 0, 2));
    rt.RunFor(1);
    auto* probe = ProbeOf("Victim");
    if (c.burnt) {
      // ASSERT rather than EXPECT, because the next lines index the first entry and would read
      // past the end of an empty vector. A size of exactly 1 also shows that the fire dealt its
      // damage once in the whole second.
      ASSERT_EQ(probe->causes.size(), 1u);
      EXPECT_EQ(probe->causes[0], DeadType::Fire);
      EXPECT_EQ(probe->instigators[0], "Fire");
    } else {
      EXPECT_TRUE(probe->causes.empty());
    }
  }
}

TEST_F(Fire, TheHeroAndEnemiesWalkingIntoFireDie) {
  // The two walkers mirror each other, and each has a fire one unit ahead: the hero goes from -1.5
  // towards -0.5, the enemy from 1.5 towards 0.5. At 3 units per second that gap takes about a
  // third of a second, well inside the one second run.
  Load(Hero(-1.5f, 0) + ", " + Placed("Brute", "EnemyBase", 1.5f, 0) + ", " + Placed("FireA", "FireItem", -0.5f, 0) +
       ", " + Placed("FireB", "FireItem", 0.5f, 0));
  Find<engine::Rigidbody2D>("Hero")->SetVelocity({3, 0});
  Find<engine::Rigidbody2D>("Brute")->SetVelocity({-3, 0});
  rt.RunFor(1);
  EXPECT_TRUE(hero().IsDead());
  EXPECT_EQ(gc().GetGameState(), game::GameState::Lose);
  EXPECT_TRUE(Find<game::EnemyBase>("Brute")->IsDead());
}

// The two checks bracket a life of two seconds: the effect is still there at 1.9 and gone by 2.1.
TEST_F(Fire, AFireEffectRemovesItselfAfterItsTime) {
  Load(Placed("Puff", "FireEffect", 0, 2));
  rt.RunFor(1.9);
  EXPECT_NE(Obj("Puff"), nullptr);
  rt.RunFor(0.2);
  EXPECT_EQ(Obj("Puff"), nullptr);
}

struct Extinguisher : Liquids {
  game::FireExtinguisher* ext = nullptr;
  engine::SceneObject* obj = nullptr;  // kept: a hidden object is not found by name
  // ASSERT_NE needs a function that returns void, and on failure it leaves this helper but not the
  // calling test. The object pointer is taken here, while the object is still active.
  void LoadExtinguisher(const std::string& components = "") {
    Load(Placed("Ext", "FireExtinguisher", 0, 1, components));
    ext = Find<game::FireExtinguisher>("Ext");
    ASSERT_NE(ext, nullptr);
    obj = &ext->gameObject();
  }
  std::string Playing() { return obj->GetComponent<engine::SkeletonAnimation>()->AnimationName(); }
};

TEST_F(Extinguisher, ASecondAttackWhileSprayingIsIgnoredAndItHidesThreeSecondsIn) {
  LoadExtinguisher();
  EXPECT_EQ(Playing(), "idle");
  ext->Attack(0);
  ext->Attack(0);  // ignored: the first spray runs and keeps its end
  EXPECT_TRUE(ext->isAttack);
  EXPECT_EQ(Playing(), "attack");
  rt.RunFor(1);
  ext->Attack(5);  // still ignored, and its time is not taken
  EXPECT_FLOAT_EQ(ext->timeAttack, 2);
  // The clock now stands at 2.05, just past the two seconds of spraying. The next two runs bring
  // it to 2.95 and 3.05, either side of the hiding at three seconds.
  rt.RunFor(1.05);
  EXPECT_EQ(Playing(), "idle");
  EXPECT_TRUE(obj->ActiveSelf());
  rt.RunFor(0.9);
  EXPECT_TRUE(obj->ActiveSelf());
  rt.RunFor(0.1);
  EXPECT_FALSE(obj->ActiveSelf());
  EXPECT_FALSE(ext->isAttack);
}

TEST_F(Extinguisher, AGivenTimeReplacesTheConfiguredOne) {
  LoadExtinguisher();
  ext->Attack(4);
  EXPECT_FLOAT_EQ(ext->timeAttack, 4);
  rt.RunFor(3.9);
  EXPECT_EQ(Playing(), "attack");
  // This is 4.9 seconds in: the spray ended at 4, and the object hides one second after that, so
  // it is still active here and hidden by 5.1.
  rt.RunFor(1.0);
  EXPECT_TRUE(obj->ActiveSelf());
  EXPECT_EQ(Playing(), "idle");
  rt.RunFor(0.2);
  EXPECT_FALSE(obj->ActiveSelf());
}

TEST_F(Extinguisher, ALevelStartsItByNameAndItNeedsNoAnimationNames) {
  LoadExtinguisher(R"({"type": "FireExtinguisherAnimation", "strIdle": "", "strAttack": ""})");
  // The argument arrives as the attack time, so spraying ends at 0.5 and hiding is due at 1.5,
  // just before the check at 1.6.
  ASSERT_TRUE(engine::CallMethodByName(*ext, "Attack", 0.5));
  EXPECT_EQ(Playing(), "idle");  // no name: nothing replaces what plays
  rt.RunFor(1.6);
  EXPECT_FALSE(obj->ActiveSelf());
}

}  // namespace gametest
