// Contact events: order, delivery after the step, triggers, enabling and
// disabling, layers and refiltering, handlers that spawn and destroy.
#include <box2d/box2d.h>

#include "tests/engine/physics/physics_support.h"

using namespace engine;
using phystest::CountOf;
using phystest::IndexOf;
using phystest::Journal;

namespace {

// The ground is a collider with no rigid body, 1 high around y 0, so its top is at 0.5. The ball
// has radius 0.5 and starts at y 2, which leaves it a clear fall of 1 unit before its centre comes
// to rest at y 1.0.
const char* kBallOnGround = R"({
  "objects": [
    {"name": "ground", "position": [0, 0], "components": [
      {"type": "BoxCollider2D", "size": [10, 1]}, {"type": "ContactLog", "stays": false}]},
    {"name": "ball", "position": [0, 2], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5},
      {"type": "ContactLog", "stays": false}]}
  ]})";

// Google Test builds a new fixture object for each test, so each one gets its own Runtime. The
// journal lives outside the fixture and would carry entries from one test into the counts of the
// next, which is why SetUp empties it before a scene is loaded.
class Contacts : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Runtime rt;
};

TEST_F(Contacts, CollisionEnterReachesBothObjectsOnceAfterTheStep) {
  phystest::Load(rt, kBallOnGround);
  rt.RunFor(2);
  // An exact count also catches a ball that is reported as entering again while it settles.
  ASSERT_EQ(CountOf("ball:CollisionEnter(ground)"), 1u);
  ASSERT_EQ(CountOf("ground:CollisionEnter(ball)"), 1u);
  // both sides in the same dispatch: the lower-created object's side first
  EXPECT_EQ(IndexOf("ground:CollisionEnter(ball)") + 1, IndexOf("ball:CollisionEnter(ground)"));
  auto* log = rt.Find("ball")->GetComponent<phystest::ContactLog>();
  // This has to be an ASSERT, because the checks that follow read contacts[0].
  ASSERT_EQ(log->lastCollision.contactCount, 1);  // a circle touches in one point
  // the normal points from the ground toward the ball, the ball came down onto it
  EXPECT_NEAR(log->lastCollision.contacts[0].normal.y, 1.f, 1e-3f);
  // Positive although the ball falls, so the sign follows the normal seen from the ball. It must
  // be the speed at impact: taken once the ball had settled it would be near zero.
  EXPECT_GT(log->lastCollision.relativeVelocity.y, 1.f);
  // Half the ground's height plus the radius, 0.5 + 0.5, with some slack for the solver.
  EXPECT_NEAR(rt.Find("ball")->transform.Position().y, 1.0f, 0.05f);
}

// A handler that checks it runs after the step: the world is unlocked and the
// transform already shows where the body is.
class AfterStepProbe : public Component {
  PINFOLD_TYPE(AfterStepProbe)
 public:
  // Set on the handler's last line. The expectations inside the handler prove nothing if it is
  // never called, so the test checks this flag afterwards.
  bool checked = false;
  void OnCollisionEnter2D(const Collision2D&) override {
    auto* rb = GetComponent<Rigidbody2D>();
    // Box2D keeps its world locked during a step and does not allow bodies or fixtures to be
    // created then, so the spawning below depends on this.
    EXPECT_FALSE(PhysicsSystem::Current()->World().IsLocked());
    // Compared exactly, with no tolerance: the transform must hold the body's own value, not one
    // from a step earlier.
    EXPECT_EQ(rb->Position().y, transform().Position().y);
    // spawning a collider inside a handler works
    SceneObject* o = Runtime::Current()->CreateObject("spawned");
    // Far from the ground, which ends at x 5, and from the ball, so the new box cannot cause
    // contacts that disturb the test.
    o->transform.localPosition = {20, 20, 0};
    o->AddComponent<BoxCollider2D>();
    checked = true;
  }
};

