/*
 * Runs the base class's Start first, then waits timeDelay seconds and resets to the configured
 * animation; an empty name skips the reset.
 */
#include "game/foundation/auto_run_animation_skeleton.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(AutoRunAnimationSkeleton);

void AutoRunAnimationSkeleton::Start() {
  SetupAnimationCanvas::Start();
  StartRoutine(IERun());
}

engine::Routine AutoRunAnimationSkeleton::IERun() {
  co_await engine::WaitForSeconds{timeDelay};
  if (!Anim.empty()) DoResetAnimation(Anim, isLoop);
}

}  // namespace game
