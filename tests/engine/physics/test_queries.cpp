// Ray casts, point and circle queries, effectors, kinematic contacts, world
// bounds and the physics scene section.
#include "tests/engine/physics/physics_support.h"

using namespace engine;
using phystest::CountOf;
using phystest::Journal;

namespace {

const char* kShelf = R"({"objects": [
  {"name": "zone", "layer": 2, "position": [0, 1], "components": [{"type": "BoxCollider2D", "size": [4, 0.5], "isTrigger": true}]},
  {"name": "shelf", "layer": 3, "position": [0, 0], "components": [{"type": "BoxCollider2D", "size": [4, 0.2]}]},
  {"name": "floor", "layer": 4, "position": [0, -2], "components": [{"type": "EdgeCollider2D", "points": [[-5, 0], [5, 0]]}]}]})";

TEST(Queries, RaycastTakesTheFirstHitWithinLengthAndMask) {
  Runtime rt;
  phystest::Load(rt, kShelf);
  struct Case {
    float length;
    uint32_t mask;
    bool triggers;
    // Null means that the ray must hit nothing; the distance is then not checked.
    const char* hit;
    float distance;
  } cases[] = {
      {10, ~0u, false, "shelf", 2.9f},      // triggers are skipped by default
      {10, ~0u, true, "zone", 1.75f},       // ... unless asked for
      {10, 1u << 4, false, "floor", 5.0f},  // the mask passes only the floor
      {2.5f, ~0u, false, nullptr, 0},       // too short to reach the shelf
      {10, 1u << 7, true, nullptr, 0},
  };
  for (auto& c : cases) {
    // The direction has length 1, so distances come out in world units.
    RaycastHit2D h = Physics2D::Raycast({0, 3}, {0, -1}, c.length, LayerMask{c.mask}, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(h) << c.length;
      continue;
    }
    ASSERT_TRUE(h) << c.hit;
    EXPECT_EQ(h.collider->gameObject().name, c.hit);
    EXPECT_NEAR(h.distance, c.distance, 1e-3f) << c.hit;
    // The surfaces are level and the ray comes from above, so each normal must point back up at
    // it.
    EXPECT_NEAR(h.normal.y, 1.f, 1e-4f);
    EXPECT_NEAR(h.point.y, 3 - c.distance, 1e-3f);
  }
  // Box2D's ray cast asserts a length above zero. Squared, 1e-30 underflows to zero in a float, so
  // this ray is as degenerate as the one with no direction below. Both must come back as a miss.
  EXPECT_FALSE(Physics2D::Raycast({0, 3}, {0, -1}, 1e-30f));
  EXPECT_FALSE(Physics2D::Raycast({0, 3}, {0, 0}, 10));
  auto all = rt.GetSystem<PhysicsSystem>()->RaycastAll({0, 3}, {0, -1}, 10, LayerMask::Everything(), true);
  ASSERT_EQ(all.size(), 3u);
  // The floor is the farthest of the three, so finding it last checks the order by distance.
  EXPECT_EQ(all[2].collider->gameObject().name, "floor");
}

TEST(Queries, PointAndCirclePicking) {
  Runtime rt;
  phystest::Load(rt, kShelf);
  // Point queries include triggers unless told otherwise, while Raycast skips them by default.
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1})->gameObject().name, "zone");
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}, LayerMask::Everything(), false), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0.05f})->gameObject().name, "shelf");
  EXPECT_EQ(Physics2D::OverlapPoint({1, -2}), nullptr);  // edges contain no points
  // The circle covers y -2.1 to -0.9. It crosses the floor edge, 0.5 away, and stays clear of the
  // shelf's lower side at -0.1.
  auto near = Physics2D::OverlapCircleAll({0, -1.5f}, 0.6f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(near[0]->gameObject().name, "floor");
  // This circle touches both the zone and the shelf; the mask leaves the shelf on layer 3.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0.5f}, 1.f, LayerMask::Of(3)).size(), 1u);
  // Covers x 1.8 to 2.0 and y -0.5 to 1.5, just inside the right end of the zone and the shelf,
  // which both stop at x 2.
  auto boxed = Physics2D::OverlapBoxAll({1.9f, 0.5f}, {0.2f, 2}, 0);
  ASSERT_EQ(boxed.size(), 2u);  // zone and shelf, not the floor
  EXPECT_EQ(Physics2D::OverlapBoxAll({1.9f, 0.5f}, {0.2f, 2}, 0, LayerMask::Everything(), false).size(), 1u);
  // Moved to x 2.1 to 2.3, the upright box misses both by 0.1.
  EXPECT_EQ(Physics2D::OverlapBoxAll({2.2f, 0.5f}, {0.2f, 2}, 0).size(), 0u);
  // A negative angle turns clockwise: the lower end swings left to about (1.5, -0.2) and crosses
  // the shelf, while the upper end leans away from the zone. Hence one hit and not two.
  EXPECT_EQ(Physics2D::OverlapBoxAll({2.2f, 0.5f}, {0.2f, 2}, -45).size(), 1u);  // turned, it reaches the shelf's end
}

