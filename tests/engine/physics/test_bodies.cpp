// Bodies: forces and mass, body types, constraints, transforms written by
// code, waking, shapes under extreme scale, joints, determinism.
#include <box2d/box2d.h>

#include <cmath>
#include <cstring>

#include "tests/engine/physics/physics_support.h"

using namespace engine;

namespace {

// Builds small scenes in code or JSON, runs frames or a stretch of time, and reads back
// transforms, velocities and the Box2D fixtures behind the colliders. Tests write body type,
// constraints, scale and position straight into the components between frames, and the simulation
// has to pick the changes up as it runs on. Each test makes its own Runtime, so no body carries
// over, but the contact journal of the support code is shared and has to be cleared where it is
// used. Exact comparisons stand where a value must not move at all, and tolerances where it is
// integrated step by step.
TEST(Bodies, ForceLaunchesFollowMassAndMode) {
  // A force acts for one step and is divided by the mass: 500 * 0.02 s / 1 = 10, or 5 for mass 2.
  // An impulse skips the time: 10 / 4 = 2.5.
  struct Case {
    float mass;
    ForceMode2D mode;
    float push;
    float speed;
  } cases[] = {
      {1, ForceMode2D::Force, 500, 10},  // one fixed step of force
      {2, ForceMode2D::Force, 500, 5},
      {1, ForceMode2D::Impulse, 10, 10},
      {4, ForceMode2D::Impulse, 10, 2.5f},
  };
  for (auto& c : cases) {
    Runtime rt;
    SceneObject* o = rt.CreateObject("stone");
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->mass = c.mass;
    o->AddComponent<CircleCollider2D>()->radius = 0.3f;  // its density does not change the explicit mass
    rb->AddForce({c.push, 0}, c.mode);
    rt.Frame(FrameClock::kFixedDeltaTime);
    EXPECT_NEAR(rb->Velocity().x, c.speed, 1e-4f) << c.mass;
    EXPECT_NEAR(rb->Mass(), c.mass, 1e-5f);
    // The second step adds no push, so the speed must stay as it was; a force that was kept would
    // double it.
    rt.Frame(FrameClock::kFixedDeltaTime);
    EXPECT_NEAR(rb->Velocity().x, c.speed, 1e-4f) << "a force lasts one step";
  }
}

// With useAutoMass the mass is area times density: 2 * 1 * 3 = 6.
TEST(Bodies, AutoMassComesFromDensity) {
  Runtime rt;
  SceneObject* o = rt.CreateObject("box");
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->useAutoMass = true;
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = {2, 1};
  box->density = 3;
  rt.Frame(FrameClock::kFixedDeltaTime);
  EXPECT_NEAR(rb->Mass(), 6.f, 1e-3f);
}

// One body goes through all three types without being made anew: as static it does not move at
// all, as dynamic it falls, and as kinematic it follows its velocity alone.
TEST(Bodies, BodyTypeSwitchesAtRunTime) {
  Runtime rt;
  SceneObject* o = rt.CreateObject("stone");
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<BoxCollider2D>();
  rb->bodyType = RigidbodyType2D::Static;
  rt.RunFor(0.5);
  EXPECT_EQ(o->transform.Position().y, 0.f);
  rb->bodyType = RigidbodyType2D::Dynamic;
  rt.RunFor(0.5);
  EXPECT_LT(o->transform.Position().y, -0.5f);
  rb->bodyType = RigidbodyType2D::Kinematic;
  // Replaces the speed gained in the fall, which would otherwise be free to carry on, since a
  // kinematic body keeps the velocity it has.
  rb->SetVelocity({1, 0});
  float y = o->transform.Position().y;
  rt.RunFor(1);
  EXPECT_EQ(o->transform.Position().y, y);  // no gravity on a kinematic body
  // One second at 1 unit/s; the tolerance covers about one fixed step more or less.
  EXPECT_NEAR(o->transform.Position().x, 1.f, 0.03f);
}

// Y and rotation are frozen while x stays free: 1 + 2 units/s * 1 s = 3. Gravity and the angular
// velocity of 90 must leave no trace, hence the exact comparisons.
TEST(Bodies, FrozenAxesStayPut) {
  Runtime rt;
  SceneObject* o = rt.CreateObject("hero");
  o->transform.localPosition = {1, 2, 0};
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<BoxCollider2D>();
  rb->constraints = RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation;
  rb->SetVelocity({2, 0});
  rb->SetAngularVelocity(90);
  rt.RunFor(1);
  EXPECT_EQ(o->transform.Position().y, 2.f);
  EXPECT_NEAR(o->transform.Position().x, 3.f, 0.05f);
  EXPECT_EQ(o->transform.Rotation(), 0.f);
  rb->constraints = RigidbodyConstraints2D::FreezeAll;
  rt.RunFor(0.5);
  EXPECT_NEAR(o->transform.Position().x, 3.f, 0.05f);
  // Freezing every axis must also stop the motion under way, not just hold the position.
  EXPECT_EQ(rb->Velocity().x, 0.f);
}

// The pin starts with its right edge at -1.5 and the stone's left edge is at -0.4, so they meet
// after 1.1 units, some 22 frames. 60 frames of 0.05 take the pin from -2 to 1.
TEST(Bodies, AKinematicPinMovedByItsTransformPushesWhatItMeets) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "pin", "position": [-2, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1, 1]}]},
    {"name": "stone", "position": [0, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "radius": 0.4}]}]})");
  SceneObject* pin = rt.Find("pin");
  for (int i = 0; i < 60; ++i) {
    pin->transform.localPosition.x += 0.05f;  // 3 units/s, written by code every frame
    rt.RunFrames(1);
  }
  EXPECT_NEAR(pin->transform.Position().x, 1.f, 1e-4f);
  EXPECT_GT(rt.Find("stone")->transform.Position().x, 0.5f);
  // The stone gets a real speed although the pin was moved by position, so the move must count as
  // motion and not as a jump into the stone.
  EXPECT_GT(rt.Find("stone")->GetComponent<Rigidbody2D>()->Velocity().x, 1.f);
}

