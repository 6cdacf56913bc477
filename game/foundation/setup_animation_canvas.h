#pragma once
// The base of every skeleton drawn on a canvas (gold box, menu characters):
// talks to the canvas skeleton component on the same object and hears its
// animation events.
#include <string>

#include "engine/anim/skeleton_component.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class SetupAnimationCanvas : public engine::Component {
  PINFOLD_TYPE(SetupAnimationCanvas)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  // run-time state
  engine::SkeletonGraphic* myUiSkeleton = nullptr;

  void Awake() override;
  void Start() override;

  virtual void InitEvent();
  // Also becomes the skin a later re-initialisation starts with.
  virtual void SetSkin(const std::string& name);
  virtual void Event(engine::TrackEntry& entry, const engine::AnimationEvent& e) {}
  // Does not restart the animation the component already starts with.
  virtual void SetAnimation(const std::string& name, bool loop);
  // Rebuilds the skeleton from its data and starts the animation afresh.
  virtual void DoResetAnimation(const std::string& name, bool loop);
};

}  // namespace game
