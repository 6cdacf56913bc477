// Water, lava, stones and the outlet: what each cause turns a water piece
// into, lava and water meeting piece by piece, a pour through the gap of a
// pulled pin, and electricity running through a body of water.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/enemy_base.h"
#include "game/core/key_base.h"
#include "game/items/liquids/lava_item.h"
#include "game/items/liquids/liquid_pool.h"
#include "game/items/liquids/outlet_power.h"
#include "game/items/liquids/water_electric_item.h"
#include "game/items/liquids/water_item.h"
#include "liquids_fixture.h"

namespace gametest {

using game::DeadType;
using Water = Liquids;

// A box of walls open at the top, its floor at y and `width` wide; `floor` false leaves the bottom open.
std::string Tank(const std::string& name, float x, float y, float width, float height, bool floor = true) {
  // The points are relative to the object, so x and y name the middle of the floor line. With
  // width 2.4 and height 4 the line runs (-1.2, 4), (-1.2, 0), (1.2, 0), (1.2, 4), and nothing
  // joins the last point to the first, which keeps the top open. Without a floor this holds just
  // the left wall.
  std::string pts = floor ? "[[" + Num(-width / 2) + ", " + Num(height) + "], [" + Num(-width / 2) + ", 0], [" +
                                Num(width / 2) + ", 0], [" + Num(width / 2) + ", " + Num(height) + "]]"
                          : "[[" + Num(-width / 2) + ", " + Num(height) + "], [" + Num(-width / 2) + ", 0]]";
  std::string s = R"({"name": ")" + name + R"(", "layer": 8, "position": [)" + Num(x) + ", " + Num(y) +
                  R"(], "components": [{"type": "EdgeCollider2D", "points": )" + pts + "}";
  // The right wall needs a collider of its own: a single line through both walls would have to
  // cross the gap and close it.
  if (!floor)
    s += R"(, {"type": "EdgeCollider2D", "points": [[)" + Num(width / 2) + ", 0], [" + Num(width / 2) + ", " +
         Num(height) + "]]}";
  // The components array stays open until here so that the second wall can be appended to it.
  return s + "]}";
}

// The piece is hit directly through TakeDamage instead of by contact, so the result depends on the
// cause and not on how bodies happen to meet.
TEST_F(Water, EachCauseTurnsAPieceIntoWhatItShould) {
  struct Case {
    DeadType cause;
    const char* becomes;  // template of the replacement, "" for none
    bool gone;            // the piece is removed
    bool instigatorGone;
  };
  // Fire is the one cause that also uses up its instigator. The last three rows are causes that
  // water ignores: the piece stays and nothing is spawned.
  const Case cases[] = {
      {DeadType::Fire, "LavaStonePiece", true, true},
      {DeadType::Stone, "LavaStonePiece", true, false},
      {DeadType::OutletPower, "WaterElectricPiece", true, false},
      {DeadType::WaterElectric, "WaterElectricPiece", true, false},
      {DeadType::SoapBubble, "SoapBubble", true, false},
      {DeadType::Soap, "SoapBubble", true, false},
      {DeadType::Enemy, "", false, false},
      {DeadType::Louver, "", false, false},
      {DeadType::ToxicSmoke, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.cause));
    // Gravity is off so that the piece is still at y = 3 when it is replaced; the position check
    // at the end relies on that.
    Load(Placed("Drop", "WaterPiece", 0, 3, "", R"(, "components": [{"type": "Rigidbody2D", "gravityScale": 0}])") +
         ", " + R"({"name": "Source", "position": [3, 3]})");
    auto* water = Find<game::WaterItem>("Drop");
    water->TakeDamage(c.cause, Obj("Source"), {});
    // a second hit of another kind changes nothing more
    bool soap = c.cause == DeadType::Soap || c.cause == DeadType::SoapBubble;
    // The second hit comes before a frame has run and is chosen to give a different product. After
    // Fire, for instance, a Soap hit that still counted would add a SoapBubble beside the
    // LavaStonePiece, and the counts below would show it.
    if (c.gone) water->TakeDamage(soap ? DeadType::Stone : DeadType::Soap, Obj("Source"), {});
    rt.RunFrames(1);
    EXPECT_EQ(Obj("Drop") == nullptr, c.gone);
    EXPECT_EQ(Obj("Source") == nullptr, c.instigatorGone);
    for (const char* t : {"LavaStonePiece", "WaterElectricPiece", "SoapBubble"}) {
      SCOPED_TRACE(t);
      // All three products are counted in each case, so an extra spawn of the wrong kind fails as
      // well as a missing one.
      EXPECT_EQ(Count(t), std::string(t) == c.becomes ? 1 : 0);
    }
    if (*c.becomes) { EXPECT_NEAR(Pos(c.becomes).y, 3, 0.1); }  // where the water was
  }
}