// Box2D does not simulate sleeping bodies, so a stone asleep on the pin would hang in the air
// unless moving the pin wakes it.
TEST(Bodies, NothingSleepsOnAPinThatIsPulledAway) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "pin", "components": [{"type": "BoxCollider2D", "size": [2, 0.2]}]},
    {"name": "stone", "position": [0, 0.5], "components": [
      {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})");
  rt.RunFor(3);
  auto* stone = rt.Find("stone")->GetComponent<Rigidbody2D>();
  // The test would prove nothing with a stone still awake, as that one falls in any case.
  ASSERT_FALSE(stone->IsAwake());
  rt.Find("pin")->transform.localPosition.x = 5;  // a static collider moved by code
  rt.RunFor(0.5);
  EXPECT_LT(rt.Find("stone")->transform.Position().y, -0.5f);
}

// The same resting stone, but here its support stays in place and its collider is switched off.
TEST(Bodies, DisablingAColliderWakesWhatRestedOnIt) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "pin", "components": [{"type": "BoxCollider2D", "size": [2, 0.2]}]},
    {"name": "stone", "position": [0, 0.5], "components": [
      {"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})");
  rt.RunFor(3);
  rt.Find("pin")->GetComponent<BoxCollider2D>()->SetEnabled(false);
  rt.RunFor(0.5);
  EXPECT_LT(rt.Find("stone")->transform.Position().y, -0.5f);
}

// Scales one object with five kinds of collider down through zero to a tiny negative scale. At
// each size the bounds, centroids and position must stay finite.
TEST(Bodies, ShrinkingTowardZeroNeverBuildsADegenerateShape) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "floor", "position": [0, -1], "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
    {"name": "enemy", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "CapsuleCollider2D"}, {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]},
      {"type": "CircleCollider2D"}, {"type": "EdgeCollider2D", "points": [[0, 0], [1, 0]]}]}]})");
  SceneObject* e = rt.Find("enemy");
  for (float s : {0.5f, 0.1f, 1e-3f, 1e-6f, 0.f, -1e-7f}) {
    e->transform.localScale = {s, s, 1};
    // Lets the new scale reach the shapes and the solver before they are inspected.
    rt.RunFor(0.1);
    for (auto* c : e->GetComponents<Collider2D>()) {
      for (b2Fixture* f : c->Fixtures()) {
        b2AABB box = f->GetAABB(0);
        EXPECT_TRUE(box.IsValid()) << c->TypeName() << " at scale " << s;
        if (f->GetType() == b2Shape::e_polygon) {
          auto* p = static_cast<b2PolygonShape*>(f->GetShape());
          EXPECT_TRUE(std::isfinite(p->m_centroid.x) && std::isfinite(p->m_centroid.y));
          // A polygon's centroid is found by dividing by its area, so an area near zero would
          // throw it far away or make it NaN. The shapes are at most about 1 unit wide, so 2 is a
          // generous bound.
          EXPECT_LT(std::fabs(p->m_centroid.x), 2.f) << c->TypeName() << " at scale " << s;
        }
      }
    }
    Vec3 p = e->transform.Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << s;
  }
}