TEST_F(Contacts, HandlersRunOutsideTheStepWithTransformsReadBack) {
  phystest::Load(rt, kBallOnGround);
  auto* probe = rt.Find("ball")->AddComponent<AfterStepProbe>();
  rt.RunFor(2);
  EXPECT_TRUE(probe->checked);
  ASSERT_NE(rt.Find("spawned"), nullptr);
  // The object being found is not enough. One fixture shows that the collider added inside the
  // handler was really built in the physics world.
  EXPECT_EQ(rt.Find("spawned")->GetComponent<BoxCollider2D>()->Fixtures().size(), 1u);
}

const char* kTriggerPass = R"({
  "objects": [
    {"name": "zone", "position": [0, 0], "components": [
      {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ContactLog"}]},
    {"name": "mover", "position": [-3, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [5, 0]},
      {"type": "CircleCollider2D", "radius": 0.25}, {"type": "ContactLog"}]}
  ]})";

TEST_F(Contacts, TriggerEnterStayEveryFixedStepThenExit) {
  phystest::Load(rt, kTriggerPass);
  // 0.02 s steps at 5 units/s: overlap while |x| < 0.75, i.e. 1.5 units = 0.3 s = 15 steps
  int steps = 0;
  // Each frame advances by exactly one fixed step, so stays can be counted in steps. 90 steps of
  // 0.02 s carry the mover 9 units, from -3 to 6, well past the zone, so the exit falls inside the
  // run.
  for (int i = 0; i < 90; ++i) {
    rt.Frame(FrameClock::kFixedDeltaTime);
    ++steps;
  }
  ASSERT_EQ(CountOf("zone:TriggerEnter(mover)"), 1u);
  ASSERT_EQ(CountOf("mover:TriggerEnter(zone)"), 1u);
  ASSERT_EQ(CountOf("zone:TriggerExit(mover)"), 1u);
  size_t stays = CountOf("zone:TriggerStay(mover)");
  // A range instead of exactly 15, because the overlap need not begin and end on a step boundary
  // and the steps of entering and leaving may not add a stay.
  EXPECT_GE(stays, 13u);
  EXPECT_LE(stays, 15u);
  // Both sides must hear the same number of stays, whichever of the two holds the trigger.
  EXPECT_EQ(CountOf("mover:TriggerStay(zone)"), stays);
  EXPECT_LT(IndexOf("zone:TriggerEnter(mover)"), IndexOf("zone:TriggerStay(mover)"));
  EXPECT_LT(IndexOf("zone:TriggerStay(mover)"), IndexOf("zone:TriggerExit(mover)"));
  // A trigger pair must not be reported as a collision as well.
  EXPECT_EQ(CountOf("zone:CollisionEnter(mover)"), 0u);
}

// Hears enters and exits only: once the physics has seen that, it stops
// building stays for this type, but not for the types that do hear them.
class EnterExitOnly : public Component {
  PINFOLD_TYPE(EnterExitOnly)
 public:
  // Counted per component and not in the journal, so the results of the two objects stay apart
  // from each other and from what ContactLog writes.
  int enters = 0, exits = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++enters; }
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
};
// The scene in the next test names this type in its JSON, while the other two components defined
// here are added from code.
PINFOLD_COMPONENT(EnterExitOnly);

// The zone carries a type that hears stays next to one that does not, and the mover carries only
// the latter. Dropping stays for a whole object or a whole pair, instead of for a type, would lose
// the zone's entries.
TEST_F(Contacts, StaysReachTheTypesThatHearThemBesideTypesThatDoNot) {
  phystest::Load(rt, R"({"objects": [
    {"name": "zone", "components": [
      {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true}, {"type": "ContactLog"}, {"type": "EnterExitOnly"}]},
    {"name": "mover", "position": [-3, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "velocity": [5, 0]},
      {"type": "CircleCollider2D", "radius": 0.25}, {"type": "EnterExitOnly"}]}]})");
  for (int i = 0; i < 90; ++i) rt.Frame(FrameClock::kFixedDeltaTime);
  // The geometry and speed are those of kTriggerPass, so the same lower bound applies.
  EXPECT_GE(CountOf("zone:TriggerStay(mover)"), 13u);
  EXPECT_EQ(CountOf("zone:TriggerExit(mover)"), 1u);
  for (const char* name : {"zone", "mover"}) {
    auto* only = rt.Find(name)->GetComponent<EnterExitOnly>();
    EXPECT_EQ(only->enters, 1) << name;
    EXPECT_EQ(only->exits, 1) << name;
  }
}

