// Weapons, bait, the face mask and the bridle: pick-ups, the falling
// weapon, and what each cause of a hit does to each of them.
#include <gtest/gtest.h>

#include "beasts_fixture.h"
#include "game/actors/beasts/tiger.h"
#include "game/actors/enemy_base.h"
#include "game/actors/player.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"
#include "game/items/weapons/bait_item.h"
#include "game/items/weapons/weapon_item.h"
#include "game/items/weapons/worn_item.h"

namespace gametest {

using game::AttackType;
using game::DeadType;
using game::DIRECTION;

// Checks what becomes of items when the hero, an animal or a cause of damage meets them, and what
// a falling weapon does. Some tests let a character walk into the item or let the weapon drop, so
// the contacts come from physics; others call TakeDamage directly with a chosen cause, or raise
// the door and hole events by hand. An item that is taken, eaten or destroyed leaves the scene, so
// its lookup by name gives null. Tests that go through a table load a new scene for each case.
struct Items : Beasts {};

TEST_F(Items, TheHeroTakesUpAWeaponAndKillsAnEnemyWithIt) {
  struct Case {
    const char* weapon;
    AttackType type;
  };
  for (Case c : {Case{"Sword", AttackType::Sword}, Case{"BaseballBat", AttackType::BaseballBat},
                 Case{"WoodenStick", AttackType::WoodenStick}}) {
    SCOPED_TRACE(c.weapon);
    // At 2 units a second the hero could get from -2 to 0 in the first second, past the weapon at
    // -0.5. The enemy's x scale of -1 turns it towards the hero.
    Load(Place("Hero", "Hero", -2) + ", " + Place(c.weapon, "Weapon", -0.5f) + ", " +
         Place("EnemyBase", "Enemy", 2.5f, 0, R"(, "scale": [-1, 1, 1], "components": [{"type": "EnemyBase", "isTrigger": false}])"));
    Play();
    hero().StartMove(2, DIRECTION::Right);
    rt.RunFor(1.0);
    EXPECT_EQ(Obj("Weapon"), nullptr) << "taken up";
    ASSERT_TRUE(hero().IsOnWeapon());
    EXPECT_EQ(hero().GetAttackType(), c.type);
    // The second leg is walked with the weapon in hand. Three seconds at this speed are ample for
    // the distance left to the enemy at 2.5.
    hero().StartMove(2, DIRECTION::Right);
    rt.RunFor(3.0);
    EXPECT_TRUE(Find<game::EnemyBase>("Enemy")->IsDead());
    EXPECT_FALSE(hero().IsDead());
  }
}

TEST_F(Items, AWeaponIsTakenOnlyByTheHero) {
  Load(Place("Tiger", "Tiger", -2) + ", " + Place("Sword", "Weapon", 0));
  Find<game::Tiger>("Tiger")->Init();
  // The tiger would reach the sword's centre after 0.8 s, so 1.5 s is enough for the strike to
  // land.
  Find<game::Tiger>("Tiger")->Attack(2.5f, game::ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(1.5);
  ASSERT_NE(Obj("Weapon"), nullptr) << "a tiger's strike leaves it";
  EXPECT_FALSE(Find<game::WeaponItem>("Weapon")->IsDead());
}

TEST_F(Items, AFallingWeaponKillsWhatItDropsOnUnlessItsTagIsSpared) {
  for (bool spared : {false, true}) {
    SCOPED_TRACE(spared ? "spared tag" : "enemy");
    // Both passes drop the sword from the same height; the tag list is the only difference, so it
    // alone decides whether the enemy dies.
    std::string weapon = Place("Sword", "Weapon", 0, 2.5f,
                               spared ? R"(, "components": [{"type": "WeaponItem", "lstNotAttackTag": ["Enemy"]}])" : "");
    Load(Place("EnemyBase", "Enemy", 0, 0, R"(, "components": [{"type": "EnemyBase", "isTrigger": false}])") + ", " + weapon);
    rt.RunFor(1.5);
    EXPECT_EQ(Find<game::EnemyBase>("Enemy")->IsDead(), !spared);
    EXPECT_NE(Obj("Weapon"), nullptr) << "the weapon stays";
  }
}

TEST_F(Items, EachCauseOfAHitDoesItsOwnThingToAWeapon) {
  struct Case {
    DeadType cause;
    bool gone, heroDies, burnt, normalLine;
  };
  // Fire destroys the weapon, kills the hero and leaves the burnt effect. A stone or a dog
  // destroys it with the normal line and spares the hero, and a tiger's strike changes nothing.
  const Case cases[] = {
      {DeadType::Fire, true, true, true, false},
      {DeadType::Stone, true, false, false, true},
      {DeadType::Dog, true, false, false, true},
      {DeadType::Tiger, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.cause));
    // The hero stands 3 units off and touches nothing, so its death can only come from what
    // happens to the weapon.
    Load(Place("Sword", "Weapon", 0) + ", " + Hero(3, 0));
    engine::Log::Capture log;
    Find<game::WeaponItem>("Weapon")->TakeDamage(c.cause, Obj("Floor"), {});
    rt.RunFrames(2);
    EXPECT_EQ(Obj("Weapon") == nullptr, c.gone);
    EXPECT_EQ(hero().IsDead(), c.heroDies);
    EXPECT_EQ(log.Contains("Instigator: Weapon"), c.heroDies);
    EXPECT_EQ(Obj("ItemBurnt") != nullptr, c.burnt);
    EXPECT_EQ(log.Contains("NORMAL DEAD"), c.normalLine);
  }
}

TEST_F(Items, AnOpenDoorDrawsAWeaponAndAClosedOneLetsItFall) {
  Load(Place("Sword", "Weapon", 0, 0.2f) + R"(, {"name": "DoorTarget", "position": [0, 2]})");
  rt.RunFrames(2);
  // The open door switches the weapon's gravity off and draws it to the target at a steady speed:
  // from y = 0.2 it is at 1.2 after 0.5 s, and the whole 1.8 units take 0.9 s.
  game::DoorSpaceItem::OnChangedState.Fire(true, &Obj("DoorTarget")->transform);
  rt.RunFor(0.5);
  EXPECT_EQ(Gravity("Weapon"), 0);
  EXPECT_NEAR(Pos("Weapon").y, 1.2f, 0.15f) << "2 units a second";
  rt.RunFor(1.0);
  EXPECT_NEAR(Pos("Weapon").y, 2, 0.01f);
  // A closed door gives the weapon its gravity back even after it has arrived; a weapon that has
  // reached a hole behaves differently, as the next test shows.
  game::DoorSpaceItem::OnChangedState.Fire(false, &Obj("DoorTarget")->transform);
  rt.RunFor(1.5);
  EXPECT_EQ(Gravity("Weapon"), 1);
  EXPECT_LT(Pos("Weapon").y, 0.5f) << "it fell back";
}

TEST_F(Items, OpenHolesDrawAWeaponInTheOrderTheyOpened) {
  // hole objects whose events are raised by hand: their colliders stay off
  Load(Place("Sword", "Weapon", 0, 0.2f) + ", " + Place("BreakHole", "HoleA", 0, 3) + ", " +
       Place("BreakHole", "HoleB", 3, 0.2f) + ", " + Place("BreakHole", "HoleC", -3, 0.2f));
  rt.RunFrames(2);
  auto hole = [&](const char* name) { return Find<game::BreakHoleItem>(name); };
  auto& weapon = *Find<game::WeaponItem>("Weapon");
  game::BreakHoleItem::OnChangedState.Fire(true, hole("HoleA"));
  // HoleB opens while HoleA still holds the aim. Had the later hole won, x would have grown
  // towards 3 instead of staying at 0.
  game::BreakHoleItem::OnChangedState.Fire(true, hole("HoleB"));
  rt.RunFor(0.5);
  EXPECT_EQ(Gravity("Weapon"), 0);
  EXPECT_NEAR(Pos("Weapon").x, 0, 0.02f) << "the first hole keeps the aim";
  EXPECT_NEAR(Pos("Weapon").y, 1.2f, 0.15f);
  // With HoleA shut the aim passes to HoleB. Half a second covers 1 unit from (0, 1.2) towards (3,
  // 0.2), which moves x by about 0.95.
  game::BreakHoleItem::OnChangedState.Fire(false, hole("HoleA"));
  rt.RunFor(0.5);
  EXPECT_GT(Pos("Weapon").x, 0.5f) << "then the first one still open";
  game::BreakHoleItem::OnChangedState.Fire(false, hole("HoleB"));
  // No frame runs between the event and these checks, so the weapon must let go of its target
  // within the event call itself.
  EXPECT_FALSE(weapon.isMoveTarget);
  EXPECT_EQ(Gravity("Weapon"), 1) << "no hole left: it falls";
  EXPECT_EQ(weapon.countBreakHole, 0);

  // a weapon that reached its hole stays there and hears no more holes
  game::BreakHoleItem::OnChangedState.Fire(true, hole("HoleA"));
  rt.RunFor(3.0);
  ASSERT_NEAR(Pos("Weapon").y, 3, 0.01f);
  // Before arrival, closing the last hole would have set the weapon falling, and HoleC at x = -3
  // would have pulled it left. Gravity still at 0 and an unchanged position rule out both.
  game::BreakHoleItem::OnChangedState.Fire(false, hole("HoleA"));
  game::BreakHoleItem::OnChangedState.Fire(true, hole("HoleC"));
  rt.RunFor(0.5);
  EXPECT_EQ(Gravity("Weapon"), 0);
  EXPECT_NEAR(Pos("Weapon").x, 0, 0.01f);
  EXPECT_NEAR(Pos("Weapon").y, 3, 0.01f);
}

TEST_F(Items, BaitIsEatenOnlyByItsOwnBeasts) {
  struct Case {
    const char* bait;
    DeadType cause;
    bool eaten;
  };
  // The cause alone decides, since the floor is passed as the instigator each time. Meat is eaten
  // by the dog and the tiger, the banana by the gorilla; the other causes listed leave the bait in
  // place.
  const Case cases[] = {
      {"MeatDogItem", DeadType::Dog, true},     {"MeatDogItem", DeadType::Tiger, true},
      {"MeatDogItem", DeadType::Kingkong, false}, {"MeatDogItem", DeadType::Stone, false},
      {"MeatDogItem", DeadType::Fire, false},   {"BananaItem", DeadType::Kingkong, true},
      {"BananaItem", DeadType::Dog, false},     {"BananaItem", DeadType::Player, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bait) + " " + engine::EnumName(c.cause));
    Load(Place(c.bait, "Bait", 0) + ", " + Hero(4, 0));
    auto* bait = Find<game::BaitItem>("Bait");
    bait->TakeDamage(c.cause, Obj("Floor"), {});
    rt.RunFrames(2);
    EXPECT_EQ(Obj("Bait") == nullptr, c.eaten);
    EXPECT_EQ(Obj("ItemPoof") != nullptr, c.eaten);
    // Bait hit by fire does not kill the hero, unlike a weapon hit by fire.
    EXPECT_FALSE(hero().IsDead());
  }
}