// Two boxes with the same numbers, one of them disabled, must give the same bounds, so a disabled
// collider has to work them out from its fields and transform. The x scale of 2 acts on offset and
// size together: from 1 + 2 * (0.5 - 2) = -2 to 1 + 2 * (0.5 + 2) = 6.
TEST(Queries, BoundsOfBuiltAndOfDisabledColliders) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "view", "position": [1, 2], "scale": [2, 1], "components": [
      {"type": "BoxCollider2D", "size": [4, 6], "offset": [0.5, 0], "isTrigger": true},
      {"type": "BoxCollider2D", "size": [4, 6], "offset": [0.5, 0], "enabled": false}]}]})");
  auto boxes = rt.Find("view")->GetComponents<BoxCollider2D>();
  for (auto* b : boxes) {
    Vec2 lo, hi;
    ASSERT_TRUE(b->Bounds(&lo, &hi));
    // the polygon skin of a built box adds a hair
    EXPECT_NEAR(lo.x, 1 + 2 * (0.5f - 2), 0.02f);
    EXPECT_NEAR(hi.x, 1 + 2 * (0.5f + 2), 0.02f);
    EXPECT_NEAR(lo.y, -1.f, 0.02f);
    EXPECT_NEAR(hi.y, 5.f, 0.02f);
  }
}

TEST(Effectors, SurfaceEffectorCarriesAlongItsRightAxis) {
  // Half a turn leaves the belt's shape where it was but points its right axis to the left. A
  // different sign of the velocity can then only come from that axis.
  for (float turn : {0.f, 180.f}) {
    Runtime rt;
    phystest::Load(rt, R"({"objects": [
      {"name": "belt", "rotation": )" + std::to_string(turn) + R"(, "components": [
        {"type": "BoxCollider2D", "size": [20, 0.5], "usedByEffector": true},
        {"type": "SurfaceEffector2D", "speed": 2}]},
      {"name": "box", "position": [0, 0.6], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})");
    // The box drops 0.1 onto the belt and has to pick up its speed through contact. At 2 units/s
    // it stays far from the belt's ends, 10 units from the middle, for the whole test.
    rt.RunFor(1.5);
    float vx = rt.Find("box")->GetComponent<Rigidbody2D>()->Velocity().x;
    EXPECT_NEAR(vx, turn == 0 ? 2.f : -2.f, 0.1f) << turn;
    // switched off, friction stops it
    rt.Find("belt")->GetComponent<SurfaceEffector2D>()->SetEnabled(false);
    rt.RunFor(1);
    EXPECT_NEAR(rt.Find("box")->GetComponent<Rigidbody2D>()->Velocity().x, 0.f, 0.05f);
  }
}

// The two bodies mirror each other around the centre and differ only in layer, so the mask alone
// decides which one is pushed.
TEST(Effectors, PointEffectorPushesWhatIsInsideAndHonoursItsMask) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "blast", "components": [{"type": "CircleCollider2D", "radius": 3, "isTrigger": true, "usedByEffector": true},
      {"type": "PointEffector2D", "forceMagnitude": 40, "useColliderMask": true, "colliderMask": [1]}]},
    {"name": "near", "layer": 1, "position": [1, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]},
    {"name": "masked", "layer": 2, "position": [-1, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.2}]}]})");
  rt.RunFor(0.3);
  EXPECT_GT(rt.Find("near")->GetComponent<Rigidbody2D>()->Velocity().x, 1.f);
  // Exactly zero, since without gravity nothing else could move it.
  EXPECT_EQ(rt.Find("masked")->GetComponent<Rigidbody2D>()->Velocity().x, 0.f);
  // pulled out of range the push stops
  rt.RunFor(2);
  // The body must travel from x 1 to beyond 3.2, the sum of the two radii, before this reading.
  // After that nothing acts on it, so half a second later its velocity has to be exactly the same.
  Vec2 v = rt.Find("near")->GetComponent<Rigidbody2D>()->Velocity();
  rt.RunFor(0.5);
  EXPECT_EQ(rt.Find("near")->GetComponent<Rigidbody2D>()->Velocity().x, v.x);
}

