#pragma once
// Skeleton components: a skeleton posed by an animation state, advanced with
// game time in frame step 4 (after tweens, before late updates) and drawn
// through the renderer. SkeletonAnimation lives in the world (sorted with the
// sprites); SkeletonGraphic is a graphic of a canvas, drawn in its place in
// the UI tree at its rect transform's pivot.
//   {"type": "SkeletonAnimation", "skeletonDataAsset": "hero", "initialSkinName": "0",
//    "AnimationName": "idle", "loop": true, "sortingLayer": "Characters"}
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/render/drawable.h"
#include "engine/render/sorting.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween_targets.h"
#include "engine/ui/graphic.h"

namespace engine {

// What both skeleton components share: the data they are built from, the
// skeleton and its animation state. Not a component by itself.
class SkeletonCore {
 public:
  virtual ~SkeletonCore() = default;

  // scene data
  std::string skeletonDataAsset;  // name under assets/skeletons/, without ".json"
  std::string initialSkinName = "default";
  std::string startingAnimation;
  bool startingLoop = true;
  float timeScale = 1;
  bool initialFlipX = false;
  bool initialFlipY = false;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("skeletonDataAsset", &SkeletonCore::skeletonDataAsset);
    f.Field("initialSkinName", &SkeletonCore::initialSkinName);
    f.Field("startingAnimation", &SkeletonCore::startingAnimation);
    f.Field("startingLoop", &SkeletonCore::startingLoop);
    f.Field("timeScale", &SkeletonCore::timeScale);
    f.Field("initialFlipX", &SkeletonCore::initialFlipX);
    f.Field("initialFlipY", &SkeletonCore::initialFlipY);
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

  // The component this is part of.
  virtual Component& OwnerComponent() = 0;

 protected:
  virtual Color InitialColor() const { return Color::White(); }
  void Register();
  void Unregister();

  // Skeleton space to a target space (world units or screen pixels).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine operator*(const Affine& o) const;
  };
  // Where one attachment lands in the target space, and its colour.
  struct Placement {
    Vec2 position;
    float rotation = 0;
    Vec2 scale;
    Color color;
  };
  // Calls `draw(attachment, placement)` for each visible slot, back to front.
  template <class DrawFn>
  void ForEachAttachment(const Affine& toTarget, Color tint, DrawFn draw) const;
  static Affine ObjectAffine(const Transform& t);

 private:
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

class SkeletonAnimation : public Component, public SkeletonCore, public HasAlpha, public WorldDrawable {
  PINFOLD_TYPE(SkeletonAnimation)
 public:
  Color color = Color::White();  // initial tint of the whole skeleton
  SortingLayerRef sortingLayer;
  int sortingOrder = 0;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    SkeletonCore::Describe(f);
    f.Field("AnimationName", &SkeletonAnimation::startingAnimation);
    f.Field("loop", &SkeletonAnimation::startingLoop);
    f.Field("color", &SkeletonAnimation::color);
    f.Field("sortingLayer", &SkeletonAnimation::sortingLayer);
    f.Field("sortingOrder", &SkeletonAnimation::sortingOrder);
  }

  // HasAlpha: the alpha of the skeleton's tint.
  float GetAlpha() const override;
  void SetAlpha(float alpha) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  SortKey DrawOrder() const override;
  void DrawWorld(RenderContext& ctx) override;
  Component& OwnerComponent() override { return *this; }

 protected:
  Color InitialColor() const override { return color; }
};

class SkeletonGraphic : public ui::Graphic, public SkeletonCore {
  PINFOLD_TYPE(SkeletonGraphic)
 public:
  // Canvas units per skeleton unit (before the rect transform's scale).
  float pixelsPerUnit = 100;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    ui::Graphic::Describe(f);
    SkeletonCore::Describe(f);
    f.Field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit);
  }

  // A character on a panel does not catch the pointer unless told to.
  SkeletonGraphic() { raycastTarget = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void DrawGraphic(ui::UiDrawContext& ctx) override;
  Component& OwnerComponent() override { return *this; }
};

// Advances every enabled skeleton component of a runtime, in the order they were enabled.
class SkeletonSystem : public System {
 public:
  static SkeletonSystem& Of(Runtime& rt);
  void Add(SkeletonCore* c);
  void Remove(SkeletonCore* c);
  void Animate(double dt) override;
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    SlotId component;
    SkeletonCore* core = nullptr;
  };
  std::vector<Entry> entries_;
  std::vector<Entry> walking_;  // the frame's copy, its room kept from frame to frame
};

}  // namespace engine
