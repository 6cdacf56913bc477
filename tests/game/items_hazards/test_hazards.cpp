// Stones, small stones, barrows, floor buttons, space doors, break holes,
// space boxes and the louver, on the game's own templates.
#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "game/actors/enemy_base.h"
#include "game/items/box_space_item.h"
#include "game/items/break_hole_item.h"
#include "game/items/button_control_item.h"
#include "game/items/door_space_item.h"
#include "game/items/louver_item.h"
#include "game/items/stone_item.h"

namespace gametest {

using game::DeadType;

// Builds the JSON text of one templated object. `components` is the inside of a JSON list, without
// brackets, and the key is left out when it is empty. There is no trailing comma, so callers join
// objects with ", ".
std::string At(const char* name, const char* tmpl, float x, float y, const std::string& components = "") {
  std::string s = std::string(R"({"name": ")") + name + R"(", "template": ")" + tmpl + R"(", "position": [)" +
                  std::to_string(x) + ", " + std::to_string(y) + "]";
  if (!components.empty()) s += R"(, "components": [)" + components + "]";
  return s + "}";
}

using Hazards = Arena;

// --- stones ----------------------------------------------------------------------------

TEST_F(Hazards, AStoneCrushesAnEnemyItLandsOn) {
  Load(At("Brute", "EnemyBase", 0, 0) + ", " + At("Stone", "Stone", 0, 3));
  // Created after Load, so the two messages looked for below belong to the fall and not to
  // loading.
  engine::Log::Capture log;
  rt.RunFor(1.5);
  auto* e = Find<game::EnemyBase>("Brute");
  EXPECT_TRUE(e->IsDead());
  EXPECT_TRUE(log.Contains("HIT ENEMY"));
  EXPECT_TRUE(log.Contains("Take damage stone"));
}

TEST_F(Hazards, AStoneHurtsTheHeroOnlyFromAboveItsLine) {
  struct Case {
    const char* what;
    bool head, body;
    float stoneX, stoneY;
    bool dies;
  };
  // The start height picks the motion: rows at y 3 drop straight down, while rows at y 0.42 get a
  // push to the left in the loop. The last two rows share the same side touch and differ in
  // isAttackBody, which alone turns survival into death.
  const Case cases[] = {
      {"falls on the head", true, false, 0, 3, true},
      {"rolls against him from the side", true, false, 1.6f, 0.42f, false},
      {"body line: lands on him", false, true, 0, 3, true},
      {"body line: side touch below the line", false, true, 1.6f, 0.42f, false},
      {"no line: any touch kills", false, false, 1.6f, 0.42f, true},
  };
  // Each row loads the scene again in Single mode, so a hero killed in one row does not carry over
  // to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string stone = R"({"type": "StoneItem", "isAttackHead": )" + std::string(c.head ? "true" : "false") +
                        R"(, "isAttackBody": )" + (c.body ? "true" : "false") + R"(, "offsetBody": 0.5})";
    Load(Hero(0, 0) + ", " + At("Stone", "Stone", c.stoneX, c.stoneY, stone));
    // a side stone rolls into the hero
    if (c.stoneY < 1) Find<engine::Rigidbody2D>("Stone")->SetVelocity({-3, 0});
    // The hero's box reaches x 0.3 and a side stone starts at 1.6. At 3 units a second it needs
    // less than half a second to close that gap, well inside this run.
    rt.RunFor(1.5);
    EXPECT_EQ(hero().IsDead(), c.dies);
  }
}

TEST_F(Hazards, AWonHeroIsNotCrushed) {
  Load(Hero(0, 0) + ", " + At("Stone", "Stone", 0, 3));
  // Must come before the run: the stone is still at y 3 here, so the hero has already won when it
  // reaches him.
  hero().WinAction();
  rt.RunFor(1.5);
  EXPECT_FALSE(hero().IsDead());
  EXPECT_LT(Pos("Stone").y, 1);  // it fell through him onto the floor
}

TEST_F(Hazards, SmallStonesKnockOutWhatTheyCannotHurt) {
  // The two pairs stand 4 units apart so that each small stone meets its own target. The crate is
  // on the enemy layer but has no component that takes damage.
  Load(At("Brute", "EnemyBase", 0, 0) + ", " + At("Small", "StoneSmall", 0, 3) + ", " +
       R"({"name": "Crate", "layer": 10, "position": [4, 0.3], "components": [
          {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})" + ", " +
       At("Small2", "StoneSmall", 4, 3));
  rt.RunFor(1.5);
  EXPECT_TRUE(Find<game::EnemyBase>("Brute")->IsDead());
  // The lookup by name gives null once the crate is gone from the scene, so this checks removal
  // rather than a dead state.
  EXPECT_EQ(Obj("Crate"), nullptr);
}

