/*
 * Runs two timed effects on one skeleton: a colour flash alternated by a routine and an alpha
 * blink advanced in Update. Update also counts down both timers. For the flash it clears IsChange
 * through EndAutoSetColor, and the routine sees that at the end of its current cycle.
 */
#include "game/foundation/change_color_skeleton.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

PINFOLD_COMPONENT(ChangeColorSkeleton);

void ChangeColorSkeleton::Awake() {
  mySkeletonComponent = GetComponent<engine::SkeletonAnimation>();
  if (!mySkeletonComponent) return;
  // Initialised before skeleton() and state() are read, so the cached pointers come from a
  // component that has been set up.
  mySkeletonComponent->Initialize(false);
  mySkeleton = mySkeletonComponent->skeleton();
  myAnimState = mySkeletonComponent->state();
}

void ChangeColorSkeleton::Update() {
  float dt = static_cast<float>(engine::Runtime::Current()->clock.DeltaTime());
  if (IsChange) {
    TimeChangeColor -= dt;
    if (TimeChangeColor <= 0) EndAutoSetColor();
  }
  if (!IsHideShow) return;
  TimeHideShow -= dt;
  if (TimeHideShow <= 0) {
    EndHideShow();
    return;
  }
  // Eased steps may only creep up on a bound, so the direction flips slightly short of it: at 0.31
  // and 0.699 with the default values.
  float alpha = SkeletonAlpha();
  if (IsHide) {
    if (alpha <= valueHide + 0.01f)
      IsHide = false;
    else
      HideShow(valueHide, SpeedHideShow);
  } else {
    if (alpha >= valueShow - 0.001f)
      IsHide = true;
    else
      HideShow(valueShow, SpeedHideShow);
  }
}

void ChangeColorSkeleton::StartAutoSetColor(float time) {
  TimeChangeColor = time;
  IsChange = true;
  StartRoutine(IEAutoChangeColor());
}

engine::Routine ChangeColorSkeleton::IEAutoChangeColor() {
  // IsChange is tested only after a full cycle, so the routine's last colour is white. At the
  // default speed of 5 each wait is 0.05 s.
  do {
    SetColor(colorAuto);
    co_await engine::WaitForSeconds{speedAutoChangeColor / 100.0};
    SetColor(engine::Color::White());
    co_await engine::WaitForSeconds{speedAutoChangeColor / 100.0};
  } while (IsChange);
}

void ChangeColorSkeleton::SetHitColor() { StartAutoSetColor(0.1f); }

void ChangeColorSkeleton::EndAutoSetColor() {
  IsChange = false;
  SetDefaultColor();
}

void ChangeColorSkeleton::SetColor(engine::Color colour) {
  if (!mySkeletonComponent || !mySkeletonComponent->skeleton()) return;
  mySkeletonComponent->skeleton()->color = colour;
  mySkeletonComponent->color = colour;
}

void ChangeColorSkeleton::SetDefaultColor() { SetColor(engine::Color::White()); }

void ChangeColorSkeleton::AutoHideShow(float time, float endAlpha) {
  TimeHideShow = time;
  valueEndHideShow = endAlpha;
  IsHideShow = true;
  // A fully opaque skeleton starts by fading down; any other first heads for valueShow.
  IsHide = SkeletonAlpha() >= 1;
}

float ChangeColorSkeleton::SkeletonAlpha() const {
  return mySkeletonComponent ? mySkeletonComponent->GetAlpha() : 1.f;
}

void ChangeColorSkeleton::SetSkeletonAlpha(float value) {
  if (mySkeletonComponent) mySkeletonComponent->SetAlpha(std::clamp(value, 0.f, 1.f));
}

void ChangeColorSkeleton::HideShow(float value, float speed) {
  if (!mySkeletonComponent) return;
  float dt = static_cast<float>(engine::Runtime::Current()->clock.DeltaTime());
  // Clamped so that a long frame lands on value and does not pass it. With dt 0.01 and speed 40
  // the factor is 0.4, taking alpha from 1 toward 0.3 to 0.72.
  float factor = std::clamp(dt * speed, 0.f, 1.f);
  float a = SkeletonAlpha();
  mySkeletonComponent->SetAlpha(a + (value - a) * factor);
}

void ChangeColorSkeleton::EndHideShow() {
  IsHideShow = false;
  HideShow(valueEndHideShow, SpeedHideShow * 10);
}

}  // namespace game
