// The hero headless: its reaction to every cause of a hit, moves through its
// body, the win and death masks, weapons, the attack, doors and holes.
#include <cmath>

#include "engine/tween/tween.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"
#include "hero_scene.h"

using namespace game;
using herotest::HeroScene;

namespace {

// One row of the table below: what a cause of a hit does to the hero, and whether a weapon or a
// mask saves it.
struct Reaction {
  DeadType cause;
  const char* death;  // the death animation asked for ("" for none)
  bool armedSurvives;
  bool maskedSurvives;
};

// The hero's reaction to each cause of a hit, and what protects against it.
const Reaction kReactions[] = {
    {DeadType::Fire, "LoseFire", false, false},
    {DeadType::Item, "LoseItem", false, false},
    {DeadType::Zombie, "LoseZombie", true, false},
    {DeadType::Stone, "Lose", true, false},
    {DeadType::Player, "Lose", true, false},
    {DeadType::ToxicSmoke, "LoseZombie", false, true},
    {DeadType::WaterElectric, "LoseShockwave", false, false},
    {DeadType::OutletPower, "Lose", true, false},
    {DeadType::ShockWave, "LoseShockwave", false, false},
    {DeadType::SoapBubble, "Lose", true, false},
    {DeadType::Soap, "Lose", true, false},
    {DeadType::Dog, "Lose", true, false},
    {DeadType::Louver, "Lose", true, false},
    {DeadType::Enemy, "Lose", true, false},
    {DeadType::Trap, "Lose", true, false},
    {DeadType::Arrow, "Lose", true, false},
    {DeadType::GirlDead, "LoseGirlDead", false, false},
    {DeadType::Weapon, "Lose", true, false},
    {DeadType::Bullet, "Lose", true, false},
    {DeadType::DoorSpace, "", false, false},
    {DeadType::MineTrap, "LoseFire", false, false},
    {DeadType::Kingkong, "Lose", true, false},
    {DeadType::Tiger, "Lose", true, false},
    {static_cast<DeadType>(99), "Lose", true, false},
};

// Searching backwards from position 0 can only match at the very start, so this is a prefix test:
// LoseFire passes and PlayWin does not.
bool IsDeath(const std::string& s) { return s.rfind("Lose", 0) == 0; }

}  // namespace

// It holds no world of its own, because each test case opens four of them in turn.
class HeroReaction : public ::testing::TestWithParam<Reaction> {};

