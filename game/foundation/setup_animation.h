#pragma once
// The base of every animated character in the world: talks to the skeleton
// component on the same object (animations on track 0, skins, attachments,
// flips, time scale) and hears its animation events.
#include <string>

#include "engine/anim/skeleton_component.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class SetupAnimation : public engine::Component {
  PINFOLD_TYPE(SetupAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  // run-time state
  // Set by derived components when a death animation has finished; not read here.
  bool IsEndDie = false;
  engine::SkeletonAnimation* mySkeletonComponent = nullptr;
  engine::Skeleton* mySkeleton = nullptr;
  engine::AnimationState* myAnimState = nullptr;

  void Awake() override;
  void Start() override;

  virtual void SetFlipX(bool flag);
  virtual void SetFlipY(bool flag);
  virtual void SetSkin(const std::string& name);
  // Every animation event of any track arrives here; derived components override it.
  virtual void Event(engine::TrackEntry& entry, const engine::AnimationEvent& e) {}
  // Does not restart an animation that already plays.
  virtual void SetAnimation(const std::string& name, bool loop);
  // Always (re)starts the animation.
  virtual void ResetAnimation(const std::string& name, bool loop);
  virtual void SetTimeScale(float value);
  // The playback speed factor; -1 without a skeleton component.
  virtual float GetTimeScale();
  // An empty attachment name empties the slot.
  void SetAttachment(const std::string& slot, const std::string& attachment);

 protected:
  // Finds the skeleton component (again) and caches its skeleton and state.
  bool FindSkeletonComponent();
};

}  // namespace game