// Both objects sit at the origin, with the circle well inside the 2 x 2 zone. No gravity means
// that nothing moves, so any event must come from a collider being switched or destroyed.
// NeverSleep keeps the body simulated although it is still.
const char* kOverlapping = R"({
  "objects": [
    {"name": "zone", "components": [
      {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}, {"type": "ContactLog", "stays": false}]},
    {"name": "body", "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "sleepMode": "NeverSleep"},
      {"type": "CircleCollider2D", "radius": 0.25, "enabled": false}, {"type": "ContactLog", "stays": false}]}
  ]})";

TEST_F(Contacts, EnablingAnOverlappingColliderEntersAndDisablingExits) {
  phystest::Load(rt, kOverlapping);
  rt.RunFor(0.2);
  // Ten steps with a disabled collider in the middle of the zone must give no event. Without this
  // check the enter below could have come from the load.
  EXPECT_TRUE(Journal().empty());
  auto* circle = rt.Find("body")->GetComponent<CircleCollider2D>();
  circle->SetEnabled(true);
  rt.RunFor(0.1);
  EXPECT_EQ(CountOf("zone:TriggerEnter(body)"), 1u);
  EXPECT_EQ(CountOf("body:TriggerEnter(zone)"), 1u);
  EXPECT_TRUE(circle->IsTouching(rt.Find("zone")->GetComponent<Collider2D>()));
  // The body stays where it is, so the exit has to come from the removal of the collider and not
  // from a separation.
  circle->SetEnabled(false);
  rt.RunFor(0.1);
  EXPECT_EQ(CountOf("zone:TriggerExit(body)"), 1u);
  EXPECT_EQ(CountOf("body:TriggerExit(zone)"), 1u);
  EXPECT_FALSE(circle->IsTouching(rt.Find("zone")->GetComponent<Collider2D>()));
  // exits of a removed collider are not repeated by the next steps
  rt.RunFor(0.2);
  EXPECT_EQ(CountOf("zone:TriggerExit(body)"), 1u);
}

TEST_F(Contacts, DestroyingAnObjectGivesTheOtherSideAnExitWithTheColliderAbsent) {
  phystest::Load(rt, kOverlapping);
  rt.Find("body")->GetComponent<CircleCollider2D>()->SetEnabled(true);
  rt.RunFor(0.1);
  rt.Destroy(rt.Find("body"));
  rt.RunFor(0.1);
  // The zone must still be told, although the collider that left no longer exists by then. The log
  // writes such a partner as <gone>, and handlers have to expect a null collider here.
  EXPECT_EQ(CountOf("zone:TriggerExit(<gone>)"), 1u);
  // The pair must also leave the system's own records, or it would go on pointing at a destroyed
  // collider.
  EXPECT_EQ(rt.GetSystem<PhysicsSystem>()->TouchingPairCount(), 0u);
}

