/*
 * Caches the skeleton component of an object along with its skeleton and animation state, and
 * sends every later request through those pointers. Awake fills the cache; Start tries again if
 * there is still no state, then subscribes to animation events. Requests that lack the piece they
 * need do nothing beyond, at most, a log line.
 */
#include "game/foundation/setup_animation.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(SetupAnimation);

bool SetupAnimation::FindSkeletonComponent() {
  // Compares with a fresh lookup even when a pointer is cached, so a replaced component is picked
  // up.
  if (!mySkeletonComponent || mySkeletonComponent != GetComponent<engine::SkeletonAnimation>())
    mySkeletonComponent = GetComponent<engine::SkeletonAnimation>();
  if (!mySkeletonComponent) {
    // Both pointers were obtained from the component, so they are dropped along with it.
    mySkeleton = nullptr;
    myAnimState = nullptr;
    return false;
  }
  // the skeleton component may come after this one on the object
  mySkeletonComponent->Initialize(false);
  mySkeleton = mySkeletonComponent->skeleton();
  myAnimState = mySkeletonComponent->state();
  return mySkeleton != nullptr;
}

void SetupAnimation::Awake() { FindSkeletonComponent(); }

void SetupAnimation::Start() {
  if (!myAnimState) FindSkeletonComponent();
  if (!myAnimState) return;
  // The lambda calls the virtual Event, so an override in a derived component receives the events
  // without subscribing itself.
  myAnimState->Event.Add(this, [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { Event(entry, e); });
}

void SetupAnimation::SetFlipX(bool flag) {
  if (mySkeleton && mySkeleton->flipX != flag) mySkeleton->flipX = flag;
}

void SetupAnimation::SetFlipY(bool flag) {
  if (mySkeleton && mySkeleton->flipY != flag) mySkeleton->flipY = flag;
}

void SetupAnimation::SetSkin(const std::string& name) {
  if (!mySkeletonComponent || !mySkeleton) return;
  if (!mySkeleton->SetSkin(name))
    engine::Log::Warn(Component::Describe() + ": no skin '" + name + "' in skeleton '" +
                      mySkeletonComponent->skeletonDataAsset + "'");
  // Slots keep their old attachments until they are reset, so the new skin shows only after this.
  mySkeleton->SetSlotsToSetupPose();
  mySkeletonComponent->Refresh();
}

void SetupAnimation::SetAttachment(const std::string& slot, const std::string& attachment) {
  if (!mySkeletonComponent || !mySkeleton) {
    engine::Log::Info("Skeleton null--");
    return;
  }
  if (!mySkeleton->SetAttachment(slot, attachment))
    engine::Log::Warn(Component::Describe() + ": no attachment '" + attachment + "' for slot '" + slot + "'");
}

void SetupAnimation::SetAnimation(const std::string& name, bool loop) {
  if (!mySkeletonComponent) FindSkeletonComponent();
  if (name.empty() || !myAnimState) return;
  // Only the name is compared: asking for the current animation with another loop flag changes
  // nothing.
  if (mySkeletonComponent->AnimationName() == name) return;
  myAnimState->SetAnimation(0, name, loop);
}

void SetupAnimation::ResetAnimation(const std::string& name, bool loop) {
  if (!mySkeletonComponent) FindSkeletonComponent();
  if (name.empty() || !myAnimState) return;
  myAnimState->SetAnimation(0, name, loop);
}

void SetupAnimation::SetTimeScale(float value) {
  if (mySkeletonComponent) mySkeletonComponent->timeScale = value;
}

float SetupAnimation::GetTimeScale() { return mySkeletonComponent ? mySkeletonComponent->timeScale : -1.f; }

}  // namespace game