TEST_F(Hazards, ABarrowCrushesOnlyWhatIsBelowIt) {
  // one enemy falls onto a resting barrow, the other gets a barrow dropped on him
  Load(At("Barrow", "Barrow", -4, 0.5f) + ", " + At("Under", "EnemyBase", -4, 2.5f) + ", " +
       At("Barrow2", "Barrow", 3, 3.5f) + ", " + At("Over", "EnemyBase", 3, 0));
  rt.RunFor(1.5);
  EXPECT_FALSE(Find<game::EnemyBase>("Under")->IsDead());
  EXPECT_GT(Pos("Under").y, 0.5f);  // he stands on the barrow
  EXPECT_TRUE(Find<game::EnemyBase>("Over")->IsDead());
}

// --- buttons and doors --------------------------------------------------------------------

TEST_F(Hazards, AButtonOpensAndClosesEveryDoor) {
  // The box is on the stone layer and starts above the button, while the doors hang 6 units to
  // either side, out of its way.
  Load(At("Button", "ButtonControl", 0, 0) + ", " + At("DoorA", "DoorSpace", -6, 3) + ", " +
       At("DoorB", "DoorSpace", 6, 3) + ", " +
       R"({"name": "Box", "layer": 12, "position": [0, 2], "components": [
          {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
  std::vector<bool> events;
  // The event is static and outlives this test, and the handler writes to a local vector by
  // reference. It therefore has to be removed before the test returns.
  uint64_t h = game::DoorSpaceItem::OnChangedState.Add(nullptr, [&](bool open, engine::Transform*) { events.push_back(open); });
  rt.RunFor(1);  // the box lands on the button
  EXPECT_TRUE(Find<game::ButtonControlItem>("Button")->isCollider);
  // One event comes from each door, so a single press of the button gives two entries.
  EXPECT_EQ(events, (std::vector<bool>{true, true}));
  EXPECT_TRUE(Find<game::DoorSpaceItem>("DoorA")->IsOpen());
  EXPECT_TRUE(Child("DoorB", "Wind")->ActiveSelf());
  EXPECT_TRUE(Find<engine::Collider2D>("DoorB")->enabled());
  // Taking the box away ends its contact with the button, which is what closes the doors.
  rt.Destroy(Obj("Box"));
  rt.RunFor(0.2);
  // The list is not cleared between the steps: the first two entries are the opening, the last two
  // the closing.
  EXPECT_EQ(events, (std::vector<bool>{true, true, false, false}));
  EXPECT_FALSE(Find<game::DoorSpaceItem>("DoorB")->IsOpen());
  EXPECT_FALSE(Find<engine::Collider2D>("DoorB")->enabled());
  game::DoorSpaceItem::OnChangedState.Remove(h);
}

TEST_F(Hazards, AnOpenDoorDrawsTheHeroInAndSwallowsHim) {
  Load(Hero(-2, 0) + ", " + At("Door", "DoorSpace", 2, 1.2f));
  // Opens the door directly, with no button in the scene. The next two checks run before any
  // frame, so the hero must react within this call.
  Find<game::DoorSpaceItem>("Door")->OnChangeState(true);
  EXPECT_TRUE(hero().IsInHale());
  EXPECT_FLOAT_EQ(Gravity("Hero"), 0);
  ASSERT_TRUE(rt.RunUntil([&] { return hero().IsDead(); }, 5));
  EXPECT_EQ(gc().GetGameState(), game::GameState::Lose);
  // Death comes before the shrinking is finished, so the scale is read a little later.
  rt.RunFor(0.3);
  EXPECT_NEAR(Obj("Hero")->transform.localScale.x, 0, 1e-4);
}

TEST_F(Hazards, ClosingTheDoorLetsTheHeroGo) {
  Load(Hero(-3, 0) + ", " + At("Door", "DoorSpace", 3, 1.2f));
  auto* door = Find<game::DoorSpaceItem>("Door");
  door->OnChangeState(true);
  rt.RunFor(0.6);
  // He started at x -3, so passing -2.5 proves that the door really moved him before it closes.
  EXPECT_GT(Pos("Hero").x, -2.5f);
  door->OnChangeState(false);
  EXPECT_FALSE(hero().IsInHale());
  EXPECT_FLOAT_EQ(Gravity("Hero"), 1);
  rt.RunFor(1.5);
  EXPECT_FALSE(hero().IsDead());
  // The floor is centred at y -0.25 and is 0.5 high, so its top is at 0. The hero's box is 1.2
  // high with its centre 0.6 above his origin, so he stands with his origin at 0.
  EXPECT_NEAR(Pos("Hero").y, 0, 0.05);
}

TEST_F(Hazards, ADoorCountsEachSwallowedStoneOnce) {
  // Plain has the StoneSpace tag but no StoneItem, and it drops from straight above the door. It
  // must not add to the count, which is why one death is expected from two tagged objects.
  Load(At("Stone", "StoneSpace", -1.5f, 0.42f) + ", " + At("Door", "DoorSpace", 1.5f, 1.2f) + ", " +
       R"({"name": "Plain", "tag": "StoneSpace", "layer": 12, "position": [1.5, 3],
          "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]})");
  int dead = 0;
  // Another static event with a handler that refers to a local, so it is removed at the end of the
  // test.
  uint64_t h = game::StoneItem::OnStoneDead.Add(nullptr, [&] { ++dead; });
  Find<game::DoorSpaceItem>("Door")->OnChangeState(true);
  rt.RunFor(2.5);
  auto* stone = Find<game::StoneItem>("Stone");
  EXPECT_TRUE(stone->IsDead());
  EXPECT_EQ(dead, 1);
  EXPECT_NEAR(Obj("Stone")->transform.localScale.x, 0, 1e-4);
  EXPECT_FALSE(stone->stoneCollider->enabled());
  // a door contact with a second go counts nothing new
  stone->DoorSpaceDead();
  EXPECT_EQ(dead, 1);
  game::StoneItem::OnStoneDead.Remove(h);
}

TEST_F(Hazards, DoorsAndHolesActiveOnStartOpenHalfASecondIn) {
  Load(At("Door", "DoorSpace", -3, 2, R"({"type": "DoorSpaceItem", "isActiveOnStart": true})") + ", " +
       At("Hole", "BreakHole", 3, 2, R"({"type": "BreakHoleItem", "isActiveOnStart": true})"));
  auto* door = Find<game::DoorSpaceItem>("Door");
  auto* hole = Find<game::BreakHoleItem>("Hole");
  EXPECT_FALSE(door->IsOpen());
  EXPECT_FALSE(Find<engine::Collider2D>("Hole")->enabled());
  // Load has already run one frame. The checks at about 0.4 and 0.6 seconds stand on either side
  // of the half-second delay.
  rt.RunFor(0.4);
  EXPECT_FALSE(door->IsOpen());
  EXPECT_FALSE(hole->IsBreak());
  rt.RunFor(0.2);
  EXPECT_TRUE(door->IsOpen());
  EXPECT_TRUE(hole->IsBreak());
  EXPECT_TRUE(Find<engine::Collider2D>("Hole")->enabled());
  EXPECT_TRUE(Child("Hole", "Vortex")->ActiveSelf());
}

// --- break holes ---------------------------------------------------------------------------

TEST_F(Hazards, ASwordDoesNotPlugAHoleTheNextObjectDoes) {
  // Both objects start without gravity so that they keep their height until they are pushed. The
  // plug waits to the right of the hole while the sword is tried first.
  Load(At("Hole", "BreakHole", 0, 2) + ", " +
       R"({"name": "Sword", "tag": "Sword", "layer": 11, "position": [-2, 2], "components": [
          {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.6, 0.2]}]},
          {"name": "Plug", "tag": "Box", "layer": 11, "position": [1.2, 2.3], "components": [
          {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
  auto* hole = Find<game::BreakHoleItem>("Hole");
  hole->OnChangeState(true);
  // At a steady 3 units a second the sword covers 2.4 units in 0.8 seconds, from x -2 to 0.4. That
  // takes it across the hole at x 0, yet its tip at 0.7 stays short of the plug's edge at 0.95.
  Find<engine::Rigidbody2D>("Sword")->SetVelocity({3, 0});
  rt.RunFor(0.8);
  EXPECT_TRUE(hole->IsBreak());
  EXPECT_TRUE(hole->isActive);
  // Sends the sword back to the left, out of the way of the plug coming from the right.
  Find<engine::Rigidbody2D>("Sword")->SetVelocity({-3, 0});
  Find<engine::Rigidbody2D>("Plug")->SetVelocity({-3, 0});
  // Gravity is switched on first so that the zero checked below must come from the hole and not
  // from the scene data.
  Find<engine::Rigidbody2D>("Plug")->gravityScale = 1;
  rt.RunFor(0.6);
  EXPECT_FALSE(hole->IsBreak());
  EXPECT_FALSE(hole->isActive);
  EXPECT_FLOAT_EQ(Gravity("Plug"), 0);
  engine::Vec2 at = Pos("Plug");
  rt.RunFor(0.5);
  EXPECT_NEAR(engine::Vec2::Distance(at, Pos("Plug")), 0, 0.02);  // it hangs there
  EXPECT_FALSE(Child("Hole", "Vortex")->ActiveSelf());
}

TEST_F(Hazards, HolesDrawTheHeroToTheHighestIdAndLetGo) {
  // The ids, not the distances, are under test: 1 for the low hole and 5 for the high one. The
  // plug falls from 2 units above the high hole.
  Load(Hero(-3, 0) + ", " + At("HoleLow", "BreakHole", 3, 2, R"({"type": "BreakHoleItem", "id": 1})") + ", " +
       At("HoleHigh", "BreakHole", -6, 3, R"({"type": "BreakHoleItem", "id": 5})") + ", " +
       R"({"name": "Plug", "tag": "Box", "layer": 11, "position": [-6, 5], "components": [
          {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]})");
  auto* low = Find<game::BreakHoleItem>("HoleLow");
  auto* high = Find<game::BreakHoleItem>("HoleHigh");
  // The low hole opens alone, so the hero is already being drawn to it when the one with the
  // higher id opens.
  low->OnChangeState(true);
  EXPECT_TRUE(hero().IsInHale());
  EXPECT_FLOAT_EQ(Gravity("Hero"), 0);
  rt.RunFor(0.3);
  high->OnChangeState(true);
  // No frame runs after the opening, so the hero must change his aim within the call itself.
  EXPECT_EQ(hero().target.Get(), high->target.Get());
  // the falling box reaches the higher hole and plugs it
  ASSERT_TRUE(rt.RunUntil([&] { return !high->IsBreak(); }, 3));
  EXPECT_FALSE(high->isActive);
  // The low hole is still open, so losing the higher one passes him back to it instead of dropping
  // him.
  EXPECT_EQ(hero().target.Get(), low->target.Get());
  EXPECT_TRUE(hero().IsInHale());
  // the last hole closes: the hero falls back to the floor alive
  low->OnChangeState(false);
  EXPECT_FALSE(hero().IsInHale());
  EXPECT_FLOAT_EQ(Gravity("Hero"), 1);
  rt.RunFor(2);
  EXPECT_FALSE(hero().IsDead());
  EXPECT_NEAR(Pos("Hero").y, 0, 0.05);
}

TEST_F(Hazards, AStoneThatPlugsAHoleDriftsOnIntoIt) {
  // The stone lies straight below the hole, so it has to be lifted against its weight to plug it.
  Load(At("Stone", "StoneSpace", 0, 0.42f) + ", " + At("Hole", "BreakHole", 0, 3));
  auto* hole = Find<game::BreakHoleItem>("Hole");
  auto* stone = Find<game::StoneItem>("Stone");
  hole->OnChangeState(true);
  ASSERT_TRUE(rt.RunUntil([&] { return !hole->IsBreak(); }, 3));
  EXPECT_TRUE(stone->isBecomeBreaker);
  EXPECT_FALSE(hole->isActive);
  // The collider is already off here, so the rest of the way to the centre is not stopped by
  // contacts.
  EXPECT_FALSE(stone->stoneCollider->enabled());
  rt.RunFor(1);
  EXPECT_NEAR(engine::Vec2::Distance(Pos("Stone"), Pos("Hole")), 0, 0.01);
  // it no longer listens: a hole opening again leaves it be
  hole->OnChangeState(true);
  EXPECT_EQ(stone->countBreakHole, 0);
}

TEST_F(Hazards, AStoneDrawnByTwoHolesKeepsItsFirstAimAndStopsInMidAir) {
  // The holes are mirror images at x -4 and 4 and neither overrides its id, so the order of
  // opening is what separates them.
  Load(At("Stone", "Stone", 0, 1) + ", " + At("HoleA", "BreakHole", -4, 4) + ", " + At("HoleB", "BreakHole", 4, 4));
  auto* a = Find<game::BreakHoleItem>("HoleA");
  auto* b = Find<game::BreakHoleItem>("HoleB");
  auto* stone = Find<game::StoneItem>("Stone");
  a->OnChangeState(true);
  b->OnChangeState(true);
  EXPECT_EQ(stone->target.Get(), a->target.Get());
  // Closing the hole it is not aimed at must leave the stone's aim alone.
  b->OnChangeState(false);
  EXPECT_EQ(stone->target.Get(), a->target.Get());
  rt.RunFor(0.5);
  // This closes the last open hole. Unlike the hero, who gets his gravity back and falls, the
  // stone is expected to stay where it is.
  a->OnChangeState(false);
  EXPECT_FALSE(stone->isMoveTarget);
  engine::Vec2 at = Pos("Stone");
  // It started at y 1, so this shows it had been lifted clear of its start before the pull ended.
  EXPECT_GT(at.y, 1.5f);
  rt.RunFor(1);
  EXPECT_NEAR(engine::Vec2::Distance(at, Pos("Stone")), 0, 0.02);
  // a hole that opens later draws the resting stone
  b->OnChangeState(true);
  EXPECT_EQ(stone->target.Get(), b->target.Get());
}

// --- boxes and the louver ----------------------------------------------------------------------

TEST_F(Hazards, ASpaceBoxIsSpentByAStoneAndShrinksIntoADoor) {
  Load(Hero(-2, 0) + ", " + At("Box", "BoxSpace", 0.5f, 0.42f) + ", " + At("Box2", "BoxSpace", 3, 0.42f));
  auto* box = Find<game::BoxSpaceItem>("Box");
  // Damage is given by direct calls, with the floor as a ready instigator, so no contact has to be
  // staged. Fire leaves the box alive; the stone cause spends it.
  box->TakeDamage(DeadType::Fire, Obj("Floor"), {});
  EXPECT_FALSE(box->IsDead());
  box->TakeDamage(DeadType::Stone, Obj("Floor"), {});
  EXPECT_TRUE(box->IsDead());
  Find<game::BoxSpaceItem>("Box2")->TakeDamage(DeadType::DoorSpace, Obj("Floor"), {});
  rt.RunFor(0.3);
  EXPECT_NEAR(Obj("Box2")->transform.localScale.x, 0, 1e-4);
  // unlike goal items it stays put after a win
  engine::Vec2 at = Pos("Box");
  gc().SetGameState(game::GameState::Win);
  rt.RunFor(1);
  // Pos follows the result of the lookup without a null check, so the box must be known to exist
  // first.
  ASSERT_NE(Obj("Box"), nullptr);
  EXPECT_NEAR(engine::Vec2::Distance(at, Pos("Box")), 0, 0.02);
  EXPECT_FALSE(hero().IsDead());
}

TEST_F(Hazards, TheLouverHitsWhatTouchesItsBox) {
  Load(At("Louver", "Louver", -2, 1) + ", " + At("Brute", "EnemyBase", 4, 0) + ", " +
       R"({"name": "Crate", "layer": 10, "position": [-0.2, 3], "components": [
          {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.4, 0.4]}]})");
  auto* louver = Find<game::LouverItem>("Louver");
  // An assertion, because the effector is used through this pointer at the end of the test.
  ASSERT_TRUE(louver->myPointEffector);
  // Sends the enemy left from x 4 towards the fan at x -2, so he walks into its box himself.
  Find<game::EnemyBase>("Brute")->Attack(3, game::ATTACKDIRECTION::Left, 0, 0);
  ASSERT_TRUE(rt.RunUntil([&] { return Find<game::EnemyBase>("Brute")->IsDead(); }, 4));
  // This limit is 0.8 to the right of the louver's own position.
  EXPECT_GT(Pos("Brute").x, -1.2f);  // died at the mouth of the fan
  // the crate without a damage component falls through the gust untouched
  EXPECT_NE(Obj("Crate"), nullptr);
  louver->OffPointEffector();
  EXPECT_FALSE(louver->myPointEffector->enabled());
  louver->OnPointEffector();
  EXPECT_TRUE(louver->myPointEffector->enabled());
}

}  // namespace gametest