// Destroys what enters it and drops a new ball in its place.
class Crusher : public Component {
  PINFOLD_TYPE(Crusher)
 public:
  // Counts the balls crushed, including the last one, which is not replaced.
  int spawned = 0;
  void OnTriggerEnter2D(Collider2D* other) override {
    // The null test comes first because the name is read through the pointer.
    if (!other || other->gameObject().name != "ball") return;
    // The collider belongs to the object destroyed here, so other must not be used after this
    // line.
    Runtime::Current()->DestroyImmediate(&other->gameObject());
    // The old value is compared and then raised. Values 0, 1 and 2 each drop a new ball; at 3 none
    // is dropped, but the counter still becomes 4.
    if (spawned++ < 3) {
      SceneObject* o = Runtime::Current()->CreateObject("ball");
      // The pit's top is at 0.5 and the ball's radius is 0.2, so contact starts at y 0.7. At 1.5
      // the new ball begins outside and has to fall in, which gives a fresh enter.
      o->transform.localPosition = {0, 1.5f, 0};
      o->AddComponent<Rigidbody2D>();
      o->AddComponent<CircleCollider2D>()->radius = 0.2f;
      o->AddComponent<phystest::ContactLog>()->stays = false;
    }
  }
};

TEST_F(Contacts, HandlersMayDestroyAtOnceAndSpawn) {
  phystest::Load(rt, R"({"objects": [
    {"name": "pit", "components": [{"type": "BoxCollider2D", "size": [4, 1], "isTrigger": true}]},
    {"name": "ball", "position": [0, 1.5], "components": [
      {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2}, {"type": "ContactLog", "stays": false}]}]})");
  auto* crusher = rt.Find("pit")->AddComponent<Crusher>();
  rt.RunFor(4);
  // The ball from the scene plus three replacements.
  EXPECT_EQ(crusher->spawned, 4);
  EXPECT_EQ(rt.Find("ball"), nullptr);
  // the balls destroyed inside the pit's handler got no enter on their side after destruction
  EXPECT_LE(CountOf("ball:TriggerEnter(pit)"), 4u);
}

TEST_F(Contacts, CollisionMatrixFromTheSceneAndRefilterWhenALayerChanges) {
  phystest::Load(rt, R"({
    "physics": {"ignore": [[8, 9]]},
    "objects": [
      {"name": "ground", "layer": 9, "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
      {"name": "ball", "layer": 0, "position": [0, 1.5], "components": [
        {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.5}, {"type": "ContactLog", "stays": false}]}]})");
  rt.RunFor(1);
  SceneObject* ball = rt.Find("ball");
  // Layer 0 is not in the ignore list, so the ball first lands normally. That contact is what the
  // layer change must later break.
  ASSERT_EQ(CountOf("ball:CollisionEnter(ground)"), 1u);
  EXPECT_NEAR(ball->transform.Position().y, 1.0f, 0.05f);
  // resting (and asleep) on the ground; a layer the ground ignores lets it fall through
  ball->layer = 8;
  // The layer is a plain field, so no call tells the physics about the change. This run has to
  // notice it and filter the existing contact again, even for a sleeping body.
  rt.RunFor(1);
  EXPECT_EQ(CountOf("ball:CollisionExit(ground)"), 1u);
  EXPECT_LT(ball->transform.Position().y, -2.f);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
  // Ignoring 8 with 9 must not spread to other layers paired with 9.
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 9));
}

