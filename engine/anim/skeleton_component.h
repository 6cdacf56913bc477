#pragma once
// Skeleton components: a skeleton posed by an animation state, advanced with
// game time in frame step 4 (after tweens, before late updates) and drawn
// through the renderer. SkeletonAnimation lives in the world (sorted with the
// sprites); SkeletonGraphic lives on a canvas, in screen pixels.
//   {"type": "SkeletonAnimation", "skeletonDataAsset": "hero", "initialSkinName": "0",
//    "AnimationName": "idle", "loop": true, "sortingLayer": "Characters"}
#include <memory>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/render/drawable.h"
#include "engine/render/sorting.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class SkeletonComponent : public Component, public HasAlpha {
 public:
  // scene data
  std::string skeletonDataAsset;  // name under assets/skeletons/, without ".json"
  std::string initialSkinName = "default";
  std::string startingAnimation;
  bool startingLoop = true;
  float timeScale = 1;
  bool initialFlipX = false;
  bool initialFlipY = false;
  Color color = Color::White();  // initial tint of the whole skeleton

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("skeletonDataAsset", &SkeletonComponent::skeletonDataAsset);
    f.Field("initialSkinName", &SkeletonComponent::initialSkinName);
    f.Field("startingAnimation", &SkeletonComponent::startingAnimation);
    f.Field("startingLoop", &SkeletonComponent::startingLoop);
    f.Field("timeScale", &SkeletonComponent::timeScale);
    f.Field("initialFlipX", &SkeletonComponent::initialFlipX);
    f.Field("initialFlipY", &SkeletonComponent::initialFlipY);
    f.Field("color", &SkeletonComponent::color);
  }

  // (Re)builds skeleton and state from the data; without overwrite, an
  // already built skeleton is kept. A missing or broken file is logged with
  // its name and leaves the component empty (every call then does nothing).
  void Initialize(bool overwrite);
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() const { return state_.get(); }
  // Name of the animation on track 0; empty when none.
  std::string AnimationName() const;

  // Advances the state by `dt` seconds (times timeScale) and poses the skeleton.
  void Advance(float dt);
  // Poses at once (after a skin or attachment change made in code).
  void Refresh();

  // HasAlpha: the alpha of the skeleton's tint.
  float GetAlpha() const override;
  void SetAlpha(float alpha) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Draws every slot with an attachment; `toTarget` maps skeleton space into
  // the target space (world units or screen pixels).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine operator*(const Affine& o) const;
  };
  template <class DrawFn>
  void ForEachAttachment(const Affine& toTarget, DrawFn draw) const;
  static Affine ObjectAffine(const Transform& t);

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

class SkeletonAnimation : public SkeletonComponent, public WorldDrawable {
  PINFOLD_TYPE(SkeletonAnimation)
 public:
  SortingLayerRef sortingLayer;
  int sortingOrder = 0;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    SkeletonComponent::Describe(f);
    f.Field("AnimationName", &SkeletonAnimation::startingAnimation);
    f.Field("loop", &SkeletonAnimation::startingLoop);
    f.Field("sortingLayer", &SkeletonAnimation::sortingLayer);
    f.Field("sortingOrder", &SkeletonAnimation::sortingOrder);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  SortKey DrawOrder() const override;
  void DrawWorld(RenderContext& ctx) override;
};

class SkeletonGraphic : public SkeletonComponent, public ScreenDrawable {
  PINFOLD_TYPE(SkeletonGraphic)
 public:
  // Screen pixels per skeleton unit (before the object's scale); the
  // object's position is in screen pixels.
  float pixelsPerUnit = 100;
  int overlayOrder = 0;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    SkeletonComponent::Describe(f);
    f.Field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit);
    f.Field("overlayOrder", &SkeletonGraphic::overlayOrder);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  int OverlayOrder() const override { return overlayOrder; }
  void DrawScreen(RenderContext& ctx) override;
};

// Advances every enabled skeleton component of a runtime, in the order they were enabled.
class SkeletonSystem : public System {
 public:
  static SkeletonSystem& Of(Runtime& rt);
  void Add(SkeletonComponent* c);
  void Remove(SkeletonComponent* c);
  void Animate(double dt) override;
  size_t Count() const { return components_.size(); }

 private:
  std::vector<Ref<SkeletonComponent>> components_;
};

}  // namespace engine
