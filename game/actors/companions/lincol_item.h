#pragma once
// The talking box as story scripts drive it: one call per story scene, each
// playing that scene's animation once when the box has it.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/companions/lincol_animation.h"

namespace game {

class LincolItem : public engine::Component {
  PINFOLD_TYPE(LincolItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnimation", &LincolItem::myAnimation);
    f.Method("PlayStory1Animation", &LincolItem::PlayStory1Animation);
    f.Method("PlayStory2Animation", &LincolItem::PlayStory2Animation);
    f.Method("PlayStory3Animation", &LincolItem::PlayStory3Animation);
  }

  // --- scene data
  // Without one, the animation component on the same object.
  engine::Ref<LincolAnimation> myAnimation;

  void Awake() override;

  // --- operations
  virtual void PlayStory1Animation();
  virtual void PlayStory2Animation();
  virtual void PlayStory3Animation();
};

}  // namespace game