// Box2D polygons must be convex and have at most 8 corners by default, so other outlines have to
// become several fixtures.
TEST(Bodies, ConcaveAndLargePolygonsAreSplitIntoValidPieces) {
  Runtime rt;
  SceneObject* o = rt.CreateObject("ell");
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L
  // Applies the new points at once; no frame runs in this test before the fixtures are read.
  poly->Rebuild();
  EXPECT_GE(poly->Fixtures().size(), 2u);
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 1.5f}));
  // This point lies in the notch of the L, which must stay open.
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 1.5f}));
  std::vector<Vec2> circle;
  // 20 points, 18 degrees apart, on a circle of radius 1.
  for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * kPi / 10), std::sin(i * kPi / 10)});
  poly->points = circle;
  poly->Rebuild();
  // 20 corners make 18 triangles, and a piece with 8 corners holds 6 of them, so fewer than 3
  // pieces cannot cover the shape.
  EXPECT_GE(poly->Fixtures().size(), 3u);
  EXPECT_TRUE(poly->OverlapPoint({0.9f, 0}));
  EXPECT_TRUE(poly->OverlapPoint({-0.9f, 0}));
}

// The spoke has no body of its own and becomes a fixture of the wheel's body. As the wheel turns,
// the spoke's place relative to that body stays the same, so there is no reason to rebuild it.
TEST(Bodies, ChildCollidersOfASpinningBodyKeepTheirShapes) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "wheel", "scale": [-1, 1], "components": [{"type": "Rigidbody2D", "gravityScale": 0, "angularVelocity": 200}],
     "children": [{"name": "spoke", "position": [1, 0], "rotation": 30, "components": [
       {"type": "BoxCollider2D", "size": [0.5, 0.2], "offset": [0.5, 0]}]}]}]})");
  auto* box = rt.Find("spoke")->GetComponent<BoxCollider2D>();
  ASSERT_EQ(box->AttachedRigidbody(), rt.Find("wheel")->GetComponent<Rigidbody2D>());
  b2Fixture* first = box->Fixtures().at(0);
  rt.RunFor(1);
  EXPECT_EQ(box->Fixtures().at(0), first);  // never rebuilt while spinning
  // 200 degrees a second for one second; the bound also holds if the angle is wrapped to 160 the
  // other way.
  EXPECT_GT(std::fabs(rt.Find("wheel")->transform.Rotation()), 100.f);
  // the mirrored wheel carries the spoke on its left: offset 0.5 + position 1 -> about x = -1.5
  auto* shape = static_cast<b2PolygonShape*>(first->GetShape());
  // In the body's own frame: the offset of 0.5 turned by 30 degrees adds 0.433 to the position 1,
  // and the mirror flips it to about -1.433.
  EXPECT_NEAR(shape->m_centroid.x, -(1 + 0.5f * std::cos(30 * kDeg2Rad)), 1e-4f);
}

