/*
 * Plays animations on a canvas skeleton and uses its startingAnimation as the record of what was
 * last requested. Awake looks the component up and initialises it, then Start subscribes to its
 * events; a forced reset has to repeat that subscription.
 */
#include "game/foundation/setup_animation_canvas.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(SetupAnimationCanvas);

void SetupAnimationCanvas::Awake() {
  myUiSkeleton = GetComponent<engine::SkeletonGraphic>();
  if (myUiSkeleton) myUiSkeleton->Initialize(false);
}

void SetupAnimationCanvas::Start() { InitEvent(); }

void SetupAnimationCanvas::InitEvent() {
  if (!myUiSkeleton || !myUiSkeleton->state()) return;
  myUiSkeleton->state()->Event.Add(this,
                                   [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { Event(entry, e); });
}

void SetupAnimationCanvas::SetSkin(const std::string& name) {
  if (!myUiSkeleton || !myUiSkeleton->skeleton()) return;
  // Fetched on each call instead of being cached, so a skeleton rebuilt by DoResetAnimation is not
  // missed.
  engine::Skeleton* sk = myUiSkeleton->skeleton();
  if (!sk->SetSkin(name))
    engine::Log::Warn(Component::Describe() + ": no skin '" + name + "' in skeleton '" + myUiSkeleton->skeletonDataAsset + "'");
  sk->SetSlotsToSetupPose();
  myUiSkeleton->initialSkinName = name;
  myUiSkeleton->Refresh();
}

void SetupAnimationCanvas::SetAnimation(const std::string& name, bool loop) {
  if (!myUiSkeleton) myUiSkeleton = GetComponent<engine::SkeletonGraphic>();
  if (name.empty() || !myUiSkeleton || !myUiSkeleton->state()) return;
  // A name already set in the scene data also matches here, and a different loop flag does not
  // count as a change.
  if (myUiSkeleton->startingAnimation == name) return;
  myUiSkeleton->startingAnimation = name;
  myUiSkeleton->state()->SetAnimation(0, name, loop);
}

void SetupAnimationCanvas::DoResetAnimation(const std::string& name, bool loop) {
  if (!myUiSkeleton) myUiSkeleton = GetComponent<engine::SkeletonGraphic>();
  if (name.empty() || !myUiSkeleton) return;
  myUiSkeleton->Initialize(true);
  // The rebuild comes first, so the listener is attached to the state that is current afterwards,
  // before the new animation is set on it.
  InitEvent();
  myUiSkeleton->startingAnimation = name;
  myUiSkeleton->startingLoop = loop;
  if (myUiSkeleton->state()) myUiSkeleton->state()->SetAnimation(0, name, loop);
  myUiSkeleton->Refresh();
}

}  // namespace game
