/*
 * Exercises tweening at three levels: the bare easing curves, tweens started from code, and tweens
 * described in scene data. The fixtures own a Runtime, and a tween moves on only when a frame is
 * run, so each test creates its tweens, steps a known number of frames and reads the transforms in
 * between. The scene-data fixture builds on the plain one and loads a small scene before each
 * test, whose animations are then restarted by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"

namespace {

using namespace engine;

TEST(Ease, ValuesTable) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Expected values follow from the curve formulas. InOutQuad at 0.25 is 2 * 0.25² = 0.125, and
  // InOutQuart there is 8 * 0.25⁴ = 0.03125. An In curve mirrors its Out curve: OutBack gives
  // 1.0876975 at 0.5, so InBack gives 1 - 1.0876975 = -0.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InSine, 0.5f, 0.2928932f},   {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f}, {Ease::InBounce, 0.5f, 0.234375f},  {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::OutCirc, 0.5f, 0.8660254f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << EnumName(c.ease) << " at " << c.t;
  // every curve starts at 0 and ends at 1, and clamps outside
  for (size_t i = 0; i < EnumNamesOf(Ease{}).size(); ++i) {
    // The cast works only while the enumerators count up from 0 without gaps, in step with the
    // list of names.
    Ease e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(EaseValue(e, 0), 0) << EnumName(e);
    EXPECT_FLOAT_EQ(EaseValue(e, 1), 1) << EnumName(e);
    EXPECT_FLOAT_EQ(EaseValue(e, -0.5f), 0) << EnumName(e);
    EXPECT_FLOAT_EQ(EaseValue(e, 1.5f), 1) << EnumName(e);
    // The tolerance is wide because a curve may be steep near 1: a circular ease-in would still be
    // at about 0.955 here.
    EXPECT_NEAR(EaseValue(e, 0.999f), 1, 0.06f) << EnumName(e);  // continuous at the end
  }
}

// gtest builds a new fixture for each test, so every test starts with its own Runtime and no
// objects from another one.
class Tweening : public ::testing::Test {
 protected:
  Runtime rt;
  SceneObject* NewObject(const std::string& name = "box") { return rt.CreateObject(name); }
  // Frames of 0.1 s keep the arithmetic readable.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.Frame(0.1);
  }
};

TEST_F(Tweening, DefaultEaseIsOutQuadOverTheDuration) {
  SceneObject* o = NewObject();
  // The handle is kept so that the tween's state can still be asked after it has finished.
  TweenPtr t = Tweens::Move(o->transform, {4, 0, 0}, 1.0f);
  EXPECT_EQ(t->ease(), Ease::OutQuad);
  Step(5);
  EXPECT_NEAR(o->transform.Position().x, 3.0f, 1e-4f);  // 4 * 0.75
  Step(5);
  EXPECT_FLOAT_EQ(o->transform.Position().x, 4.0f);
  EXPECT_FALSE(t->IsActive());
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(Tweening, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  SceneObject* o = NewObject();
  // The delay takes five frames and the move ten more, so the whole run is 15 frames.
  Tweens::LocalMoveX(o->transform, 10, 1.0f)->SetDelay(0.5f)->SetEase(Ease::Linear);
  Step(3);
  EXPECT_FLOAT_EQ(o->transform.localPosition.x, 0);
  o->transform.localPosition.x = 5;  // moved during the delay
  Step(2);                           // delay over at 0.5 s
  EXPECT_NEAR(o->transform.localPosition.x, 5, 1e-4f);
  Step(5);
  // Halfway from 5 to 10. Had the start been read at creation, the value here would be 0 + 10 *
  // 0.5 = 5.
  EXPECT_NEAR(o->transform.localPosition.x, 7.5f, 1e-4f);
  Step(5);
  EXPECT_FLOAT_EQ(o->transform.localPosition.x, 10);
}

TEST_F(Tweening, CallbacksFireOnceInCreationOrderAfterTheEndValueIsSet) {
  std::vector<std::string> order;
  SceneObject* a = NewObject("a");
  SceneObject* b = NewObject("b");
  // The callbacks capture locals by reference, so those must outlive the frames that fire them.
  // Reading the scale inside the callback shows that the end value was already written.
  Tweens::Scale(b->transform, 2.f, 0.3f)->OnComplete([&] { order.push_back("b:" + std::to_string(b->transform.localScale.x)); });
  Tweens::Scale(a->transform, 3.f, 0.3f)
      ->OnStart([&] { order.push_back("a:start"); })
      ->OnComplete([&] { order.push_back("a:" + std::to_string(a->transform.localScale.x)); });
  // 0.15 s falls between two frames, so the call fires in the second one, at 0.2 s, ahead of the
  // tweens that end at 0.3 s.
  Tweens::DelayedCall(nullptr, 0.15f, [&] { order.push_back("call"); });
  // Three frames are enough for everything to end; the other two would reveal a callback that
  // fires twice. Both scale tweens end in the same frame, and b reports first because it was
  // created first.
  Step(5);
  EXPECT_EQ(order, (std::vector<std::string>{"a:start", "call", "b:2.000000", "a:3.000000"}));
}

TEST_F(Tweening, KillByTargetAndByIdStopsWithoutCompletingUnlessAsked) {
  SceneObject* a = NewObject("a");
  SceneObject* b = NewObject("b");
  int completed = 0;
  Tweens::MoveX(a->transform, 1, 1)->OnComplete([&] { ++completed; });
  Tweens::MoveY(a->transform, 1, 1)->OnComplete([&] { ++completed; });
  Tweens::MoveX(b->transform, 1, 1)->SetId("Open")->OnComplete([&] { ++completed; });
  Tweens::MoveY(b->transform, 2, 1)->SetId("Close")->OnComplete([&] { ++completed; });
  Step(2);
  // Killing by object catches both of its tweens, whatever their ids; the result is the number
  // killed.
  EXPECT_EQ(Tweens::Kill(*a), 2);
  EXPECT_EQ(Tweens::KillById("Open"), 1);
  // With true the tween is finished on the spot: y jumps to 2 and the callback runs before another
  // frame, which is why completed is 1 below.
  EXPECT_EQ(Tweens::KillById("Close", true), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(b->transform.Position().y, 2);
  float ax = a->transform.Position().x, bx = b->transform.Position().x;
  // The one-second tweens had 0.8 s left, so ten frames would have carried any survivor to its
  // end.
  Step(10);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(a->transform.Position().x, ax);
  EXPECT_FLOAT_EQ(b->transform.Position().x, bx);
  EXPECT_EQ(TweenSystem::Of(rt).Count(), 0u);
}

TEST_F(Tweening, ATweenOfADestroyedObjectIsDroppedSilently) {
  SceneObject* o = NewObject();
  int completed = 0;
  Tweens::Scale(o->transform, 2.f, 0.5f)->OnComplete([&] { ++completed; });
  Step(1);
  // The object goes after one of the tween's five frames. The frames that follow run well past the
  // planned end, so a callback still pending would show up.
  rt.Destroy(o);
  Step(10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(TweenSystem::Of(rt).Count(), 0u);
}

TEST_F(Tweening, LoopsRestartOrYoyo) {
  SceneObject* a = NewObject("a");
  SceneObject* b = NewObject("b");
  int stepsA = 0;
  // A loop count of -1 repeats without end.
  Tweens::LocalMoveX(a->transform, 1, 1)->SetEase(Ease::Linear)->SetLoops(-1)->OnStepComplete([&] { ++stepsA; });
  TweenPtr tb = Tweens::LocalMoveX(b->transform, 1, 1);
  tb->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo);
  // At 1.5 s both are halfway through their second pass, a going up again from 0 and b coming back
  // from 1, so both read 0.5.
  Step(15);
  EXPECT_NEAR(a->transform.localPosition.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b->transform.localPosition.x, 0.5f, 1e-4f);  // on the way back
  Step(5);
  EXPECT_NEAR(b->transform.localPosition.x, 0, 1e-4f);  // yoyo ends where it began
  EXPECT_FALSE(tb->IsActive());
  Step(20);
  // After 40 frames four passes are over. On that boundary the restarting loop already stands at
  // the start of its fifth pass, hence 0 and not 1.
  EXPECT_EQ(stepsA, 4);
  EXPECT_NEAR(a->transform.localPosition.x, 0, 1e-4f);
}

TEST_F(Tweening, GameTimeScaleHoldsTweensUnlessTheyIgnoreIt) {
  SceneObject* a = NewObject("a");
  SceneObject* b = NewObject("b");
  Tweens::LocalMoveX(a->transform, 1, 1)->SetEase(Ease::Linear);
  Tweens::LocalMoveX(b->transform, 1, 1)->SetEase(Ease::Linear)->SetUpdate(true);
  // The scale is set after both tweens exist, so it has to be honoured frame by frame.
  // SetUpdate(true) makes b run on unscaled time.
  rt.clock.timeScale = 0;
  Step(5);
  EXPECT_FLOAT_EQ(a->transform.localPosition.x, 0);
  EXPECT_NEAR(b->transform.localPosition.x, 0.5f, 1e-4f);
}

TEST_F(Tweening, RelativeFromAndFades) {
  SceneObject* o = NewObject();
  o->transform.localPosition = {1, 1, 0};
  // Relative makes the end value an offset from the start: x goes from 1 to 1 + 2 = 3.
  Tweens::LocalMove(o->transform, {2, 0, 0}, 1)->SetRelative();
  auto* sprite = o->AddComponent<SpriteRenderer>();
  Tweens::Fade(*o, 0, 1)->From();  // from 0 to the alpha it has (1)
  // From writes its start value at once, before a frame has run, so the sprite never shows a frame
  // at full alpha first.
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  Step(10);
  EXPECT_FLOAT_EQ(o->transform.localPosition.x, 3);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST_F(Tweening, ATweenMadeInACallbackStartsNextFrame) {
  SceneObject* o = NewObject();
  Tweens::DelayedCall(nullptr, 0.1f, [&] { Tweens::LocalMoveX(o->transform, 1, 0.2f)->SetEase(Ease::Linear); });
  // The callback runs in this frame. A tween advanced in the frame that made it would already
  // stand at 0.1 / 0.2 = 0.5.
  Step(1);
  EXPECT_FLOAT_EQ(o->transform.localPosition.x, 0);
  Step(1);
  EXPECT_NEAR(o->transform.localPosition.x, 0.5f, 1e-4f);
}

class DesignerTweens : public Tweening {
 protected:
  void SetUp() override {
    std::string error;
    // Both Panel animations turn autoPlay off and wait for a restart; Pulse leaves it out and
    // starts by itself. A failed load is fatal here, so gtest skips the test body and the pointers
    // below are not used unset.
    ASSERT_TRUE(rt.LoadSceneFromJson("Dialogs", R"({"objects": [
      {"name": "Panel", "components": [
        {"type": "TweenAnimation", "id": "Open", "animationType": "Scale", "endValueV3": [0, 0, 1],
         "isFrom": true, "duration": 0.4, "easeType": "OutBack", "autoPlay": false},
        {"type": "TweenAnimation", "id": "Close", "animationType": "Scale", "endValueV3": [0, 0, 1],
         "duration": 0.2, "easeType": "InQuad", "autoPlay": false}]},
      {"name": "Glow", "components": [
        {"type": "TweenAnimation", "id": "Pulse", "animationType": "LocalMove", "endValueV3": [0, 1, 0],
         "isRelative": true, "duration": 0.5, "loops": -1, "loopType": "Yoyo", "easeType": "InOutSine"}]}
    ]})", LoadSceneMode::Single, &error)) << error;
    panel = rt.Find("Panel");
    glow = rt.Find("Glow");
  }
  SceneObject* panel = nullptr;
  SceneObject* glow = nullptr;
};

TEST_F(DesignerTweens, OpenGrowsFromNothingAndCloseSwitchesTheDialogOff) {
  EXPECT_EQ(TweenAnimation::RestartById(*panel, "Open"), 1);
  // Open is a from-animation, so the restart puts the scale at 0 straight away and keeps the
  // scene's scale of 1 as the goal.
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, 0);
  Step(2);
  EXPECT_GT(panel->transform.localScale.x, 1.0f);  // out-back overshoots
  Step(2);
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, 1);
  // Close lasts 0.2 s, two frames. Nothing in the scene data asks for the panel to be switched
  // off; that happens when the tween ends, not when it starts.
  EXPECT_EQ(TweenAnimation::RestartById(*panel, "Close"), 1);
  Step(1);
  EXPECT_TRUE(panel->ActiveSelf());
  Step(1);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, 0);
  // opened again: starts from the scene's own scale, not where Close left it
  panel->SetActive(true);
  // Taking the current scale as the goal would animate from 0 to 0 and leave the panel invisible.
  TweenAnimation::RestartById(*panel, "Open");
  Step(4);
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, 1);
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(DesignerTweens, RestartMidwayBeginsAgainAndAutoPlayLoops) {
  TweenAnimation::RestartById(*panel, "Open");
  Step(1);
  float early = panel->transform.localScale.x;
  Step(2);
  // The restart by id alone takes no object. One frame later the tween is again at 0.1 of 0.4 s,
  // so the scale must equal the value noted in early.
  TweenAnimation::RestartAllById("Open");
  Step(1);
  EXPECT_FLOAT_EQ(panel->transform.localScale.x, early);
  // the pulse plays by itself (0.4 s so far), relative to where it stands, back and forth
  Step(1);
  // Five frames in all make 0.5 s, the top of the first pass; five more bring the yoyo back to 0.
  // The restart of Open has not disturbed this count.
  EXPECT_NEAR(glow->transform.localPosition.y, 1, 1e-4f);
  Step(5);
  EXPECT_NEAR(glow->transform.localPosition.y, 0, 1e-4f);
  EXPECT_TRUE(Tweens::IsTweening(*glow));
}

}  // namespace