// Runs each cause against the four combinations of weapon and mask, with a fresh world for each so
// that no death or equipment carries over.
TEST_P(HeroReaction, EachCauseKillsWithItsDeathUnlessTheWeaponOrTheMaskProtects) {
  const Reaction& r = GetParam();
  for (bool armed : {false, true}) {
    for (bool masked : {false, true}) {
      SCOPED_TRACE(std::string(engine::EnumName(r.cause)) + (armed ? " armed" : "") + (masked ? " masked" : ""));
      herotest::HeroWorld s;
      s.Open();
      s.MakeHero();
      // The game must be in play before the hero is armed, since a weapon offered earlier is
      // turned down.
      s.Play();
      if (armed) s.hero->OnWeapon(AttackType::Sword);
      if (masked) s.hero->OnFaceMask();
      ASSERT_EQ(s.hero->IsOnWeapon(), armed);
      ASSERT_EQ(s.hero->IsOnFaceMask(), masked);
      // Taking a weapon or a mask asks for animations too, so the record is emptied to leave only
      // what the hit causes.
      s.anim->played.clear();
      engine::SceneObject* source = s.rt.CreateObject("Source");
      s.health->TakeDamage(r.cause, source, {});
      s.rt.RunFor(0.3);  // the space-door death shrinks first
      // A protection counts only if the hero wears it and the cause respects it. ToxicSmoke kills
      // an armed hero without a mask, since its row has false for the weapon, and spares a masked
      // one.
      bool survives = (armed && r.armedSurvives) || (masked && r.maskedSurvives);
      EXPECT_EQ(s.hero->IsDead(), !survives);
      EXPECT_EQ(s.gc->GetGameState(), survives ? GameState::Play : GameState::Lose);
      // Stays empty if no death was played, which is also what the table expects for the space
      // door: the hero dies there by shrinking and no animation is asked for.
      std::string death;
      for (const std::string& p : s.anim->played)
        if (IsDeath(p)) death = p;
      EXPECT_EQ(death, survives ? "" : r.death);
      if (r.cause == DeadType::DoorSpace) { EXPECT_FLOAT_EQ(s.hero->transform().localScale.x, 0); }
      s.Close();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCause, HeroReaction, ::testing::ValuesIn(kReactions),
                         [](const auto& info) {
                           int v = static_cast<int>(info.param.cause);
                           // The test framework wants unique names made of letters, digits and
                           // underscores. The made-up cause 99 gets a fixed name here instead of
                           // relying on the enum's name lookup.
                           return v < 23 ? std::string(engine::EnumName(info.param.cause)) : "OutsideTheEnum";
                         });

// Two guards are checked: the health component drops hits on a dead hero, and the controller
// reports the loss only once even if a death is forced past that component.
TEST_F(HeroScene, ADeadHeroIgnoresFurtherHitsAndTheLevelIsLostOnce) {
  MakeHero();
  Play();
  int loses = 0;
  GameController::SetLose.Add(nullptr, [&] { ++loses; });
  health->TakeDamage(DeadType::Stone, nullptr, {});
  health->TakeDamage(DeadType::Fire, nullptr, {});
  EXPECT_EQ(anim->Last(), "Lose");
  EXPECT_EQ(loses, 1);
  // called directly, a second death still plays, but the state stays latched
  hero->FireDead();
  EXPECT_EQ(anim->Last(), "LoseFire");
  EXPECT_EQ(loses, 1);
  EXPECT_EQ(gc->GetGameState(), GameState::Lose);
}

// The hero is not dead while it shrinks, so the dead check alone would let the fire through. The
// hits at 0.1 seconds must be dropped for the shrinking itself.
TEST_F(HeroScene, AHeroShrinkingIntoASpaceDoorTakesNoOtherHit) {
  MakeHero();
  Play();
  health->TakeDamage(DeadType::DoorSpace, nullptr, {});
  rt.RunFor(0.1);
  health->TakeDamage(DeadType::Fire, nullptr, {});
  health->TakeDamage(DeadType::DoorSpace, nullptr, {});
  EXPECT_FALSE(hero->IsDead());
  // By now 0.4 seconds have passed since the door's hit, enough for the shrinking to end in death.
  rt.RunFor(0.3);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_EQ(std::count(anim->played.begin(), anim->played.end(), "LoseFire"), 0);
  EXPECT_FLOAT_EQ(hero->transform().localScale.y, 0);
}

TEST_F(HeroScene, HitsAreIgnoredOnceTheLevelIsLost) {
  MakeHero();
  // The state is set directly and the hero stays alive, so it is the lost level and not a dead
  // hero that turns the hit away.
  gc->SetGameState(GameState::Lose);
  health->TakeDamage(DeadType::Fire, nullptr, {});
  EXPECT_FALSE(hero->IsDead());
}

// --- moves -----------------------------------------------------------------------------

TEST_F(HeroScene, TheRunMovesTheBodyAndEveryDirectionButLeftRunsRight) {
  struct Case {
    DIRECTION dir;
    float sign;
  } cases[] = {{DIRECTION::Right, 1}, {DIRECTION::Left, -1}, {DIRECTION::Up, 1}, {DIRECTION::Down, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.dir));
    // The pointer is cleared because the loop below destroys the hero it refers to.
    hero = nullptr;
    // The old hero goes at once and not at the end of a frame, so the new one never shares the
    // world with it.
    for (engine::SceneObject* o : rt.FindWithTag("Player")) rt.DestroyImmediate(o);
    MakeHero();
    hero->StartMove(2, c.dir);
    rt.RunFor(1);
    // A speed of 2 for one second gives 2 units, to the left only for Left.
    EXPECT_NEAR(hero->transform().Position().x, 2 * c.sign, 0.1);
    EXPECT_NEAR(hero->transform().Position().y, 0.01, 0.01);
    // The sign of the horizontal scale is the way the hero faces.
    EXPECT_EQ(hero->transform().localScale.x, c.sign);
    hero->StopMove();
    float x = hero->transform().Position().x;
    rt.RunFor(0.5);
    // A hero still running would be a whole unit further on after this half second.
    EXPECT_NEAR(hero->transform().Position().x, x, 0.05);
  }
}

// Here gravity and the floor act on the body as well, so the run has to set the sideways speed
// without lifting the hero or letting it sink.
TEST_F(HeroScene, ADynamicHeroRunsOnTheFloorUnderGravity) {
  MakeHero(0, true);
  hero->StartMove(3, DIRECTION::Right);
  rt.RunFor(1);
  EXPECT_NEAR(hero->transform().Position().x, 3, 0.15);
  EXPECT_NEAR(hero->transform().Position().y, 0, 0.05);
  hero->StopMove();
  rt.RunFor(0.2);
  EXPECT_NEAR(body->Velocity().x, 0, 0.01);
}

// Starting either kind of move cancels the other, checked in both directions, and a target move
// also ends by itself on arrival.
TEST_F(HeroScene, RunsAndTargetMovesExcludeEachOther) {
  MakeHero();
  engine::SceneObject* mark = rt.CreateObject("Mark");
  mark->transform.SetPosition(engine::Vec3{-2, 1, 0});
  hero->StartMove(2, DIRECTION::Right);
  hero->StartMoveTarget(4, &mark->transform);
  EXPECT_FALSE(hero->isMove);
  EXPECT_TRUE(hero->isMoveTarget);
  // The mark is about 2.2 units away, which takes less than 0.6 seconds at speed 4, so the hero
  // has long arrived when the time is up.
  rt.RunFor(1.5);
  EXPECT_NEAR(hero->transform().Position().x, -2, 0.01);
  EXPECT_NEAR(hero->transform().Position().y, 1, 0.01);
  EXPECT_FALSE(hero->isMoveTarget);  // arrived
  hero->StartMoveTarget(4, &mark->transform);
  hero->StartMove(2, DIRECTION::Right);
  EXPECT_FALSE(hero->isMoveTarget);
  EXPECT_TRUE(hero->isMove);
}

// Death outranks a win: the later win request plays nothing and leaves the lose mask in place.
TEST_F(HeroScene, ADeadHeroNeitherRunsNorWins) {
  MakeHero();
  hero->Dead();
  hero->StartMove(2, DIRECTION::Right);
  EXPECT_FALSE(hero->isMove);
  anim->played.clear();
  hero->WinAction();
  EXPECT_TRUE(anim->played.empty());
  EXPECT_EQ(effector->colliderMask, hero->loseLayerMask);
}

// The effector ignores its mask until a win or a death turns it on. A win can still be followed by
// a death, and then the lose mask replaces the win mask.
TEST_F(HeroScene, AWinOrADeathSwitchesTheBodyToItsMask) {
  MakeHero();
  EXPECT_FALSE(effector->useColliderMask);
  hero->WinAction();
  EXPECT_EQ(anim->Last(), "PlayWin");
  EXPECT_TRUE(effector->useColliderMask);
  EXPECT_EQ(effector->colliderMask, hero->winLayerMask);
  hero->Dead();
  EXPECT_TRUE(effector->useColliderMask);
  EXPECT_EQ(effector->colliderMask, hero->loseLayerMask);
}

// The win mask holds only the ground layer, so the hero goes on standing on the floor while other
// things pass through it.
TEST_F(HeroScene, AWonHeroNoLongerTouchesWhatIsOutsideItsMask) {
  MakeHero(0, true);
  hero->WinAction();
  engine::SceneObject* rock = rt.CreateObject("Rock");
  // Layer 12 is in neither of the hero's masks.
  rock->layer = 12;
  rock->transform.SetPosition(engine::Vec3{0, 2, 0});
  rock->AddComponent<engine::Rigidbody2D>();
  rock->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
  rt.RunFor(1.5);
  // the rock fell through the hero and rests on the floor
  EXPECT_NEAR(rock->transform.Position().y, 0.25, 0.05);
  EXPECT_NEAR(hero->transform().Position().y, 0, 0.05);
}

// The ground check has to be switched on first. From then on the hero changes to fright and back
// by itself as it leaves the floor and lands.
TEST_F(HeroScene, OffTheGroundTheHeroIsFrightenedAndCalmsWhenItLands) {
  MakeHero(0, true);
  hero->SetCheckOnGround(true);
  rt.RunFrames(2);
  EXPECT_TRUE(hero->onGround);
  EXPECT_FALSE(hero->isFrighten);
  // Moving the hero up directly takes the floor away without a jump or a run, so the fright can
  // only come from the ground check.
  hero->transform().SetPosition(engine::Vec3{0, 3, 0});
  rt.RunFrames(3);
  EXPECT_TRUE(hero->isFrighten);
  EXPECT_EQ(anim->Last(), "PlayFrighten");
  rt.RunFor(1.5);
  EXPECT_TRUE(hero->onGround);
  EXPECT_FALSE(hero->isFrighten);
  EXPECT_EQ(anim->Last(), "PlayIdle");
}

// --- weapons and the attack -----------------------------------------------------------------

TEST_F(HeroScene, AWeaponIsTakenOnlyWhilePlaying) {
  MakeHero();
  hero->OnWeapon(AttackType::Sword);  // Setup
  EXPECT_FALSE(hero->IsOnWeapon());
  gc->SetGameState(GameState::Win);
  hero->OnWeapon(AttackType::Sword);
  EXPECT_FALSE(hero->IsOnWeapon());
  Play();
  int bats = 0;
  Player::EquippedBaseBallBat.Add(hero, [&] { ++bats; });
  // The run is started so that the next lines can show that taking a weapon stops it.
  hero->StartMove(2, DIRECTION::Right);
  hero->OnWeapon(AttackType::BaseballBat);
  EXPECT_TRUE(hero->IsOnWeapon());
  EXPECT_FALSE(hero->isMove);
  EXPECT_EQ(hero->GetAttackType(), AttackType::BaseballBat);
  EXPECT_EQ(anim->Last(), "SetNormalBaseballBatWeaponSkin");
  EXPECT_EQ(bats, 1);
  // The second weapon is ignored; the first one stays in hand.
  hero->OnWeapon(AttackType::Sword);  // already armed
  EXPECT_EQ(hero->GetAttackType(), AttackType::BaseballBat);
}

// The strike is not immediate: the trigger starts the animation and turns the hero, and the hit
// follows later. A type without an animation of its own, such as WoodenStick, uses the default
// one.
TEST_F(HeroScene, TheArmedHeroStrikesWhatEntersItsReachHalfASecondLater) {
  struct Case {
    AttackType type;
    const char* animation;
  } cases[] = {{AttackType::Default, "PlayDefaultAttack"},
               {AttackType::Sword, "PlaySwordAttack"},
               {AttackType::BaseballBat, "PlayBaseballBatAttack"},
               {AttackType::WoodenStick, "PlayDefaultAttack"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type));
    for (engine::SceneObject* o : rt.FindWithTag("Player")) rt.DestroyImmediate(o);
    MakeHero();
    Play();
    hero->OnWeapon(c.type);
    // Placed on the left, because a hero that already faces right would not show whether it turns.
    herotest::DamageProbe* enemy = MakeProbe("Enemy", -1);
    auto* reach = enemy->gameObject().AddComponent<engine::BoxCollider2D>();
    int checks = 0;
    GameController::CheckWin.Set(hero, [&] { ++checks; });
    // The callback is called by hand, so the strike's timing does not depend on when the physics
    // would notice the overlap.
    attack->OnTriggerEnter2D(reach);
    EXPECT_EQ(anim->Last(), c.animation);
    EXPECT_EQ(hero->transform().localScale.x, -1);  // turned to the enemy on its left
    rt.RunFor(0.4);
    EXPECT_TRUE(enemy->hits.empty());
    // The two waits add up to 0.6 seconds, so the hit must fall between 0.4 and 0.6.
    rt.RunFor(0.2);
    ASSERT_EQ(enemy->hits.size(), 1u);
    EXPECT_EQ(enemy->hits[0], DeadType::Player);
    EXPECT_EQ(enemy->instigators[0], "Hero");
    rt.RunFor(1);
    EXPECT_EQ(anim->Last(), "PlayIdle");
    // The controller is asked once per attack whether the level is won.
    EXPECT_EQ(checks, 1);
    // The enemy is removed so that the next round's hero meets only its own.
    rt.DestroyImmediate(&enemy->gameObject());
  }
}