TEST_F(Water, WithoutAStoneTemplateWaterSimplyVanishes) {
  Load(Placed("Drop", "WaterPiece", 0, 3, R"({"type": "WaterItem", "stoneTemplate": ""})"));
  Find<game::WaterItem>("Drop")->TakeDamage(DeadType::Stone, nullptr, {});
  rt.RunFrames(1);
  EXPECT_EQ(Obj("Drop"), nullptr);
  EXPECT_EQ(Count("LavaStonePiece"), 0);
}

TEST_F(Water, LavaAndWaterMeetPieceByPieceAndLeaveStone) {
  Load(Tank("Tank", 0, 0, 2.4f, 4) + ", " + Placed("Hot", "Lava", 0, 0.45f, R"({"type": "LiquidPool", "size": [2.2, 0.8]})") +
       ", " + Placed("Cold", "Water", 0, 2.6f, R"({"type": "LiquidPool", "size": [0.6, 1.6]})"));
  const int lava0 = Count("LavaPiece"), water0 = Count("WaterPiece");
  ASSERT_GT(lava0, 30);
  ASSERT_GT(water0, 15);
  std::vector<int> stones;
  // within a lava piece's cooling time every stone is water that met lava
  const int beforeCooling = static_cast<int>(Find<game::LavaItem>("LavaPiece")->coolTime * 60) - 1;
  ASSERT_GT(beforeCooling, 60);
  int lava = 0, water = 0, stone = 0;
  for (int f = 0; f < 180; ++f) {
    rt.RunFrames(1);
    stones.push_back(Count("LavaStonePiece"));
    if (f + 1 == beforeCooling) {
      lava = Count("LavaPiece"), water = Count("WaterPiece"), stone = Count("LavaStonePiece");
      EXPECT_GT(stone, 10);
      // one water piece and one lava piece for each stone
      EXPECT_EQ(water0 - water, stone);
      EXPECT_EQ(lava0 - lava, stone);
    }
  }
  // later the lava against the crust sets too: still one lava piece for each stone
  lava = Count("LavaPiece"), water = Count("WaterPiece"), stone = Count("LavaStonePiece");
  EXPECT_LT(water0 - water, stone);
  EXPECT_EQ(lava0 - lava, stone);
  // the change runs over many frames, not all at once
  int framesWithChange = 0, mostInAFrame = 0;
  for (size_t i = 1; i < stones.size(); ++i) {
    int d = stones[i] - stones[i - 1];
    framesWithChange += d > 0;
    mostInAFrame = std::max(mostInAFrame, d);
  }
  EXPECT_GE(framesWithChange, 8);
  EXPECT_LE(mostInAFrame, 4);
}

