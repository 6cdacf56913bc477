// The enemy base: hit zones, deaths by cause, the attack cycle, the strike,
// and the pulls of space doors and break holes.
#include <gtest/gtest.h>

#include <fstream>

#include "arena_fixture.h"
#include "engine/anim/skeleton_component.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "game/foundation/audio_manager.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"
#include "level/door_level.h"

namespace gametest {

using game::ATTACKDIRECTION;
using game::DeadType;
using game::EnemyBase;


// Runs the base class's behaviour through TestBrute, which takes over the template's own settings,
// so these tests do not lean on any particular enemy kind.
struct Enemy : Arena {
  // The base enemy template at x, with the test kind in place of its EnemyBase entry.
  static std::string Brute(float x, const std::string& fields = "") {
    std::ifstream in(std::string(PINFOLD_SOURCE_DIR) + "/assets/templates/EnemyBase.json");
    engine::Json t = engine::Json::parse(in);
    t["name"] = "Brute";
    t["position"] = {x, 0};
    // Expects the enemy's entry to be first in the template's component list. Only its type is
    // swapped here, so the fields of that entry survive unless `fields` replaces them.
    engine::Json& entry = t["components"][0];
    entry["type"] = "TestBrute";
    // `fields` starts with a comma, as in `, "isAllHit": false`, so it needs a member before it.
    // The dummy "_" supplies one and keeps the text valid when `fields` is empty; it is erased so
    // that it does not reach the component.
    engine::Json extra = engine::Json::parse("{\"_\": 0" + fields + "}");
    extra.erase("_");
    // A field named here replaces the template's value whole; a list is not merged with the old
    // one.
    for (auto& [k, v] : extra.items()) entry[k] = v;
    return t.dump();
  }
  EnemyBase& brute() { return *Find<TestBrute>("Brute"); }
  std::string Anim() { return Find<engine::SkeletonAnimation>("Brute")->AnimationName(); }
  // A marker has no components, so it takes no part in the physics. It serves as an instigator
  // through its tag and position alone.
  static std::string Marker(const char* name, float x, float y, const char* tag = "Untagged") {
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) +
           ", " + std::to_string(y) + "]}";
  }
};

// --- hit zones ---------------------------------------------------------------------

struct ZoneCase {
  const char* what;
  bool isAllHit, isTopHit, isMiddleHit;
  // With 1, -0.5 and -0.5 the rows below fit lines stacked downward from the enemy's own height:
  // top at 1, middle at 1 - 0.5 = 0.5, bottom at 0.5 - 0.5 = 0. So 0.5 counts, 0.2 is refused and
  // -0.2 counts again.
  float top, middle, bottom;
  // Height of the instigator above the enemy's position. The top line itself is excluded: with a
  // top offset of 1, a blow from 1 is refused and one from 1.5 counts.
  float instigatorDy;
  const char* instigatorTag;
  bool counts;
};