// A strike already on its way has to look again, when it lands, at whether the target still exists
// and the hero still lives.
TEST_F(HeroScene, AnAttackWhoseTargetVanishedOrWhoseHeroDiedLandsNothing) {
  MakeHero();
  Play();
  hero->OnWeapon(AttackType::Sword);
  herotest::DamageProbe* enemy = MakeProbe("Enemy", 1);
  auto* reach = enemy->gameObject().AddComponent<engine::BoxCollider2D>();
  attack->OnTriggerEnter2D(reach);
  rt.DestroyImmediate(&enemy->gameObject());
  rt.RunFor(2);  // no crash, nothing to hit

  herotest::DamageProbe* second = MakeProbe("Second", 1);
  attack->OnTriggerEnter2D(second->gameObject().AddComponent<engine::BoxCollider2D>());
  // The death falls between the start of the attack and its strike, so the blow must be dropped.
  hero->FireDead();
  rt.RunFor(2);
  EXPECT_TRUE(second->hits.empty());
}

// Both conditions are tried in turn: first the right layer without a weapon, then a weapon against
// the wrong layer.
TEST_F(HeroScene, AnUnarmedHeroDoesNotAttackAndNothingOutsideTheMaskIsAttacked) {
  MakeHero();
  Play();
  herotest::DamageProbe* enemy = MakeProbe("Enemy", 1);
  attack->OnTriggerEnter2D(enemy->gameObject().AddComponent<engine::BoxCollider2D>());
  hero->OnWeapon(AttackType::Sword);
  // The probe moves from the enemy layer, the only one in the attack mask, to the ground layer.
  enemy->gameObject().layer = herotest::kGroundLayer;
  attack->OnTriggerEnter2D(enemy->gameObject().GetComponent<engine::BoxCollider2D>());
  rt.RunFor(1);
  EXPECT_FALSE(attack->isAttacked);
  EXPECT_TRUE(enemy->hits.empty());
}

