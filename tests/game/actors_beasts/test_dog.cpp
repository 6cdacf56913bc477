// The dog: its run, its bite on the hero, bait eaten instead of the hero, and
// the latch that keeps a stopped dog spent until Init.
#include <gtest/gtest.h>

#include "beasts_fixture.h"
#include "game/actors/beasts/dog.h"
#include "game/items/weapons/bait_item.h"

namespace gametest {

using game::ATTACKDIRECTION;
using game::DeadType;
using game::Dog;

// Sends a dog at heroes, bait and traps and checks how its run ends: by its own bite after a
// delay, by a timed stop, or by a hit that kills it. Init readies the dog, Attack latches it, and
// until the next Init further attacks are ignored. The checks counter helps tell the endings
// apart, since a death by a hit raises the win check and a bite on the hero does not. Tests that
// count over several cases reset the counter and clear the hooks in each pass, because the fixture
// outlives the scenes.
struct DogTest : Beasts {
  Dog& dog() { return *Find<Dog>("Dog"); }
};

TEST_F(DogTest, ADogRunningAtTheHeroKillsItAndIsDoneWithoutAWinCheck) {
  // The hero stands 4 units away and the dog covers at most 3.75 in 1.5 s, so the bite comes as
  // the colliders meet, before the centres do.
  Load(Place("Dog", "Dog", -2) + ", " + Hero(2, 0));
  CountChecks();
  engine::Log::Capture log;
  dog().Init();
  dog().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
  EXPECT_TRUE(log.Contains("==================> dog attack!"));
  rt.RunFor(1.5);
  EXPECT_TRUE(hero().IsDead());
  EXPECT_TRUE(log.Contains("Instigator: Dog"));
  EXPECT_EQ(Anim("Dog"), "attack_player");
  // The bite plays first and the dog counts as done only after a delay, which has run out by 2.7 s
  // in all.
  EXPECT_FALSE(dog().IsDead());
  rt.RunFor(1.2);
  EXPECT_TRUE(dog().IsDead());
  EXPECT_FALSE(dog().isMove);
  EXPECT_EQ(checks, 0);
}

TEST_F(DogTest, AnArmedHeroSurvivesTheBiteAndKillsTheDog) {
  // The x scale of -1 turns the hero to face the dog, which comes from the left.
  Load(Place("Dog", "Dog", -2) + ", " + Place("Hero", "Hero", 1.5f, 0, R"(, "scale": [-1, 1, 1])"));
  Play();
  hero().OnWeapon(game::AttackType::Sword);
  ASSERT_TRUE(hero().IsOnWeapon());
  dog().Init();
  dog().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(3.0);
  EXPECT_FALSE(hero().IsDead());
  EXPECT_TRUE(dog().IsDead());
  EXPECT_EQ(Anim("Dog"), "dead_normal") << "killed by the hero's blow";
}

TEST_F(DogTest, BaitInItsPathIsEatenAndTheHeroLivesUnlessTheBaitLoses) {
  struct Case {
    bool isCheckLose;
    bool heroDies;
    int checks;
  };
  // Plain meat spares the hero and raises one win check; with isCheckLose on, the hero dies and no
  // check is raised.
  for (Case c : {Case{false, false, 1}, Case{true, true, 0}}) {
    SCOPED_TRACE(c.isCheckLose ? "meat that loses" : "plain meat");
    std::string meat = Place("MeatDogItem", "Meat", 0.2f, 0,
                             std::string(R"(, "components": [{"type": "MeatDogItem", "isCheckLose": )") +
                                 (c.isCheckLose ? "true" : "false") + "}]");
    // At 2.5 units a second the dog could get from -2 to 3.5 at most in the 2.2 s, short of the
    // hero at 6. A dead hero here is thus the bait's doing and not a bite.
    Load(Place("Dog", "Dog", -2) + ", " + meat + ", " + Hero(6, 0));
    checks = 0;
    CountChecks();
    dog().Init();
    dog().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
    rt.RunFor(1.0);
    EXPECT_EQ(Obj("Meat"), nullptr) << "the meat is eaten";
    EXPECT_EQ(Anim("Dog"), "attack_meat");
    EXPECT_FALSE(dog().IsDead()) << "done only after its delay";
    rt.RunFor(1.2);
    EXPECT_TRUE(dog().IsDead());
    EXPECT_FALSE(dog().isMove);
    EXPECT_EQ(hero().IsDead(), c.heroDies);
    EXPECT_EQ(checks, c.checks);
    // Without this the hook of the first pass would stay, and the second pass would count each
    // check twice.
    game::GameController::ClearHooks();
  }
}

// A done dog lies where it ate: the pin floor under it still holds it, while the hero
// (not in its mask) walks through it.
TEST_F(DogTest, ADoneDogStaysOnThePinFloorUnderIt) {
  // The collider is 0.26 high and centred at y = 2, so its top is at 2.13, just under the dog's
  // start at 2.2. The body is kinematic, so gravity does not pull it down.
  const std::string pin =
      R"({"name": "Pin", "layer": 14, "position": [0, 2], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"},)"
      R"( {"type": "BoxCollider2D", "size": [3, 0.26]}]})";
  Load(pin + ", " + Place("Dog", "Dog", 0, 2.2f));
  dog().Init();
  rt.RunFor(0.5);
  // The resting height is measured once the dog has settled; a dog that lost the pin floor would
  // end well below it.
  float rest = Pos("Dog").y;
  dog().TakeDamage(DeadType::Stone, Obj("Floor"), {});
  rt.RunFor(1.0);
  ASSERT_TRUE(dog().IsDead());
  EXPECT_NEAR(Pos("Dog").y, rest, 0.02);
}