TEST(Bodies, BulletModeStopsFastProjectilesTunnellingThroughBodies) {
  for (bool bullet : {false, true}) {
    // The journal is shared by both passes, and an entry from one would be counted in the other.
    phystest::Journal().clear();
    Runtime rt;
    phystest::Load(rt, std::string(R"({"objects": [
      {"name": "shield", "position": [3, 0], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "mass": 50}, {"type": "BoxCollider2D", "size": [0.1, 2]}]},
      {"name": "arrow", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [400, 0], "isBullet": )") +
                           (bullet ? "true" : "false") + R"(},
        {"type": "CircleCollider2D", "radius": 0.05}, {"type": "ContactLog", "stays": false}]}]})");
    rt.RunFor(0.1);
    EXPECT_EQ(phystest::CountOf("arrow:CollisionEnter(shield)"), bullet ? 1u : 0u) << bullet;
    // a stopped arrow stays on its side of the (pushed) shield
    EXPECT_EQ(rt.Find("arrow")->transform.Position().x < rt.Find("shield")->transform.Position().x, bullet) << bullet;
  }
}

// 3e38 is still a finite float, but almost any product or sum with it overflows to infinity.
// Position, rotation, speed, drag, material and joint values all get such numbers, and the
// simulated state must stay finite.
TEST(Bodies, HostileNumbersNeverReachBox2DAsNonFiniteValues) {
  Runtime rt;
  phystest::Load(rt, R"({"physics": {"gravity": [0, -3e38]}, "objects": [
    {"name": "self", "position": [3e38, -3e38], "rotation": 3e38, "components": [
      {"type": "Rigidbody2D", "velocity": [3e38, 1], "angularVelocity": -3e38, "linearDrag": 3e38, "gravityScale": 3e38},
      {"type": "BoxCollider2D", "edgeRadius": 3e38, "friction": 3e38, "bounciness": 3e38},
      {"type": "CircleCollider2D", "offset": [40, 0], "radius": 0.001},
      {"type": "DistanceJoint2D", "connectedBody": "self"},
      {"type": "RevoluteJoint2D", "anchor": [3e38, 0], "motorSpeed": 3e38, "useMotor": true}]}]})");
  rt.RunFor(0.5);
  auto* rb = rt.Find("self")->GetComponent<Rigidbody2D>();
  // The joint names its own body as the other end, so none is made.
  EXPECT_EQ(rt.Find("self")->GetComponent<DistanceJoint2D>()->Joint(), nullptr);
  b2Vec2 p = rb->Body()->GetPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(rb->Velocity().x) && std::isfinite(rb->Velocity().y));
  EXPECT_GT(rb->Mass(), 0.f);
}

// The hinge has no connected body, so it is fixed to the world at 2 - 2 = 0, the origin, and "bob"
// swings on a radius of 2. The distance joint keeps the 3 units between the start positions 5 and
// 2.
TEST(Bodies, JointsHoldTheirBodies) {
  Runtime rt;
  phystest::Load(rt, R"({"objects": [
    {"name": "bob", "position": [2, 0], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2},
      {"type": "RevoluteJoint2D", "anchor": [-2, 0]}]},
    {"name": "weight", "position": [5, 0], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2},
      {"type": "DistanceJoint2D", "connectedBody": "bob"}]}]})");
  rt.RunFor(0.6);
  Vec2 bob = rt.Find("bob")->transform.Position().xy();
  Vec2 weight = rt.Find("weight")->transform.Position().xy();
  EXPECT_NEAR(bob.Length(), 2.f, 0.02f);  // swings about the origin
  EXPECT_LT(bob.y, -0.5f);
  EXPECT_NEAR(Vec2::Distance(bob, weight), 3.f, 0.05f);
}