TEST_F(Items, TheHeroPicksUpBaitOnlyWhereTheLevelAllowsIt) {
  struct Case {
    bool isPlayerEat, isCheckWin;
    bool picked;
    int checks;
  };
  // isCheckWin matters only once the bait is picked up: the first case has it on but raises no
  // check, because isPlayerEat is off.
  for (Case c : {Case{false, true, false, 0}, Case{true, false, true, 0}, Case{true, true, true, 1}}) {
    SCOPED_TRACE(std::string("isPlayerEat ") + (c.isPlayerEat ? "on" : "off") + ", isCheckWin " + (c.isCheckWin ? "on" : "off"));
    std::string fields = std::string(R"(, "components": [{"type": "MeatDogItem", "isPlayerEat": )") +
                         (c.isPlayerEat ? "true" : "false") + ", \"isCheckWin\": " + (c.isCheckWin ? "true" : "false") + "}]";
    Load(Hero(-1.5f, 0) + ", " + Place("MeatDogItem", "Bait", 0, 0, fields));
    checks = 0;
    CountChecks();
    EXPECT_EQ(Child("Bait", "Glow")->ActiveSelf(), c.isPlayerEat) << "the glow shows exactly when it can be picked";
    Play();
    hero().StartMove(2, DIRECTION::Right);
    rt.RunFor(1.5);
    EXPECT_EQ(Obj("Bait") == nullptr, c.picked);
    EXPECT_EQ(checks, c.checks);
    // Drops this pass's hook, so that the next CountChecks does not leave two of them counting.
    game::GameController::ClearHooks();
  }
}