// Damage by touch needs no weapon and uses the health component's own mask, which is separate from
// the attack's mask.
TEST_F(HeroScene, TheHeroHurtsWhatItBumpsIntoInItsMask) {
  MakeHero();
  health->attackLayerMask = engine::LayerMask::Of(herotest::kEnemyLayer);
  herotest::DamageProbe* crate = MakeProbe("Crate", 1.2f);
  crate->gameObject().transform.SetPosition(engine::Vec3{1.2f, 0.5f, 0});
  // The crate's left side is at 1.2 - 0.4 = 0.8 and the hero's right side at 0.4, so at speed 2
  // they meet after about 0.2 seconds.
  crate->gameObject().AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
  hero->StartMove(2, DIRECTION::Right);
  rt.RunFor(0.6);
  // Only the first hit is examined, as the hero goes on pushing and more contacts may follow.
  ASSERT_FALSE(crate->hits.empty());
  EXPECT_EQ(crate->hits[0], DeadType::Player);
  EXPECT_EQ(crate->instigators[0], "Hero");
}

// --- doors and holes ----------------------------------------------------------------------------

TEST_F(HeroScene, AnOpenSpaceDoorDrawsTheHeroInAndLetsGoWhenItCloses) {
  MakeHero(0, true);
  engine::SceneObject* door = rt.CreateObject("Door");
  door->transform.SetPosition(engine::Vec3{3, 2, 0});
  hero->StartMove(2, DIRECTION::Right);
  // The door's event is shared by all doors and passes the door's transform along, so a bare
  // object can stand in for a door.
  DoorSpaceItem::OnChangedState.Fire(true, &door->transform);
  EXPECT_TRUE(hero->IsInHale());
  EXPECT_FALSE(hero->isMove);
  // Without gravity the pull can lift the hero towards the door at height 2.
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_EQ(anim->Last(), "PlayFrighten");
  rt.RunFor(0.5);
  EXPECT_GT(hero->transform().Position().x, 0.5);
  EXPECT_GT(hero->transform().Position().y, 0.2);
  // Closing ends the pull half way and must undo all of it: the target move, the missing gravity
  // and the fright.
  DoorSpaceItem::OnChangedState.Fire(false, &door->transform);
  EXPECT_FALSE(hero->IsInHale());
  EXPECT_FALSE(hero->isMoveTarget);
  EXPECT_EQ(body->gravityScale, 1);
  EXPECT_EQ(anim->Last(), "PlayIdle");
}