// Two identical runs must agree bit for bit.
std::vector<float> RunPour() {
  Runtime rt;
  std::string objects;
  // Eight drops to a row, 0.3 apart, in five rows. i / 8 is a whole-number division made before
  // the scaling: drop 13 is in column 5 and row 1, at x = 0.5 and y = 2.3.
  for (int i = 0; i < 40; ++i) {
    objects += R"({"name": "drop)" + std::to_string(i) + R"(", "position": [)" + std::to_string((i % 8) * 0.3 - 1) + ", " +
               std::to_string(2 + i / 8 * 0.3) +
               R"(], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.12}]},)";
  }
  phystest::Load(rt, R"({"objects": [)" + objects + R"(
    {"name": "floor", "components": [{"type": "EdgeCollider2D", "points": [[-3, 3], [-2, 0], [2, 0], [3, 3]]}]},
    {"name": "pin", "position": [0, 1], "rotation": 10, "components": [{"type": "BoxCollider2D", "size": [3, 0.1]}]}]})");
  rt.RunFor(1);
  // Pulls the pin aside after a second of piling up, so that waking and many new contacts are part
  // of what has to repeat.
  rt.Find("pin")->transform.localPosition.x = 4;
  rt.RunFor(2);
  std::vector<float> out;
  for (int i = 0; i < 40; ++i) {
    Vec3 p = rt.Find("drop" + std::to_string(i))->transform.Position();
    // Three numbers a drop, in the order x, y, rotation; the caller relies on it when it reads
    // index 1 as the height of drop 0.
    out.push_back(p.x);
    out.push_back(p.y);
    out.push_back(rt.Find("drop" + std::to_string(i))->transform.Rotation());
  }
  return out;
}

TEST(Bodies, TheSameRunTwiceGivesIdenticalPositions) {
  std::vector<float> a = RunPour(), b = RunPour();
  ASSERT_EQ(a.size(), b.size());
  // Compares the bytes, which is stricter than ==: it would even tell 0 from -0. The sizes are
  // asserted first, so it cannot read past the shorter list.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_LT(a[1], 1.f);  // the drops fell past the pulled pin
}

}  // namespace

namespace {

// Tests both sides of the limit: exactly kMaxColliders loads, one more is refused with an error
// that names the scene.
TEST(Bodies, ASceneWithMoreCollidersThanAWorldHoldsDoesNotLoad) {
  // Lays n circles in rows of 64, 0.1 apart; with a radius of 0.04 they do not touch. Number 65
  // sits at (0.1, 0.1).
  auto scene = [](size_t n) {
    std::string objects;
    for (size_t i = 0; i < n; ++i)
      objects += std::string(i ? ", " : "") + R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" +
                 std::to_string(i % 64 * 0.1) + ", " + std::to_string(i / 64 * 0.1) +
                 R"(], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.04}]})";
    return R"({"objects": [)" + objects + "]}";
  };
  Runtime rt;
  std::string error;
  EXPECT_TRUE(rt.LoadSceneFromJson("Pile", scene(PhysicsSystem::kMaxColliders), LoadSceneMode::Single, &error)) << error;
  EXPECT_FALSE(rt.LoadSceneFromJson("Pile", scene(PhysicsSystem::kMaxColliders + 1), LoadSceneMode::Single, &error));
  EXPECT_NE(error.find("Pile"), std::string::npos) << error;
  // Both numbers are written out, so a change to kMaxColliders has to be made here as well.
  EXPECT_NE(error.find("the scene has 1025 colliders; a scene may have at most 1024"), std::string::npos) << error;
}

}  // namespace