TEST_F(Items, TheMaskAndTheBridleAnswerTheHerosBlowAndFire) {
  struct Case {
    const char* item;
    DeadType cause;
    bool gone, masked, heroDies;
  };
  // Both items vanish at the hero's blow, but only the mask leaves the hero masked. Fire destroys
  // either one and kills the hero; the stone and the dog leave them alone.
  const Case cases[] = {
      {"FaceMaskItem", DeadType::Player, true, true, false},
      {"HorseBridleItem", DeadType::Player, true, false, false},
      {"FaceMaskItem", DeadType::Fire, true, false, true},
      {"HorseBridleItem", DeadType::Fire, true, false, true},
      {"FaceMaskItem", DeadType::Stone, false, false, false},
      {"HorseBridleItem", DeadType::Dog, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " " + engine::EnumName(c.cause));
    Load(Place("Hero", "Hero", 3) + ", " + Place(c.item, "Item", 0));
    Play();
    // The hero is passed as the instigator in every case, fire and stone included, so the
    // differences come from the item and the cause.
    Find<game::WornItem>("Item")->TakeDamage(c.cause, Obj("Hero"), {});
    rt.RunFrames(2);
    EXPECT_EQ(Obj("Item") == nullptr, c.gone);
    EXPECT_EQ(hero().IsOnFaceMask(), c.masked);
    EXPECT_EQ(hero().IsDead(), c.heroDies);
    EXPECT_EQ(Obj("ItemBurnt") != nullptr, c.cause == DeadType::Fire);
  }
}

