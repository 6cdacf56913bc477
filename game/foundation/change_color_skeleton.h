/*
 * Holds the scene settings, the two countdowns and the skeleton pointers of an effect component.
 * StartAutoSetColor and AutoHideShow arm the effects, and Update carries them on and ends them.
 * Describe covers the scene settings and four methods without parameters, and leaves the run-time
 * state out.
 */
#pragma once
// Flashes a world skeleton with a colour (a hit) and blinks its alpha
// between two values (invulnerable, fading out) for a while.
#include "engine/anim/skeleton_component.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class ChangeColorSkeleton : public engine::Component {
  PINFOLD_TYPE(ChangeColorSkeleton)
 public:
  // scene data
  engine::Color colorAuto = engine::Color::White();
  float speedAutoChangeColor = 5;  // each flash phase lasts this / 100 seconds
  // Share of the remaining alpha distance covered per second, capped at the whole distance per
  // frame: at 40, a frame of 0.025 s or longer reaches the bound at once.
  float SpeedHideShow = 40;
  float valueHide = 0.3f;
  float valueShow = 0.7f;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("colorAuto", &ChangeColorSkeleton::colorAuto);
    f.Field("speedAutoChangeColor", &ChangeColorSkeleton::speedAutoChangeColor);
    f.Field("SpeedHideShow", &ChangeColorSkeleton::SpeedHideShow);
    f.Field("valueHide", &ChangeColorSkeleton::valueHide);
    f.Field("valueShow", &ChangeColorSkeleton::valueShow);
    f.Method("SetHitColor", &ChangeColorSkeleton::SetHitColor);
    f.Method("EndAutoSetColor", &ChangeColorSkeleton::EndAutoSetColor);
    f.Method("SetDefaultColor", &ChangeColorSkeleton::SetDefaultColor);
    f.Method("EndHideShow", &ChangeColorSkeleton::EndHideShow);
  }

  // run-time state
  float TimeChangeColor = 0;
  // Seconds left of the blink, counted down only while IsHideShow is set.
  float TimeHideShow = 0;
  bool IsChange = false;
  bool IsHideShow = false;
  // Direction of the blink: true while alpha heads for valueHide, false while it heads for
  // valueShow.
  bool IsHide = false;
  float valueEndHideShow = 0;
  // Looked up in Awake; while it is null, colour and alpha writes do nothing and SkeletonAlpha
  // reports 1.
  engine::SkeletonAnimation* mySkeletonComponent = nullptr;
  engine::Skeleton* mySkeleton = nullptr;
  engine::AnimationState* myAnimState = nullptr;

  void Awake() override;
  void Update() override;

  virtual void StartAutoSetColor(float time);
  virtual void SetHitColor();
  virtual void EndAutoSetColor();
  virtual void SetColor(engine::Color colour);
  virtual void SetDefaultColor();
  virtual void AutoHideShow(float time, float endAlpha);
  virtual void SetSkeletonAlpha(float value);
  // Makes a single eased step per call, so it has to be called each frame to keep alpha moving.
  virtual void HideShow(float value, float speed);
  virtual void EndHideShow();

  float SkeletonAlpha() const;

 private:
  engine::Routine IEAutoChangeColor();
};

}  // namespace game