// Lava shut in under the crust the water leaves sets into stone a moment
// after it first touches stone; lava that touches none stays hot.
TEST_F(Water, LavaTouchingStoneSetsIntoStoneAfterItsCoolingTime) {
  struct Case {
    const char* against;
    bool sets;
  } cases[] = {{"LavaStonePiece", true}, {"StoneSmall", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.against);
    std::string scene = Tank("Tank", 0, 0, 0.6f, 1) + ", " + Placed("Hot", "LavaPiece", 0.07f, 0.1f);
    if (*c.against) scene += ", " + Placed("Crust", c.against, -0.12f, 0.1f);
    Load(scene);
    const float coolTime = Find<game::LavaItem>("Hot")->coolTime;
    ASSERT_GT(coolTime, 0.5f);
    rt.RunFor(coolTime - 0.2f);
    EXPECT_NE(Obj("Hot"), nullptr) << "set before its time";
    rt.RunFor(0.4f);
    EXPECT_EQ(Obj("Hot") == nullptr, c.sets);
    EXPECT_EQ(Count("LavaStonePiece"), c.sets ? 1 : 0);  // the crust is named Crust
  }
}

// The rock starts at 2.2 above a pool whose rectangle tops out at 0.55, so it falls onto the water
// and the contact itself must cause the change.
TEST_F(Water, AStoneTurnsTheWaterItTouchesToStoneAndStays) {
  Load(Tank("Tank", 0, 0, 1.2f, 3) + ", " + Placed("Pool", "Water", 0, 0.3f, R"({"type": "LiquidPool", "size": [1.1, 0.5]})") +
       ", " + Placed("Rock", "Stone", 0, 2.2f, R"({"type": "StoneItem", "canTakeDamageLayerMask": [9, 10, 11, 15]})"));
  rt.RunFor(1);
  EXPECT_NE(Obj("Rock"), nullptr);
  EXPECT_GT(Count("LavaStonePiece"), 0);
  EXPECT_LT(Pos("Rock").y, 1.2f);  // it sank in as the water under it changed
}