// The hero comes to rest at y 1.0 with its top at 1.5. The stone hangs without gravity until it is
// given a speed. The scene sets colliderMask but not useColliderMask, so at first the mask has no
// effect and the stone can land on the hero.
TEST_F(Contacts, PlatformEffectorMaskSwitchesWhatTheColliderTouches) {
  phystest::Load(rt, R"({"objects": [
      {"name": "floor", "layer": 3, "components": [{"type": "BoxCollider2D", "size": [10, 1]}]},
      {"name": "stone", "layer": 4, "position": [0, 3], "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "sleepMode": "NeverSleep"}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]},
      {"name": "hero", "layer": 5, "position": [0, 1.5], "components": [
        {"type": "Rigidbody2D", "constraints": ["FreezeRotation"]},
        {"type": "BoxCollider2D", "size": [1, 1], "usedByEffector": true},
        {"type": "PlatformEffector2D", "colliderMask": [3]}, {"type": "ContactLog", "stays": false}]}]})");
  rt.RunFor(1);
  EXPECT_EQ(CountOf("hero:CollisionEnter(floor)"), 1u);
  auto* stone = rt.Find("stone")->GetComponent<Rigidbody2D>();
  stone->SetVelocity({0, -3});
  // The stone's lower side is at 2.75, 1.25 above the hero. At 3 units/s it arrives after about
  // 0.42 s.
  rt.RunFor(0.6);
  EXPECT_EQ(CountOf("hero:CollisionEnter(stone)"), 1u);
  // the hero wins: only the floor (layer 3) touches it now; the resting stone sinks through
  rt.Find("hero")->GetComponent<PlatformEffector2D>()->useColliderMask = true;
  // Landing took the stone's speed and it has no gravity, so it must be pushed again to sink.
  stone->SetVelocity({0, -3});
  rt.RunFor(1);
  EXPECT_EQ(CountOf("hero:CollisionExit(stone)"), 1u);
  // Resting on the hero it would stay at 1.75.
  EXPECT_LT(rt.Find("stone")->transform.Position().y, 1.5f);
  EXPECT_NEAR(rt.Find("hero")->transform.Position().y, 1.0f, 0.05f);
}

// The ball starts wholly below the ledge. A ledge that blocked both ways would keep it under y
// -0.3, and one that let it through both ways would drop it again, so only the one-way case ends
// at 0.1 + 0.2 = 0.3.
TEST_F(Contacts, OneWayPlatformLetsThingsUpFromBelowAndHoldsThemFromAbove) {
  phystest::Load(rt, R"({"objects": [
      {"name": "ledge", "components": [{"type": "BoxCollider2D", "size": [4, 0.2], "usedByEffector": true},
        {"type": "PlatformEffector2D", "useOneWay": true}]},
      {"name": "ball", "position": [0, -1], "components": [
        {"type": "Rigidbody2D", "velocity": [0, 8]}, {"type": "CircleCollider2D", "radius": 0.2}]}]})");
  rt.RunFor(2.5);
  // it rose through the ledge and came to rest on top of it
  EXPECT_NEAR(rt.Find("ball")->transform.Position().y, 0.3f, 0.05f);
}

// The trigger's offset puts it at x 0.75 to 1.25, around the right circle. Mirrored it covers
// -1.25 to -0.75, around the left one. Neither circle moves, so the events depend on the scale
// alone.
const char* kMirror = R"({"objects": [
    {"name": "actor", "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "BoxCollider2D", "size": [0.5, 0.5], "offset": [1, 0], "isTrigger": true}, {"type": "ContactLog", "stays": false}]},
    {"name": "right", "position": [1, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "sleepMode": "NeverSleep"}, {"type": "CircleCollider2D", "radius": 0.1}]},
    {"name": "left", "position": [-1, 0], "components": [
      {"type": "Rigidbody2D", "gravityScale": 0, "sleepMode": "NeverSleep"}, {"type": "CircleCollider2D", "radius": 0.1}]}]})";

TEST_F(Contacts, AnOffsetTriggerFollowsTheSignOfTheXScale) {
  phystest::Load(rt, kMirror);
  rt.RunFor(0.1);
  EXPECT_EQ(CountOf("actor:TriggerEnter(right)"), 1u);
  EXPECT_EQ(CountOf("actor:TriggerEnter(left)"), 0u);
  // Again a plain field write: the collider has to be rebuilt from the new scale without being
  // told.
  rt.Find("actor")->transform.localScale.x = -1;  // turns to face left
  rt.RunFor(0.1);
  EXPECT_EQ(CountOf("actor:TriggerExit(right)"), 1u);
  EXPECT_EQ(CountOf("actor:TriggerEnter(left)"), 1u);
}

}  // namespace

PINFOLD_COMPONENT(AfterStepProbe);
PINFOLD_COMPONENT(Crusher);