TEST_F(Enemy, HitZonesDecideWhetherABlowCounts) {
  const ZoneCase cases[] = {
      {"every blow counts by default", true, false, false, 0, 0, 0, -3, "Untagged", true},
      {"no zone and not all: refused", false, false, false, 0, 0, 0, 5, "Untagged", false},
      {"from below the top line: refused", false, true, false, 1, 0, 0, 0.5f, "Untagged", false},
      {"from above the top line: counts", false, true, false, 1, 0, 0, 1.5f, "Untagged", true},
      {"exactly on the top line: refused", false, true, false, 1, 0, 0, 1, "Untagged", false},
      {"middle band (at its line) counts", false, true, true, 1, -0.5f, -0.5f, 0.5f, "Untagged", true},
      {"between middle and bottom: refused", false, true, true, 1, -0.5f, -0.5f, 0.2f, "Untagged", false},
      {"below the bottom line counts", false, true, true, 1, -0.5f, -0.5f, -0.2f, "Untagged", true},
      {"bypass tag always counts", false, true, false, 1, 0, 0, -1, "Sword", true},
  };
  Load(Brute(0, R"(, "lstInstigatorTagNotCheckHit": ["Sword"])") + ", " + Marker("Hitter", 0, 0));
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyBase& e = brute();
    // All rows use the same enemy, and some of them kill it, so it must be revived before the next
    // blow can count.
    e.Init();
    e.isAllHit = c.isAllHit;
    e.isTopHit = c.isTopHit;
    e.isMiddleHit = c.isMiddleHit;
    e.offsetTopHit = c.top;
    e.offsetMiddleHit = c.middle;
    e.offsetBottomHit = c.bottom;
    engine::SceneObject* hitter = Obj("Hitter");
    hitter->tag = c.instigatorTag;
    // The height is taken from the enemy's current position, so the row's offset holds wherever
    // the body rests.
    hitter->transform.SetPosition(engine::Vec2{0.5f, e.transform().Position().y + c.instigatorDy});
    int died = 0;
    uint64_t h = e.OnEnemyDie.Add(nullptr, [&] { ++died; });
    engine::Log::Capture log;
    e.TakeDamage(DeadType::Weapon, hitter, {});
    EXPECT_EQ(e.IsDead(), c.counts);
    EXPECT_EQ(died, c.counts ? 1 : 0);
    // A refused blow is reported in the log and a counted one is not, which separates a refusal
    // from a blow that was merely lost.
    EXPECT_EQ(log.Contains("KHONG THE HANH DONG"), !c.counts);
    // The handler holds a reference to this round's `died`. Left in place, it would be called in
    // the next round, after that variable is gone.
    e.OnEnemyDie.Remove(h);
  }
}

// --- deaths by cause ------------------------------------------------------------------

TEST_F(Enemy, EachCausePlaysItsDeath) {
  struct Case {
    DeadType cause;
    const char* animation;
  };
  const Case cases[] = {
      {DeadType::Fire, "deadFire"},          {DeadType::MineTrap, "deadFire"},
      {DeadType::WaterElectric, "deadShockWave"}, {DeadType::ShockWave, "deadShockWave"},
      {DeadType::Stone, "deadStone"},        {DeadType::Player, "deadPlayer"},
      {DeadType::ToxicSmoke, "deadToxicSmoke"}, {DeadType::Trap, "deadTrap"},
      {DeadType::Arrow, "deadNormal"},       {DeadType::Bullet, "deadNormal"},
      {DeadType::Weapon, "deadNormal"},      {DeadType::Dog, "deadNormal"},
      {DeadType::Item, "deadNormal"},        {DeadType::Tiger, "deadNormal"},
  };
  Load(Brute(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.cause));
    // The revived enemy must be seen idling first, so that the animation checked below comes from
    // this row's cause and not from the previous death.
    brute().Init();
    rt.RunFrames(1);
    ASSERT_EQ(Anim(), "idle");
    brute().TakeDamage(c.cause, Obj("Floor"), {});
    EXPECT_TRUE(brute().IsDead());
    EXPECT_EQ(Anim(), c.animation);
  }
}

TEST_F(Enemy, ADoorDeathShrinksWithoutAnAnimation) {
  Load(Brute(0));
  brute().TakeDamage(DeadType::DoorSpace, Obj("Floor"), {});
  // Taken partway through the shrink, to show that the scale goes down over time and not in one
  // step. By 0.4 s it has reached zero.
  rt.RunFor(0.15);
  float half = Obj("Brute")->transform.localScale.y;
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.8f);
  rt.RunFor(0.25);
  EXPECT_NEAR(Obj("Brute")->transform.localScale.x, 0, 1e-4);
  // Death through a door leaves the current animation running; the shrinking takes the place of a
  // death clip.
  EXPECT_EQ(Anim(), "idle");
}

TEST_F(Enemy, ASecondBlowAfterDeathDoesNothing) {
  Load(Brute(0));
  int died = 0;
  // Starts as true so that the check below also fails if the event is not raised at all.
  bool deadWhenRaised = true;
  brute().OnEnemyDie.Add(nullptr, [&] {
    ++died;
    deadWhenRaised = brute().IsDead();
  });
  brute().TakeDamage(DeadType::Stone, Obj("Floor"), {});
  brute().TakeDamage(DeadType::Fire, Obj("Floor"), {});
  rt.RunFrames(2);
  EXPECT_EQ(died, 1);
  // OnEnemyDie is raised before the enemy counts as dead, so a listener that asks IsDead() during
  // the event is told false.
  EXPECT_FALSE(deadWhenRaised);
  // The later Fire would have shown "deadFire", so the pose confirms that the first cause stands.
  EXPECT_EQ(Anim(), "deadStone");
  // dead: the trigger is off and the body keeps only the floor
  EXPECT_FALSE(brute().myTriggerCollider->enabled());
}