// The pin is 0.1 thick and centred at 2.95, so its top is level with the bottom of the upper walls
// at y = 3. At 1.8 wide it covers the 1.6 gap with 0.1 to spare on each side, and its travel of
// 2.5 is longer than its width, so pulling it clears the opening.
TEST_F(Water, APulledPinLetsThePoolPourThroughTheGap) {
  // an upper tank whose floor is a pin; below it an open basin
  Load(Tank("Upper", 0, 3, 1.6f, 2, false) + ", " + Tank("Basin", 0, 0, 3, 1.5f) + ", " +
       R"({"name": "Pin", "layer": 14, "position": [0, 2.95], "components": [
          {"type": "KeyBase", "speedMoveOut": 10, "distanceOut": 2.5},
          {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
          {"type": "BoxCollider2D", "size": [1.8, 0.1]}]}, )" +
       Placed("Pool", "Water", 0, 3.4f, R"({"type": "LiquidPool", "size": [1.5, 0.7]})"));
  const int pieces = Count("WaterPiece");
  // The limit of 2.5 lies under the pin, whose lower face is at 2.9, and above the basin's rim at
  // 1.5, so a piece counts once it has left the upper tank. The lambda counts afresh at each call.
  auto below = [&] {
    int n = 0;
    for (engine::SceneObject* o : rt.LiveObjects(false))
      if (o->name == "WaterPiece" && o->transform.Position().y < 2.5f) ++n;
    return n;
  };
  rt.RunFor(1);
  EXPECT_EQ(below(), 0);  // held up by the pin
  // The pull comes after a second of rest, so the zero above proves that the pin held the water
  // and not that the water had no time to fall.
  Find<game::KeyBase>("Pin")->AutoPull();
  rt.RunFor(2.5);
  EXPECT_TRUE(Find<game::KeyBase>("Pin")->IsDone());
  EXPECT_EQ(Count("WaterPiece"), pieces);
  // Up to about a tenth may hang back. Multiplying before dividing matters with integers: 35
  // pieces give 315 / 10 = 31, while 35 * (9 / 10) would give 0.
  EXPECT_GE(below(), pieces * 9 / 10);
  // it settles as a pool in the basin, not stacked up: low and spread out
  float top = 0, left = 10, right = -10;
  for (engine::SceneObject* o : rt.LiveObjects(false))
    if (o->name == "WaterPiece") {
      engine::Vec2 p = o->transform.Position().xy();
      top = std::max(top, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
  // The limits come from the basin: its rim is at 1.5 and it is 3 wide, so the pool must lie below
  // the rim and cover more than 2.5 of that width.
  EXPECT_LT(top, 1.5f);
  EXPECT_GT(right - left, 2.5f);
}

// The socket sits at x = -0.8, near the left end of a pool that spans -0.85 to 1.05. The far
// pieces are out of its reach, so the charge has to pass from piece to piece.
TEST_F(Water, AnOutletElectrifiesAPoolThroughAndExplodesOnce) {
  Load(Tank("Tank", 0, 0, 2.2f, 2) + ", " + Placed("Socket", "Outlet", -0.8f, 0.35f) + ", " +
       Placed("Pool", "Water", 0.1f, 0.4f, R"({"type": "LiquidPool", "size": [1.9, 0.7]})"));
  const int pieces = Count("WaterPiece");
  // The explosion is checked at 0.8 seconds, before its one second of life can be over. The
  // conversion gets until 2.0 to reach the whole pool.
  rt.RunFor(0.8);
  EXPECT_TRUE(Find<game::OutletPower>("Socket")->isExplosion);
  EXPECT_EQ(Count("ElectricExplosion"), 1);
  rt.RunFor(1.2);
  EXPECT_EQ(Count("WaterPiece"), 0);
  EXPECT_EQ(Count("WaterElectricPiece"), pieces);
}

TEST_F(Water, AnOutletHurtsOnEveryContactAndShowsOneExplosion) {
  Load(Placed("Socket", "Outlet", 0, 1) + ", " + Probe("Victim", kHero, 0, 3));
  rt.RunFor(0.6);
  // Lifting the probe back to its starting height and clearing its speed repeats the same fall,
  // which makes a second, separate contact.
  Obj("Victim")->transform.SetPosition(engine::Vec3{0, 3, 0});
  Find<engine::Rigidbody2D>("Victim")->SetVelocity({0, 0});
  rt.RunFor(0.6);
  auto* probe = ProbeOf("Victim");
  ASSERT_EQ(probe->causes.size(), 2u);
  EXPECT_EQ(probe->causes[1], DeadType::OutletPower);
  EXPECT_EQ(probe->instigators[1], "Socket");
  // At 1.2 seconds the explosion of the first contact is still showing, so a second one would
  // bring the count to 2.
  EXPECT_EQ(Count("ElectricExplosion"), 1);
  rt.RunFor(1);
  EXPECT_EQ(Count("ElectricExplosion"), 0);  // it lives one second
}

// Gravity is off, so the piece meets nothing else during the frame and the outcome comes from the
// direct hit. Soap and bubbles replace it; the other causes leave it in place.
TEST_F(Water, ElectrifiedWaterTurnsOnlyToBubbles) {
  struct Case {
    DeadType cause;
    bool bubble;
  };
  const Case cases[] = {{DeadType::Soap, true},   {DeadType::SoapBubble, true}, {DeadType::Fire, false},
                        {DeadType::Stone, false}, {DeadType::Louver, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.cause));
    Load(Placed("Spark", "WaterElectricPiece", 0, 3, R"({"type": "Rigidbody2D", "gravityScale": 0})"));
    Find<game::WaterElectricItem>("Spark")->TakeDamage(c.cause, nullptr, {});
    rt.RunFrames(1);
    EXPECT_EQ(Obj("Spark") == nullptr, c.bubble);
    EXPECT_EQ(Count("SoapBubble"), c.bubble ? 1 : 0);
  }
}

