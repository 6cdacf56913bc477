// Lifecycle order, handles, destroy and activation.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "test_support.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {
struct Counter : Component {
  PINFOLD_TYPE(Counter)
 public:
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};
// Throws from Update, to test that one component's failure does not stop the others.
struct Thrower : Component {
  PINFOLD_TYPE(Thrower)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};
// Each hears one kind of update and notes it under its label; Quiet hears none.
struct UpdateOnly : Component {
  PINFOLD_TYPE(UpdateOnly)
 public:
  std::string label;
  void Update() override { Journal().push_back(label + ".U"); }
};
struct LateOnly : Component {
  PINFOLD_TYPE(LateOnly)
 public:
  std::string label;
  void LateUpdate() override { Journal().push_back(label + ".L"); }
};
struct FixedOnly : Component {
  PINFOLD_TYPE(FixedOnly)
 public:
  std::string label;
  void FixedUpdate() override { Journal().push_back(label + ".F"); }
};
struct Quiet : Component {
  PINFOLD_TYPE(Quiet)
};
struct Fixture : ::testing::Test {
  Runtime rt;
  // The journal is shared between tests, so entries from an earlier one would spoil the
  // comparisons.
  void SetUp() override { Journal().clear(); }
  // AddComponent runs Awake and OnEnable before it returns, so those two are noted under the
  // default label "r"; only later hooks carry the label given here.
  Recorder* Make(const std::string& label, SceneObject** out = nullptr) {
    SceneObject* o = rt.CreateObject(label);
    if (out) *out = o;
    auto* r = o->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
};
}  // namespace

PINFOLD_COMPONENT(UpdateOnly);
PINFOLD_COMPONENT(LateOnly);
PINFOLD_COMPONENT(FixedOnly);
PINFOLD_COMPONENT(Quiet);

TEST_F(Fixture, LifecycleRunsInOrderAndStartPrecedesFirstUpdate) {
  SceneObject* o = rt.CreateObject("x");
  Recorder* r = o->AddComponent<Recorder>();  // Awake ran with the default label
  r->label = "x";
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  EXPECT_EQ(r->updates, 0);
  rt.RunFrames(1);
  // Start waits for the first frame and comes before that frame's update, which is why the count
  // is already 1 on the next line.
  EXPECT_EQ(Journal().back(), "x.Start");
  EXPECT_EQ(r->updates, 1);
  o->SetActive(false);
  rt.RunFrames(2);
  EXPECT_EQ(r->updates, 1);  // inactive objects are not updated
  o->SetActive(true);
  rt.Destroy(o);
  EXPECT_TRUE(rt.ObjectAt(o->Id()) != nullptr);  // deferred to the end of the frame
  rt.RunFrames(1);
  // Switching the object back on repeats OnEnable but not Start. Destroying an active object
  // disables it first, hence the second x.OnDisable before x.OnDestroy.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "x.Start", "x.OnDisable", "x.OnEnable",
                                                 "x.OnDisable", "x.OnDestroy"}));
}

TEST_F(Fixture, EachUpdateReachesItsComponentsInAttachOrderFrameAfterFrame) {
  auto make = [&](const std::string& name) { return rt.CreateObject(name); };
  SceneObject* a = make("a");
  a->AddComponent<UpdateOnly>()->label = "a";
  a->AddComponent<LateOnly>()->label = "a";
  SceneObject* b = make("b");
  b->AddComponent<Quiet>();
  b->AddComponent<UpdateOnly>()->label = "b";
  SceneObject* c = make("c");
  c->AddComponent<FixedOnly>()->label = "c";
  c->AddComponent<Quiet>();
  c->AddComponent<LateOnly>()->label = "c";
  // one fixed step a frame; the first comes before anything has started
  rt.Frame(FrameClock::kFixedDeltaTime);
  // The kinds run one after the other over the whole scene: b.U comes before a.L although a's
  // LateOnly was attached earlier.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.U", "b.U", "a.L", "c.L"}));
  for (int frame = 0; frame < 3; ++frame) {
    Journal().clear();
    rt.Frame(FrameClock::kFixedDeltaTime);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"c.F", "a.U", "b.U", "a.L", "c.L"})) << "frame " << frame;
  }
  // one goes between frames, one comes, one is switched off and on again
  rt.DestroyImmediate(b);
  make("d")->AddComponent<UpdateOnly>()->label = "d";
  // Only this component is switched off, so a.L must still appear below while a.U does not.
  a->GetComponent<UpdateOnly>()->SetEnabled(false);
  Journal().clear();
  rt.Frame(FrameClock::kFixedDeltaTime);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.F", "d.U", "a.L", "c.L"}));
  a->GetComponent<UpdateOnly>()->SetEnabled(true);
  Journal().clear();
  rt.Frame(FrameClock::kFixedDeltaTime);
  // Switched on again, a's component returns to its old place ahead of d instead of joining the
  // end.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"c.F", "a.U", "d.U", "a.L", "c.L"}));
}