TEST_F(DogTest, AttackWithSpeedZeroLatchesTheAttack) {
  Load(Place("Dog", "Dog", 0));
  dog().Init();
  // Speed 0 leaves the dog in place but still spends the attack, so the later call at speed 3,
  // which would carry it 1.5 units, has no effect.
  dog().Attack(0, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.3);
  EXPECT_TRUE(dog().IsAttack());
  dog().Attack(3, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.5);
  EXPECT_NEAR(Pos("Dog").x, 0, 1e-3) << "a second Attack is ignored";
  dog().Init();
  dog().Attack(3, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.5);
  EXPECT_GT(Pos("Dog").x, 1.2f) << "after Init it runs again";
}

TEST_F(DogTest, ADelayedAttackStartsLaterAndADurationStopsIt) {
  Load(Place("Dog", "Dog", 0));
  dog().Init();
  // Duration 0.5 and delay 0.4 put the run between 0.4 s and 0.9 s. The readings at 0.35, 0.65 and
  // 1.15 s fall before, within and after it, and 2 units a second for 0.5 s gives the final x of
  // 1.
  dog().Attack(2, ATTACKDIRECTION::Right, 0.5f, 0.4f);
  rt.RunFor(0.35);
  EXPECT_NEAR(Pos("Dog").x, 0, 1e-3);
  EXPECT_EQ(Anim("Dog"), "idle");
  rt.RunFor(0.3);
  EXPECT_EQ(Anim("Dog"), "run");
  rt.RunFor(0.5);
  EXPECT_FALSE(dog().isMove);
  EXPECT_EQ(Anim("Dog"), "idle");
  EXPECT_NEAR(Pos("Dog").x, 1.0f, 0.1f);
  EXPECT_TRUE(dog().IsAttack()) << "a stopped dog stays spent";
  dog().Attack(2, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.5);
  EXPECT_NEAR(Pos("Dog").x, 1.0f, 0.1f) << "Attack after StopAttack is ignored";
}

TEST_F(DogTest, HitsKillTheDogWithTheirOwnDeath) {
  struct Case {
    DeadType cause;
    const char* animation;
  };
  const Case cases[] = {{DeadType::Fire, "dead_fire"}, {DeadType::Stone, "dead_normal"}, {DeadType::Player, "dead_normal"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.cause));
    Load(Place("Dog", "Dog", 0) + ", " + Hero(5, 0));
    checks = 0;
    CountChecks();
    dog().Init();
    dog().Attack(1, ATTACKDIRECTION::Right, 0, 0);
    rt.RunFor(0.2);
    dog().TakeDamage(c.cause, Obj("Floor"), {});
    rt.RunFrames(2);
    EXPECT_TRUE(dog().IsDead());
    EXPECT_FALSE(dog().isMove);
    EXPECT_EQ(Anim("Dog"), c.animation);
    EXPECT_EQ(checks, 1);
    dog().TakeDamage(DeadType::Fire, Obj("Floor"), {});
    EXPECT_EQ(checks, 1) << "a done dog takes no second hit";
    game::GameController::ClearHooks();
  }
}

TEST_F(DogTest, APropThatBitesBackKillsTheDogAndItsDeathStays) {
  // The tag makes the dog take the hammer for meat, while isDamageDog makes the hammer hurt the
  // dog in the same contact. The death has to win over the bite.
  Load(Place("Dog", "Dog", -2) +
       ", " + Place("HammerItem", "Trap", 0.2f, 0, R"(, "tag": "MeatDog", "components": [{"type": "HammerItem", "isDamageDog": true}])") +
       ", " + Hero(5, 0));
  CountChecks();
  dog().Init();
  dog().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(1.0);
  EXPECT_TRUE(dog().IsDead());
  EXPECT_EQ(Anim("Dog"), "dead_normal") << "not the meat attack over its death";
  EXPECT_EQ(checks, 1);
  rt.RunFor(1.5);
  EXPECT_EQ(checks, 1) << "the pending end of the bite does nothing more";
  EXPECT_FALSE(hero().IsDead());
}

TEST_F(DogTest, ADogRemovedWhileItsBiteIsPendingEndsNothingLater) {
  Load(Place("Dog", "Dog", -2) + ", " + Place("MeatDogItem", "Meat", 0.2f) + ", " + Hero(6, 0));
  CountChecks();
  dog().Init();
  dog().Attack(2.5f, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.8);
  // The meat being gone shows that the bite has landed while its end is still pending. With plain
  // meat that end would raise a win check, so a count of 0 shows that it never ran.
  ASSERT_EQ(Obj("Meat"), nullptr);
  rt.Destroy(Obj("Dog"));
  rt.RunFor(1.5);
  EXPECT_EQ(checks, 0) << "its real-time wait went with it";
}

}  // namespace gametest