TEST_F(Items, TheHeroWalkingIntoTheMaskPutsItOn) {
  Load(Place("Hero", "Hero", -1.5f) + ", " + Place("FaceMaskItem", "Item", 0.5f));
  Play();
  // In 1.5 s the hero could walk 3 units, from -1.5 to 1.5, well past the mask at 0.5.
  hero().StartMove(2, DIRECTION::Right);
  rt.RunFor(1.5);
  EXPECT_EQ(Obj("Item"), nullptr);
  EXPECT_TRUE(hero().IsOnFaceMask());
  EXPECT_FALSE(hero().IsDead());
}

TEST_F(Items, AfterAWinTheMaskFliesToTheHeroAndVanishes) {
  Load(Hero(2, 0) + ", " + Place("FaceMaskItem", "Item", -1, 0));
  gc().SetGameState(game::GameState::Win);
  rt.RunFor(0.5);
  ASSERT_NE(Obj("Item"), nullptr);
  // From -1 the mask must have moved more than 0.4 towards the hero at 2 without having arrived
  // yet.
  EXPECT_GT(Pos("Item").x, -0.6f) << "on its way";
  // Waits at most 240 frames and stops as soon as the item is gone. The effect is thus looked for
  // right after the arrival, and a mask that never arrives fails the test instead of hanging it.
  for (int i = 0; i < 240 && Obj("Item"); ++i) rt.RunFrames(1);
  EXPECT_EQ(Obj("Item"), nullptr);
  EXPECT_NE(Obj("ItemSparkle"), nullptr) << "its end effect shows where it arrived";
}

}  // namespace gametest