TEST_F(Enemy, OnlyTheKillingBlowPlaysItsSounds) {
  engine::NullAudioBackend* recorder =
      engine::AudioSystem::Install(rt, std::make_unique<engine::NullAudioBackend>()).Recorder();
  game::AudioManager::SetSwitchSource([] { return true; }, [] { return true; });
  Load(R"({"name": "AudioManager", "template": "AudioManager"}, )" + Brute(0) + ", " + Marker("Hitter", 0, 0));
  // Returns every clip started so far in order, not just those since the last call, so the final
  // list also covers the refused blow.
  auto starts = [&] {
    std::vector<std::string> clips;
    for (const auto& c : recorder->CallsOf("Start")) clips.push_back(c.clip);
    return clips;
  };
  engine::AudioClip hit = engine::AudioClip::Load("stone_hit");
  brute().isAllHit = false;
  brute().TakeDamage(DeadType::Stone, Obj("Hitter"), hit);  // refused: no zone lets it through
  EXPECT_TRUE(starts().empty());
  brute().isAllHit = true;
  brute().TakeDamage(DeadType::Stone, Obj("Hitter"), hit);
  brute().TakeDamage(DeadType::Stone, Obj("Hitter"), hit);
  rt.RunFrames(2);
  // The killing blow starts two sounds: first the clip handed to TakeDamage, then the enemy's
  // death sound. The third call hits a dead enemy and adds neither.
  EXPECT_EQ(starts(), (std::vector<std::string>{"stone_hit", "enemy_death"}));
  game::AudioManager::SetSwitchSource(nullptr, nullptr);
}

TEST_F(Enemy, ADeathChecksTheWinOnlyWhileTheHeroLives) {
  // Two enemies are needed because each can die once: the first while the hero lives, the second
  // after his death.
  Load(Hero(-4, 0) + ", " + Brute(3) + R"(, {"name": "Brute2", "template": "EnemyBase", "position": [5, 0]})");
  int checks = 0;
  game::GameController::CheckWin.Add(nullptr, [&] { ++checks; });
  brute().TakeDamage(DeadType::Stone, Obj("Floor"), {});
  EXPECT_EQ(checks, 1);
  hero().NormalDead();
  Find<EnemyBase>("Brute2")->TakeDamage(DeadType::Stone, Obj("Floor"), {});
  EXPECT_TRUE(Find<EnemyBase>("Brute2")->IsDead());
  // Brute2 did die, but with the hero already dead its death asks for no further check, so the
  // count stays at 1.
  EXPECT_EQ(checks, 1);
}

// --- the attack cycle --------------------------------------------------------------------