// Each actor has a small pool of its own overhead, at x = -1.2 and 1.2, so the two verdicts do not
// depend on one body of liquid reaching both. The Lose state is compared with heroDies, so plain
// water must not end the game.
TEST_F(Water, WhatTheLiquidsDoToTheHeroAndToEnemies) {
  struct Case {
    const char* pool;
    bool heroDies, enemyDies;
  };
  const Case cases[] = {
      {"Water", false, false},
      {"Lava", true, true},
      {"WaterElectric", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pool);
    Load(Hero(-1.2f, 0) + ", " + Placed("Brute", "EnemyBase", 1.2f, 0) + ", " +
         Placed("Drop", c.pool, -1.2f, 2.2f, R"({"type": "LiquidPool", "size": [0.6, 0.4]})") + ", " +
         Placed("Drop2", c.pool, 1.2f, 2.2f, R"({"type": "LiquidPool", "size": [0.6, 0.4]})"));
    rt.RunFor(1.5);
    EXPECT_EQ(hero().IsDead(), c.heroDies);
    EXPECT_EQ(gc().GetGameState() == game::GameState::Lose, c.heroDies);
    EXPECT_EQ(Find<game::EnemyBase>("Brute")->IsDead(), c.enemyDies);
  }
}

TEST_F(Water, APoolFillsItsRectangleOrStopsAtItsCount) {
  Load(Placed("Full", "Water", -2, 3, R"({"type": "LiquidPool", "size": [1, 0.5], "spacing": 0.2})") + ", " +
       Placed("Few", "Water", 2, 3, R"({"type": "LiquidPool", "size": [1, 0.5], "count": 7})"));
  auto* full = Find<game::LiquidPool>("Full");
  // A straight row takes 1 / 0.2 = 5 pieces. The row nested into it is shifted by half a spacing,
  // so one piece fewer fits within the same width.
  EXPECT_EQ(full->spawned, 5 + 4);  // two nested rows of 0.2 in 0.5
  EXPECT_EQ(Find<game::LiquidPool>("Few")->spawned, 7);
  EXPECT_EQ(Count("WaterPiece"), 9 + 7);
  // The loop below would pass without checking anything on an empty list, so the size is asserted
  // first. Its bounds are the rectangle itself: -2 give or take 0.5, and 3 give or take 0.25.
  ASSERT_EQ(full->pieces.size(), 9u);
  for (const engine::ObjRef& piece : full->pieces) {
    ASSERT_TRUE(piece.Get());
    engine::Vec2 p = piece.Get()->transform.Position().xy();
    EXPECT_GE(p.x, -2.5f);
    EXPECT_LE(p.x, -1.5f);
    EXPECT_GE(p.y, 2.75f);
    EXPECT_LE(p.y, 3.25f);
  }
}

// Two pools far too large: each makes the most pieces a pool may have, and
// the physics takes as many of them as a world holds.
TEST_F(Water, AHugePoolMakesTheMostPiecesAPoolMayHave) {
  engine::Log::Capture log;
  Load(Placed("Sea", "Water", 0, 3, R"({"type": "LiquidPool", "size": [1000000, 1000000]})") + ", " +
       Placed("Beyond", "Water", 0, 3, R"({"type": "LiquidPool", "size": [3e38, 3e38], "spacing": 0.02})"));
  EXPECT_EQ(Find<game::LiquidPool>("Sea")->spawned, 1000);
  EXPECT_EQ(Find<game::LiquidPool>("Beyond")->spawned, 1000);
  EXPECT_TRUE(log.Contains("Sea/LiquidPool: 2147483647 pieces asked, 1000 made"));
  EXPECT_EQ(engine::PhysicsSystem::Of(rt).ColliderCount(), engine::PhysicsSystem::kMaxColliders);
  EXPECT_EQ(log.Count("a world holds at most 1024 colliders"), 1u);
}