TEST(KinematicContacts, FullKinematicContactsReportStaticObstacles) {
  // These tests do not use the fixture that empties the journal, so it is done here.
  Journal().clear();
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "wall", "position": [2, 0], "components": [{"type": "BoxCollider2D", "size": [0.5, 3]}]},
    {"name": "pin", "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
      {"type": "BoxCollider2D", "size": [2, 0.2]}, {"type": "ContactLog", "stays": false}]},
    {"name": "plain", "position": [0, 2], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [2, 0.2]},
      {"type": "ContactLog", "stays": false}]}]})");
  SceneObject* pin = rt.Find("pin");
  SceneObject* plain = rt.Find("plain");
  // The pin's right side is 1 from its centre and the wall begins at x 1.75, so they meet near x
  // 0.75, after about 15 moves of 0.05. The loop ends at the first event, which lets the position
  // be checked below; the limit of 30 makes a missing event fail instead of hanging.
  for (int i = 0; i < 30 && CountOf("pin:CollisionEnter(wall)") == 0; ++i) {
    pin->transform.localPosition.x += 0.05f;
    plain->transform.localPosition.x += 0.05f;
    // One frame per move, so that the physics sees each position and the pin does not jump into
    // the wall.
    rt.RunFrames(1);
  }
  EXPECT_EQ(CountOf("pin:CollisionEnter(wall)"), 1u);
  EXPECT_EQ(CountOf("wall:CollisionEnter(pin)"), 0u);  // the wall has no log; nothing else arrives
  // The tolerance is a little more than one move, as contact may be found a move early or late.
  EXPECT_NEAR(pin->transform.Position().x, 0.75f, 0.06f);
  rt.RunFrames(30);
  EXPECT_EQ(CountOf("plain:CollisionEnter(wall)"), 0u);
  // Puts the pin's right side at x -1, well clear of the wall, so the contact must end.
  pin->transform.localPosition.x = -2;
  rt.RunFor(0.1);
  EXPECT_EQ(CountOf("pin:CollisionExit(wall)"), 1u);
}

TEST(Bodies, LeavingTheWorldBoundsStopsABody) {
  Runtime rt;
  phystest::Load(rt, R"({"physics": {"worldBounds": {"min": [-10, -5], "max": [10, 20]}},
    "objects": [{"name": "stone", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]}]})");
  rt.RunFor(3);
  float y = rt.Find("stone")->transform.Position().y;
  EXPECT_LT(y, -5.f);
  // Being less than one unit below the limit shows that it stopped soon after crossing, not that
  // it fell for the full 3 s.
  EXPECT_GT(y, -6.f);
  rt.RunFor(1);
  // Exact equality: the body must be halted, not just slowed.
  EXPECT_EQ(rt.Find("stone")->transform.Position().y, y);
  // placed back by code it simulates again
  rt.Find("stone")->transform.localPosition.y = 0;
  rt.RunFor(0.5);
  EXPECT_LT(rt.Find("stone")->transform.Position().y, -0.5f);
}

TEST(PhysicsSection, SettingsApplyAndBrokenSectionsNameTheMember) {
  Runtime rt;
  phystest::Load(rt, R"({"physics": {"gravity": [0, 0], "collisionMatrix": {"3": [3, 4]}}, "objects": []})");
  EXPECT_EQ(Physics2D::Gravity(), (Vec2{0, 0}));
  // A row in collisionMatrix lists the layers that its layer does collide with, so 3 keeps 3 and 4
  // and ignores the rest. Layers without a row, such as 5 with 6, are left colliding.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 5));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(5, 6));
  struct Case {
    const char* section;
    // A part of the message, searched for as a substring, so the wording around it may change.
    const char* error;
  } cases[] = {
      {R"({"gravity": "down"})", "field 'physics.gravity': expected [x, y]"},
      {R"({"ignore": [[1, 40]]})", "field 'physics.ignore[0]': number out of range"},
      {R"({"ignore": [["Nowhere", 1]]})", "unknown layer name 'Nowhere'"},
      {R"({"collisionMatrix": {"3": 4}})", "field 'physics.collisionMatrix.3': expected a list of layers"},
      {R"({"worldBounds": {"min": [1, 1], "max": [0, 0]}})", "min must lie below max"},
      {R"({"gravitee": [0, 1]})", "field 'physics.gravitee': unknown member of the physics section"},
      {R"({"velocityIterations": 0})", "number out of range"},
      {R"({"gravity": [0, 1e300]})", "field 'physics.gravity': number out of range"},
  };
  // The same Runtime takes all the broken sections in turn, so one failed load must not prevent
  // the next from being parsed and reported.
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(rt.LoadSceneFromJson("Broken", std::string(R"({"physics": )") + c.section + R"(, "objects": []})",
                                      LoadSceneMode::Single, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << c.section << " -> " << error;
    // The message must also name the scene, or its reader would not know which one to open.
    EXPECT_NE(error.find("Broken"), std::string::npos) << error;
  }
}

TEST(PhysicsSection, LayerMasksReadNumbersListsAndNames) {
  // The name table is static and outlives this test, so the entry is overwritten again at the end.
  LayerNames::Define(9, "Ground");
  LoadContext ctx;
  ctx.file = "x.json";
  LayerMask m;
  FieldCodec<LayerMask>::Read(Json::parse(R"(["Ground", 2])"), m, ctx);
  EXPECT_EQ(m.value, (1u << 9) | (1u << 2));
  // All 32 bits set. The number does not fit a signed 32-bit integer, so it has to be read as
  // unsigned.
  FieldCodec<LayerMask>::Read(Json(4294967295u), m, ctx);
  EXPECT_EQ(m.value, 0xffffffffu);
  EXPECT_THROW(FieldCodec<LayerMask>::Read(Json::parse(R"(["Sky"])"), m, ctx), DataError);
  // The mask has bits 0 to 31, so 32 is the first layer without one.
  EXPECT_THROW(FieldCodec<LayerMask>::Read(Json::parse(R"([32])"), m, ctx), DataError);
  LayerNames::Define(9, "");
}

}  // namespace
