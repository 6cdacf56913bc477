/*
 * Runs the animation, colour, rotation, timing and sizing components on a Runtime held by the
 * fixture and checks what they leave on the skeleton, transform or sprite. Tests that need a
 * skeleton call AddSkeleton first and then add the component under test to the same object.
 * Simulated time moves through RunFor, RunFrames and Frame, so the checks read the state after a
 * known number of seconds or frames.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/skeleton_component.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"
#include "game/foundation/auto_off_object.h"
#include "game/foundation/auto_run_animation_skeleton.h"
#include "game/foundation/change_color_skeleton.h"
#include "game/foundation/particle_scaler.h"
#include "game/foundation/rotates.h"
#include "game/foundation/scale_background.h"
#include "game/foundation/setup_animation.h"
#include "game/foundation/setup_animation_canvas.h"
#include "game/foundation/sorting_layer.h"

namespace {

using namespace engine;
using namespace game;

// A character that counts the footsteps it hears.
class Walker : public SetupAnimation {
 public:
  int footsteps = 0;
  void Event(TrackEntry&, const AnimationEvent& e) override { footsteps += e.name == "footstep"; }
};

class AnimationBases : public ::testing::Test {
 protected:
  void SetUp() override { Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets"); }
  template <class T = SkeletonAnimation>
  T* AddSkeleton(SceneObject* o, const std::string& anim = "idle") {
    auto* s = o->AddComponent<T>();
    // Set before Initialize, which builds the skeleton from these fields at once, so that
    // components added next can be used before a frame has run.
    s->skeletonDataAsset = "demo";
    s->startingAnimation = anim;
    s->Initialize(true);
    return s;
  }
  Runtime rt;
};

TEST_F(AnimationBases, SetAnimationDoesNotRestartButResetAnimationDoes) {
  SceneObject* o = rt.CreateObject("hero");
  AddSkeleton(o);
  auto* a = o->AddComponent<SetupAnimation>();
  a->SetAnimation("walk", true);
  rt.RunFor(0.5);
  // Kept to show that asking for the playing animation again leaves the same entry running on,
  // whereas ResetAnimation starts from time 0.
  TrackEntry* e = a->myAnimState->GetCurrent(0);
  float played = e->trackTime;
  EXPECT_GT(played, 0.4f);
  a->SetAnimation("walk", true);
  EXPECT_EQ(a->myAnimState->GetCurrent(0), e);
  EXPECT_FLOAT_EQ(a->myAnimState->GetCurrent(0)->trackTime, played);
  a->ResetAnimation("walk", true);
  EXPECT_FLOAT_EQ(a->myAnimState->GetCurrent(0)->trackTime, 0);
  a->SetAnimation("", true);  // absent names are ignored
  EXPECT_EQ(a->mySkeletonComponent->AnimationName(), "walk");
}

TEST_F(AnimationBases, WithoutASkeletonEverythingIsSkippedTimeScaleIsMinusOneAndAttachmentLogs) {
  SceneObject* o = rt.CreateObject("empty");
  auto* a = o->AddComponent<SetupAnimation>();
  // Must be in place before SetAttachment, the call whose message is looked for.
  Log::Capture log;
  a->SetAnimation("walk", true);
  a->SetSkin("1");
  a->SetFlipX(true);
  a->SetTimeScale(3);
  EXPECT_EQ(a->GetTimeScale(), -1);
  a->SetAttachment("mouth", "mouth_open");
  EXPECT_TRUE(log.Contains("Skeleton null--"));
  rt.RunFrames(2);
}

TEST_F(AnimationBases, SkinResetsSlotsAtOnceAndAttachmentsFlipsAndTimeScaleReachTheSkeleton) {
  SceneObject* o = rt.CreateObject("hero");
  auto* s = AddSkeleton(o);
  auto* a = o->AddComponent<SetupAnimation>();
  // Moves the mouth away from its setup pose, so that SetSkin can be seen to bring it back.
  a->SetAttachment("mouth", "mouth_open");
  EXPECT_EQ(a->mySkeleton->FindSlot("mouth")->attachmentName, "mouth_open");
  a->SetSkin("1");
  EXPECT_EQ(a->mySkeleton->FindSlot("body")->attachment->image, "demo/body_red");
  EXPECT_EQ(a->mySkeleton->FindSlot("mouth")->attachmentName, "mouth_smile");  // back to the setup pose
  a->SetAttachment("mouth", "");
  EXPECT_EQ(a->mySkeleton->FindSlot("mouth")->attachment, nullptr);
  a->SetFlipX(true);
  EXPECT_TRUE(s->skeleton()->flipX);
  a->SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(a->GetTimeScale(), 0.5f);
}

TEST_F(AnimationBases, EventsOfTheSkeletonReachTheOverride) {
  SceneObject* o = rt.CreateObject("hero");
  AddSkeleton(o, "walk");
  auto* w = o->AddComponent<Walker>();
  rt.RunFor(1.0);  // footsteps at 0, 0.4 and 0.8
  EXPECT_EQ(w->footsteps, 3);
  // The walk goes on for another second without its listener. A handler left behind would be
  // called on a destroyed component.
  rt.Destroy(w);
  rt.RunFor(1.0);  // the handler went with its owner
}

TEST_F(AnimationBases, CanvasBaseRecordsStartingAnimationAndSkinAndAutoRunRestartsAfterItsDelay) {
  SceneObject* o = rt.CreateObject("box");
  auto* g = AddSkeleton<SkeletonGraphic>(o);
  auto* c = o->AddComponent<AutoRunAnimationSkeleton>();
  c->Anim = "wave";
  c->isLoop = false;
  // After 0.4 s the delay isn't over and walk still plays; after 0.6 s it is, and wave takes over
  // without looping.
  c->timeDelay = 0.5f;
  // Recorded in initialSkinName, because the restart after the delay rebuilds the skeleton and
  // would lose a skin set just on the live one.
  c->SetSkin("1");
  EXPECT_EQ(g->initialSkinName, "1");
  c->SetAnimation("walk", true);
  EXPECT_EQ(g->startingAnimation, "walk");
  TrackEntry* walk = g->state()->GetCurrent(0);
  c->SetAnimation("walk", true);
  EXPECT_EQ(g->state()->GetCurrent(0), walk);
  rt.RunFor(0.4);
  EXPECT_EQ(g->AnimationName(), "walk");
  rt.RunFor(0.2);
  EXPECT_EQ(g->AnimationName(), "wave");
  EXPECT_FALSE(g->state()->GetCurrent(0)->loop);
  // the rebuilt skeleton kept the skin set before
  EXPECT_EQ(g->skeleton()->FindSlot("body")->attachment->image, "demo/body_red");
}

TEST_F(AnimationBases, HitColourFlashesTwoPhasesAndEndsWhite) {
  SceneObject* o = rt.CreateObject("enemy");
  auto* s = AddSkeleton(o);
  auto* f = o->AddComponent<ChangeColorSkeleton>();
  f->colorAuto = Color{1, 0, 0, 1};
  f->SetHitColor();
  EXPECT_EQ(s->skeleton()->color, (Color{1, 0, 0, 1}));
  // Steps of 0.03 s stay clear of the phase limits: 0.03 is still red, 0.06 is past 0.05, and 0.12
  // is past 0.1.
  rt.Frame(0.03);
  EXPECT_EQ(s->skeleton()->color, (Color{1, 0, 0, 1}));
  rt.Frame(0.03);  // past 0.05 s: white phase
  EXPECT_EQ(s->skeleton()->color, Color::White());
  rt.Frame(0.03);
  rt.Frame(0.03);  // past 0.1 s: flashing is over
  EXPECT_FALSE(f->IsChange);
  rt.RunFor(0.3);
  EXPECT_EQ(s->skeleton()->color, Color::White());
}

TEST_F(AnimationBases, AlphaBlinksBetweenItsValuesAndSettlesOnTheEndAlpha) {
  SceneObject* o = rt.CreateObject("hero");
  auto* s = AddSkeleton(o);
  auto* f = o->AddComponent<ChangeColorSkeleton>();
  f->AutoHideShow(1.0f, 1.0f);
  EXPECT_TRUE(f->IsHide);
  float lowest = 1, highestAfterLow = 0;
  bool wentLow = false;
  // 50 frames are about 0.83 s, so sampling ends while the blinking still runs. The extra 0.3 s
  // further down takes the total past one second.
  for (int i = 0; i < 50; ++i) {
    rt.Frame(1.0 / 60);
    float a = s->GetAlpha();
    lowest = std::min(lowest, a);
    if (a < 0.32f) wentLow = true;
    // Alpha starts at 1, so highs count from the first low on; otherwise the start value would
    // hide the upper blink level near 0.7.
    if (wentLow) highestAfterLow = std::max(highestAfterLow, a);
  }
  EXPECT_LT(lowest, 0.32f);
  EXPECT_GT(lowest, 0.25f);
  EXPECT_GT(highestAfterLow, 0.68f);
  EXPECT_LT(highestAfterLow, 0.75f);
  rt.RunFor(0.3);
  EXPECT_FALSE(f->IsHideShow);
  EXPECT_NEAR(s->GetAlpha(), 1.0f, 1e-5f);
  f->SetSkeletonAlpha(3);
  EXPECT_FLOAT_EQ(s->GetAlpha(), 1);
}

TEST_F(AnimationBases, RotatesTurnsOnTheFixedStepAndResetsWhenStopped) {
  SceneObject* o = rt.CreateObject("saw");
  auto* r = o->AddComponent<Rotates>();
  r->RunRotate();
  // A step is 0.02 s, or -16 degrees, so ten steps give -160. Five steps the other way then add
  // 80.
  rt.RunFor(0.2);  // ten fixed steps of -800 deg/s
  EXPECT_NEAR(o->transform.localRotation, -160, 1e-3f);
  r->ChangeDirection();
  rt.RunFor(0.1);
  EXPECT_NEAR(o->transform.localRotation, -80, 1e-3f);
  r->StopRotate();
  rt.RunFor(0.04);
  EXPECT_FLOAT_EQ(o->transform.localRotation, 0);
}

TEST_F(AnimationBases, AutoOffSwitchesOffAfterItsTimeEachTimeItIsOn) {
  SceneObject* o = rt.CreateObject("popup");
  // Off while the component is added, so its time starts with SetActive(true), when timeToLive is
  // already set. The second round shows that the count starts again from 0.
  o->SetActive(false);
  o->AddComponent<AutoOffObject>()->timeToLive = 0.5f;
  o->SetActive(true);
  rt.RunFor(0.45);
  EXPECT_TRUE(o->ActiveSelf());
  rt.RunFor(0.1);
  EXPECT_FALSE(o->ActiveSelf());
  o->SetActive(true);
  rt.RunFor(0.45);
  EXPECT_TRUE(o->ActiveSelf());
  rt.RunFor(0.1);
  EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(AnimationBases, ScaleBackgroundFillsTheViewAndSortingLayerApplies) {
  SceneObject* cam = rt.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 5;
  SceneObject* bg = rt.CreateObject("bg");
  auto* sprite = bg->AddComponent<SpriteRenderer>();
  sprite->size = {4, 4};
  bg->AddComponent<ScaleBackground>();
  auto* layer = bg->AddComponent<SortingLayer>();
  layer->sortingLayerName = "Background";
  layer->sortingOrder = -3;
  rt.RunFrames(1);
  // An orthographic size of 5 is half the view height, so the view is 10 high and 10 * 540 / 960 =
  // 5.625 wide. The square sprite is stretched by a different factor on each axis to fill it.
  EXPECT_NEAR(sprite->WorldSize().x, 10 * 540.f / 960.f, 1e-4f);
  EXPECT_NEAR(sprite->WorldSize().y, 10, 1e-4f);
  EXPECT_EQ(sprite->sortingLayer.name, "Background");
  EXPECT_EQ(sprite->sortingOrder, -3);
}

TEST_F(AnimationBases, ParticleScalerScalesTheObjectOnAChange) {
  SceneObject* o = rt.CreateObject("fx");
  auto* p = o->AddComponent<ParticleScaler>();
  p->particleScale = 2;
  rt.RunFrames(1);
  EXPECT_FLOAT_EQ(o->transform.localScale.x, 2);
  // A scale of 0 would flatten the object, so the last value of 2 stays in force.
  p->particleScale = 0;  // ignored
  rt.RunFrames(1);
  EXPECT_FLOAT_EQ(o->transform.localScale.z, 2);
}

}  // namespace
