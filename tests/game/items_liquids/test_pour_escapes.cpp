// In a large heap, liquid pieces are swept by continuous collision only as
// they come near a surface (what already touches is left to the solver): at
// the fastest pour a level can make, none may cross a thin pin, a wall or a
// floor.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "liquids_fixture.h"

namespace gametest {

using PourEscapes = Liquids;

namespace {

// The screen is 11 units tall: a pool at its top falls on a barrier at its
// bottom at about 14.5 units a second, 0.29 a step (more than a piece is
// wide). Both stand over the arena's floor.
constexpr float kTop = 11.2f, kBottom = 0.5f;

std::string Walls(float halfWidth) {
  return R"({"name": "Walls", "layer": 8, "components": [{"type": "EdgeCollider2D", "points": [[)" +
         Num(-halfWidth) + ", 16], [" + Num(-halfWidth) + ", " + Num(kBottom - 1) + "]]}, " +
         R"({"type": "EdgeCollider2D", "points": [[)" + Num(halfWidth) + ", 16], [" + Num(halfWidth) + ", " +
         Num(kBottom - 1) + "]]}]}";
}

std::string Pool(float x, float y, float width, float height, int count = 0) {
  return Placed("Pool", "Water", x, y,
                R"({"type": "LiquidPool", "size": [)" + Num(width) + ", " + Num(height) + "]" +
                    (count ? ", \"count\": " + std::to_string(count) : "") + "}");
}

}  // namespace

TEST_F(PourEscapes, NoPieceCrossesAThinPinAWallOrAFloor) {
  struct Case {
    const char* what;
    std::string scene;
    engine::Vec2 throwAt;                          // every piece's velocity after loading
    std::function<bool(engine::Vec2)> escaped;     // a piece centre on the far side
  };
  const std::string pin = R"({"name": "Pin", "layer": 14, "position": [0, )" + Num(kBottom) + R"(], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
      {"type": "BoxCollider2D", "size": [2.2, 0.1]}]})";
  const std::string edgeFloor = R"({"name": "Bottom", "layer": 8, "components": [{"type": "EdgeCollider2D", "points": [[-1.1, )" +
                                Num(kBottom) + "], [1.1, " + Num(kBottom) + "]]}]}";
  const std::string wall = R"({"name": "Wall", "layer": 8, "position": [2.5, 3], "components": [
      {"type": "BoxCollider2D", "size": [0.1, 6]}]})";  // on the arena's floor
  const Case cases[] = {
      {"a pool falling the screen's height onto a thin pin", Walls(1.1f) + ", " + pin + ", " + Pool(0, kTop + 1.5f, 2, 5.4f),
       {0, 0}, [](engine::Vec2 p) { return p.y < kBottom; }},
      {"a pool falling onto a floor of one edge", Walls(1.1f) + ", " + edgeFloor + ", " + Pool(0, kTop + 1.5f, 2, 5.4f), {0, 0},
       [](engine::Vec2 p) { return p.y < kBottom; }},
      {"a thousand pieces heaped on a thin pin", Walls(1.1f) + ", " + pin + ", " + Pool(0, kTop - 2, 2, 4.4f, 1000),
       {0, 0}, [](engine::Vec2 p) { return p.y < kBottom; }},
      {"a pool thrown sideways at a thin wall", wall + ", " + Pool(-0.7f, 1.9f, 3, 3.6f), {15, 0},
       [](engine::Vec2 p) { return p.x > 2.5f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.scene);
    const int pieces = Count("WaterPiece");
    ASSERT_GE(pieces, static_cast<int>(engine::PhysicsSystem::kLargeHeap));
    if (c.throwAt.x != 0 || c.throwAt.y != 0)
      for (engine::Rigidbody2D* rb : rt.FindObjectsOfType<engine::Rigidbody2D>())
        if (rb->gameObject().name == "WaterPiece") rb->SetVelocity(c.throwAt);
    int escaped = 0, fastest = 0;
    for (int frame = 0; frame < 180; ++frame) {
      rt.RunFrames(1);
      for (engine::Rigidbody2D* rb : rt.FindObjectsOfType<engine::Rigidbody2D>())
        if (rb->gameObject().name == "WaterPiece") {
          fastest = std::max(fastest, static_cast<int>(rb->Velocity().Length()));
          if (c.escaped(rb->Position())) ++escaped;
        }
      if (escaped) break;
    }
    EXPECT_EQ(Count("WaterPiece"), pieces);
    EXPECT_EQ(escaped, 0);
    EXPECT_GE(fastest, 12);  // the pour is as fast as meant
  }
}

}  // namespace gametest