TEST_F(Water, AJitteredPoolStraysFromTheGridTheSameWayEachTime) {
  // puffs drift little in the one frame Load runs, so the grid still shows
  auto positions = [&](float jitter) {
    // Each call loads a fresh cloud and returns positions as plain values relative to that cloud,
    // so they remain usable after the next call has replaced the scene.
    Load(Placed("Cloud", "ToxicSmoke", 0, 3, R"({"type": "LiquidPool", "jitter": )" + Num(jitter) + "}"));
    std::vector<engine::Vec2> out;
    const engine::Transform& cloud = Obj("Cloud")->transform;
    for (const engine::ObjRef& piece : Find<game::LiquidPool>("Cloud")->pieces)
      out.push_back(cloud.InverseTransformPoint(piece.Get()->transform.Position().xy()));
    return out;
  };
  auto offGrid = [](const std::vector<engine::Vec2>& v) {
    int n = 0;
    for (engine::Vec2 p : v) {
      // Turns a position into a column number: -0.75 is the pool's left edge, 0.15 half a spacing
      // and 0.3 a full one. A piece at x = -0.6 gives 0, and one at -0.45 in a shifted row gives
      // 0.5.
      float col = (p.x + 0.75f - 0.15f) / 0.3f;  // every other row is shifted by half a column
      // Doubling makes whole and half columns both land on integers. A piece at x = -0.55 gives
      // 0.33, is 0.33 from the nearest integer and counts as strayed. The tolerance of 0.1 equals
      // 0.015 units.
      n += std::fabs(col * 2 - std::round(col * 2)) > 0.1f;
    }
    return n;
  };
  std::vector<engine::Vec2> grid = positions(0), a = positions(0.3f), b = positions(0.3f);
  // Guards the comparisons that follow: empty lists would match each other, and unequal sizes
  // would let the loop read past the end of b.
  ASSERT_GT(a.size(), 10u);
  ASSERT_EQ(a.size(), b.size());
  // the same strays (a world reused for a second load may settle the first frame a hair differently)
  for (size_t i = 0; i < a.size(); ++i) EXPECT_LT((a[i] - b[i]).Length(), 0.01f);
  EXPECT_EQ(offGrid(grid), 0);
  EXPECT_GT(offGrid(a), static_cast<int>(a.size()) / 2);
}

TEST_F(Water, APoolWithABrokenPieceSaysSoAndMakesNothing) {
  // The capture must exist before Load, since the pools report their trouble while they are being
  // filled. The two pools fail for different reasons: one names a template that does not exist,
  // the other has a spacing of zero.
  engine::Log::Capture log;
  Load(Placed("Bad", "Water", 0, 3, R"({"type": "LiquidPool", "piece": "NoSuchPiece"})") + ", " +
       Placed("Empty", "Water", 0, 3, R"({"type": "LiquidPool", "spacing": 0})"));
  EXPECT_EQ(Find<game::LiquidPool>("Bad")->spawned, 0);
  EXPECT_TRUE(log.Contains("NoSuchPiece"));
  EXPECT_TRUE(log.Contains("Empty/LiquidPool: nothing to fill"));
}

}  // namespace gametest

namespace gametest {

TEST_F(Water, TheDemoScenePlaysEveryReaction) {
  // ASSERT stops the test when the scene does not load, because the lookups below dereference what
  // they find.
  ASSERT_TRUE(rt.LoadScene("LiquidsDemo"));
  rt.RunFor(4);
  EXPECT_GT(Count("LavaStonePiece"), 5);       // water onto lava
  EXPECT_GT(Count("WaterElectricPiece"), 20);  // water into the outlet basin
  EXPECT_TRUE(Find<game::EnemyBase>("enemy")->IsDead());
  EXPECT_GT(Count("SoapBubble"), 5);  // soap into the small pool
  EXPECT_EQ(Count("Extinguisher"), 0);  // sprayed, then hid
  EXPECT_FALSE(Find<game::Player>("Hero")->IsDead());
}

}  // namespace gametest