// The hero keeps a list of the open holes with the highest id in front and follows that one. When
// it closes, the next takes over, and only the last close gives gravity back.
TEST_F(HeroScene, BreakHolesDrawTheHeroTowardTheHighestIdAndReleaseItWhenAllAreClosed) {
  MakeHero(0, true);
  auto makeHole = [&](const char* name, int id, float x) {
    engine::SceneObject* o = rt.CreateObject(name);
    auto* hole = o->AddComponent<BreakHoleItem>();
    hole->id = id;
    engine::SceneObject* t = rt.CreateObject(std::string(name) + "Target");
    t->transform.SetPosition(engine::Vec3{x, 2, 0});
    // The pull goes to this separate object and not to the hole itself, which is why the checks
    // compare targets.
    hole->target = t;
    return hole;
  };
  BreakHoleItem* low = makeHole("Low", 1, -3);
  BreakHoleItem* high = makeHole("High", 2, 3);
  BreakHoleItem::OnChangedState.Fire(true, low);
  BreakHoleItem::OnChangedState.Fire(true, high);
  EXPECT_EQ(hero->countBreakHole, 2);
  EXPECT_EQ(hero->target.Get(), high->target.Get());
  EXPECT_EQ(hero->lstBreakHole.front().Get(), high);
  EXPECT_EQ(body->gravityScale, 0);
  BreakHoleItem::OnChangedState.Fire(false, high);
  EXPECT_EQ(hero->target.Get(), low->target.Get());
  EXPECT_TRUE(hero->IsInHale());
  rt.RunFor(0.3);
  // The hero started near x 0, so a negative x shows that it now heads for the low hole at -3.
  EXPECT_LT(hero->transform().Position().x, -0.3);
  BreakHoleItem::OnChangedState.Fire(false, low);
  EXPECT_FALSE(hero->IsInHale());
  EXPECT_FALSE(hero->isMoveTarget);
  EXPECT_EQ(body->gravityScale, 1);
  EXPECT_EQ(hero->countBreakHole, 0);
  // a close of a hole that never drew the hero changes nothing
  BreakHoleItem::OnChangedState.Fire(false, high);
  EXPECT_EQ(hero->countBreakHole, 0);
}