TEST_F(Fixture, HandlesReadAbsentAfterDestroyEvenWhenTheSlotIsReused) {
  SceneObject* o = nullptr;
  Recorder* r = Make("a", &o);
  ObjRef ref(o);
  Ref<Recorder> cref(r);
  ASSERT_EQ(ref.Get(), o);
  ASSERT_EQ(cref.Get(), r);
  rt.DestroyImmediate(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  // a new object may take the slot; the old handle must not see it
  for (int i = 0; i < 4; ++i) Make("n" + std::to_string(i));
  // Four objects have been made since the destroy, so a handle that looked only at the slot could
  // now find one of them.
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(cref.Get(), nullptr);
}

TEST_F(Fixture, ObjectDestroyedBeforeItsFirstUpdateNeverStarts) {
  SceneObject* o = nullptr;
  Recorder* r = Make("gone", &o);
  // Without a delay this is still deferred, so the object exists when the first frame begins and
  // its Start has to be held back.
  rt.Destroy(o);
  rt.RunFrames(2);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "gone.Start"), 0);
  (void)r;
}

TEST_F(Fixture, DelayedDestroyWaitsGameTimeAndTimeScaleStretchesIt) {
  SceneObject* o = nullptr;
  Make("d", &o);
  ObjRef ref(o);
  rt.clock.timeScale = 0.5;
  // The delay counts game time: at scale 0.5, 1.0 s takes 2.0 s of running.
  rt.Destroy(o, 1.0);
  rt.RunFor(1.5);  // 0.75 s of game time
  EXPECT_TRUE(ref);
  // 1.5 + 0.6 = 2.1 s of running is 1.05 s of game time, just past the delay.
  rt.RunFor(0.6);
  EXPECT_FALSE(ref);
}

TEST_F(Fixture, DestroyingAParentTakesItsChildren) {
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  Make("p", &parent);
  Make("c", &child);
  child->transform.SetParent(&parent->transform);
  // A handle can be asked after the destroy, when the raw child pointer may no longer be used.
  ObjRef c(child);
  rt.Destroy(parent);
  rt.RunFrames(1);
  EXPECT_FALSE(c);
}

TEST_F(Fixture, FixedStepsFollowGameTimeDeterministically) {
  Counter* c = rt.CreateObject("c")->AddComponent<Counter>();
  rt.RunFor(1.0);  // 60 frames of 1/60 s cover 50 steps of 0.02 s
  EXPECT_EQ(c->fixed, 50);
  // At scale 0 the frames still run but game time stands still, so no further fixed step falls due
  // and the count stays at 50.
  rt.clock.timeScale = 0;
  rt.RunFor(1.0);
  EXPECT_EQ(c->fixed, 50);
}

// Scale acts on the positions of children but not on the direction axes. The child at local x 2
// lands at 2 * -1 = -2, while Right keeps pointing to +x.
TEST(Transform, NegativeXScaleMirrorsWithoutTurningTheAxes) {
  Runtime rt;
  SceneObject* o = rt.CreateObject("o");
  o->transform.localScale = {-1, 1, 1};
  EXPECT_FLOAT_EQ(o->transform.Right().x, 1);
  SceneObject* child = rt.CreateObject("child", &o->transform);
  child->transform.localPosition = {2, 1, 0};
  EXPECT_FLOAT_EQ(child->transform.Position().x, -2);  // mirrored position
  EXPECT_FLOAT_EQ(child->transform.Position().y, 1);
  o->transform.localRotation = 90;
  EXPECT_NEAR(o->transform.Right().x, 0, 1e-6);
  // A quarter turn takes (1, 0) to (0, 1); if the mirroring reached the axis, y would be -1 here.
  EXPECT_NEAR(o->transform.Right().y, 1, 1e-6);
}

TEST_F(Fixture, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  rt.CreateObject("t")->AddComponent<Thrower>();
  // Attached after the thrower, so it gets its update only if the frame carries on past the
  // exception.
  Recorder* after = Make("after");
  // Must exist before the frames run, to catch what they log.
  engine::Log::Capture capture;
  rt.RunFrames(2);
  EXPECT_EQ(after->updates, 2);
  EXPECT_TRUE(capture.Contains("boom"));
}