TEST_F(Enemy, AttackWalksAndStopsByItself) {
  Load(Brute(2));
  // The last two arguments are the walking time and the delay before it. The enemy waits 0.5 s,
  // walks for 1 s at speed 2 and stops at about 1.5 s, near x = 2 - 2 * 1 = 0.
  brute().Attack(2, ATTACKDIRECTION::Left, 1.0f, 0.5f);
  // An attack that is still waiting out its delay already blocks another one, as the unchanged
  // speed shows.
  brute().Attack(5, ATTACKDIRECTION::Right, 0, 0);  // ignored while the first runs
  EXPECT_FLOAT_EQ(brute().speed, 2);
  rt.RunFor(0.4);
  EXPECT_FALSE(brute().isMove);
  EXPECT_NEAR(Pos("Brute").x, 2, 0.01);
  rt.RunFor(0.3);
  EXPECT_TRUE(brute().isMove);
  EXPECT_EQ(Anim(), "walk");
  EXPECT_LT(Obj("Brute")->transform.localScale.x, 0);  // faces left
  rt.RunFor(1.0);
  EXPECT_FALSE(brute().isMove);
  // The stop at the end of the walking time clears IsAttack() as well as isMove, and this is what
  // lets the next Attack in.
  EXPECT_FALSE(brute().IsAttack());
  EXPECT_EQ(Anim(), "idle");
  float stoppedAt = Pos("Brute").x;
  EXPECT_NEAR(stoppedAt, 2 - 2 * 1.0f, 0.15);
  rt.RunFor(0.5);
  EXPECT_NEAR(Pos("Brute").x, stoppedAt, 0.05);
  // a new attack after the stop is accepted
  brute().Attack(3, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(0.5);
  EXPECT_GT(Pos("Brute").x, stoppedAt + 1);
  EXPECT_GT(Obj("Brute")->transform.localScale.x, 0);
}

TEST_F(Enemy, AStoppedAttacksPendingStopLeavesTheNextAttackAlone) {
  Load(Brute(0));
  // This attack would stop itself after about 1 s. It is broken off at 0.3 s, and the second one,
  // with a walking time of 0, has no end of its own. Running on to 1.8 s passes the old stop time,
  // which must not halt the new walk.
  brute().Attack(1, ATTACKDIRECTION::Right, 1.0f, 0);
  rt.RunFor(0.3);
  brute().StopAttack();
  brute().Attack(1, ATTACKDIRECTION::Right, 0, 0);
  rt.RunFor(1.5);
  EXPECT_TRUE(brute().isMove);
  EXPECT_TRUE(brute().IsAttack());
}

TEST_F(Enemy, TheStrikeLandsAfterItsDelayUnlessTheEnemyDied) {
  for (bool killFirst : {false, true}) {
    SCOPED_TRACE(killFirst ? "killed during the wind-up" : "strikes");
    Load(Hero(-1.5f, 0) + ", " + Brute(1.5f));
    brute().Attack(3, ATTACKDIRECTION::Left, 0, 0);
    // isMove is still false right after Attack, so the start of the walk has to be awaited first;
    // otherwise the wait for the stop would succeed at once.
    ASSERT_TRUE(rt.RunUntil([&] { return brute().isMove; }, 1));
    ASSERT_TRUE(rt.RunUntil([&] { return !brute().isMove; }, 3));
    EXPECT_EQ(Anim(), "attack");
    // Touching the hero starts the attack animation but does no harm yet. This gap is where the
    // second round kills the enemy, and the pending strike then has to be dropped.
    EXPECT_FALSE(hero().IsDead());
    if (killFirst) brute().TakeDamage(DeadType::Stone, Obj("Floor"), {});
    rt.RunFor(0.4);
    EXPECT_EQ(hero().IsDead(), !killFirst);
  }
}

// The game's hero template carries its reach trigger on a child of its own layer:
// touching that child strikes the hero itself.
TEST_F(Enemy, TheStrikeReachesTheGamesHeroThroughItsReachTrigger) {
  Load(R"({"name": "Hero", "template": "Hero", "position": [-1.5, 0]}, )" + Brute(1.5f));
  brute().Attack(3, ATTACKDIRECTION::Left, 0, 0);
  ASSERT_TRUE(rt.RunUntil([&] { return hero().IsDead(); }, 3));
  EXPECT_FALSE(brute().IsDead());
}

TEST_F(Enemy, TaggedObjectsAreNeverAttacked) {
  Load(Hero(-1.5f, 0) + ", " + Brute(1.5f, R"(, "lstNotAttackTag": ["Player"])"));
  brute().Attack(3, ATTACKDIRECTION::Left, 0, 0);
  // Two seconds at speed 3 are ample for the 3 units to the hero. A spared tag does not even stop
  // the walk, so isMove stays true.
  rt.RunFor(2);
  EXPECT_FALSE(hero().IsDead());
  EXPECT_TRUE(brute().isMove);
}

// --- doors and holes ---------------------------------------------------------------------------

TEST_F(Enemy, TwoHolesDrawTheEnemyToTheNewestThenBack) {
  Load(Brute(0) + R"(,
    {"name": "HoleA", "template": "BreakHole", "position": [-3, 3], "components": [{"type": "BreakHoleItem", "id": 1}]},
    {"name": "HoleB", "template": "BreakHole", "position": [3, 3], "components": [{"type": "BreakHoleItem", "id": 2}]})");
  auto* a = Find<game::BreakHoleItem>("HoleA");
  auto* b = Find<game::BreakHoleItem>("HoleB");
  a->OnChangeState(true);
  rt.RunFor(0.2);
  float x0 = Pos("Brute").x;
  b->OnChangeState(true);
  EXPECT_EQ(brute().targetMove.Get(), b->target.Get());
  // The older hole is not forgotten when a newer one takes over; it waits in the list and becomes
  // the target again once the newer one closes.
  EXPECT_EQ(brute().lstBreakHole.front().Get(), a);
  EXPECT_FLOAT_EQ(Gravity("Brute"), 0);
  rt.RunFor(0.3);
  float x1 = Pos("Brute").x;
  EXPECT_GT(x1, x0 + 0.4f);
  b->OnChangeState(false);
  EXPECT_EQ(brute().targetMove.Get(), a->target.Get());
  rt.RunFor(0.5);
  EXPECT_LT(Pos("Brute").x, x1 - 0.5f);
  // Closing the last open hole undoes the pull completely: the count returns to 0, the target walk
  // ends, and gravity, which was 0 so the enemy could rise, goes back to 1.
  a->OnChangeState(false);
  EXPECT_EQ(brute().countBreakHole, 0);
  EXPECT_FALSE(brute().isMoveTarget);
  EXPECT_FLOAT_EQ(Gravity("Brute"), 1);
  EXPECT_EQ(Anim(), "idle");
  float y = Pos("Brute").y;
  rt.RunFor(1);
  EXPECT_LT(Pos("Brute").y, y - 0.1f);  // falls again
}

TEST_F(Enemy, AnOpenDoorSwallowsTheEnemy) {
  Load(Brute(-2) + R"(, {"name": "Door", "template": "DoorSpace", "position": [2, 1]})");
  int checks = 0;
  game::GameController::CheckWin.Add(nullptr, [&] { ++checks; });
  Find<game::DoorSpaceItem>("Door")->OnChangeState(true);
  EXPECT_TRUE(brute().IsInHale());
  ASSERT_TRUE(rt.RunUntil([&] { return brute().IsDead(); }, 4));
  EXPECT_EQ(checks, 1);
  // Death comes on reaching the door and the shrinking follows it, so the scale is checked a
  // little later.
  rt.RunFor(0.4);
  EXPECT_NEAR(Obj("Brute")->transform.localScale.y, 0, 1e-4);
}

TEST_F(Enemy, ClosingTheDoorLetsTheEnemyGo) {
  Load(Brute(-3) + R"(, {"name": "Door", "template": "DoorSpace", "position": [3, 1]})");
  auto* door = Find<game::DoorSpaceItem>("Door");
  door->OnChangeState(true);
  // The door is 6 units away, so after half a second the enemy is still on its way and closing the
  // door catches it alive.
  rt.RunFor(0.5);
  door->OnChangeState(false);
  EXPECT_FALSE(brute().IsInHale());
  EXPECT_FALSE(brute().isMoveTarget);
  EXPECT_FLOAT_EQ(Gravity("Brute"), 1);
  rt.RunFor(1.5);
  EXPECT_FALSE(brute().IsDead());
  EXPECT_NEAR(Pos("Brute").y, 0, 0.05);  // back on the floor
}

TEST_F(Enemy, ADeadEnemyDriftsIntoTheClosedHole) {
  Load(Brute(0) + R"(, {"name": "Hole", "template": "BreakHole", "position": [2, 2]})");
  auto* hole = Find<game::BreakHoleItem>("Hole");
  hole->OnChangeState(true);
  brute().TakeDamage(DeadType::Stone, Obj("Floor"), {});
  // Closing a hole releases a living enemy, but one that died during the pull keeps its target and
  // travels on to the hole.
  hole->OnChangeState(false);
  // With every collider off, nothing can block the body on its way up to the hole at (2, 2).
  for (engine::Collider2D* c : Obj("Brute")->GetComponents<engine::Collider2D>()) EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(brute().isMoveTarget);
  rt.RunFor(2);
  EXPECT_NEAR(engine::Vec2::Distance(Pos("Brute"), Pos("Hole")), 0, 0.01);
}

}  // namespace gametest