// While the hole is open the dead hero stays held; the close then switches off its colliders and
// ends its listening, so that no later hole can catch it again.
TEST_F(HeroScene, AHeroDeadInAHoleFallsThroughEverythingWhenTheHoleCloses) {
  MakeHero(0, true);
  engine::SceneObject* o = rt.CreateObject("Hole");
  auto* hole = o->AddComponent<BreakHoleItem>();
  hole->target = o;
  BreakHoleItem::OnChangedState.Fire(true, hole);
  health->TakeDamage(DeadType::Stone, o, {});
  ASSERT_TRUE(hero->IsDead());
  BreakHoleItem::OnChangedState.Fire(false, hole);
  for (auto* c : hero->gameObject().GetComponents<engine::Collider2D>()) EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(BreakHoleItem::OnChangedState.IsBoundTo(hero));
}

// The events are shared and outlive a single hero, so a disabled one must leave them at once, or
// it would go on reacting to doors and holes.
TEST_F(HeroScene, TheHeroStopsListeningToDoorsAndHolesWhenDisabled) {
  MakeHero();
  EXPECT_TRUE(DoorSpaceItem::OnChangedState.IsBoundTo(hero));
  EXPECT_TRUE(BreakHoleItem::OnChangedState.IsBoundTo(hero));
  hero->SetEnabled(false);
  EXPECT_FALSE(DoorSpaceItem::OnChangedState.IsBoundTo(hero));
  EXPECT_FALSE(BreakHoleItem::OnChangedState.IsBoundTo(hero));
}
