#pragma once
// The talking box of the first story scenes: an idle loop and one animation
// per scene, each played once. Every name is scene data; an empty name makes
// its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation.h"

namespace game {

class LincolAnimation : public SetupAnimation {
  PINFOLD_TYPE(LincolAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("strIdle", &LincolAnimation::strIdle);
    f.Field("strStory1", &LincolAnimation::strStory1);
    f.Field("strStory2", &LincolAnimation::strStory2);
    f.Field("strStory3", &LincolAnimation::strStory3);
    f.Method("PlayIdle", &LincolAnimation::PlayIdle);
    f.Method("PlayStory1", &LincolAnimation::PlayStory1);
    f.Method("PlayStory2", &LincolAnimation::PlayStory2);
    f.Method("PlayStory3", &LincolAnimation::PlayStory3);
  }

  // --- scene data: animation names
  std::string strIdle, strStory1, strStory2, strStory3;

  // --- operations
  void PlayIdle();
  void PlayStory1();
  void PlayStory2();
  void PlayStory3();
};

}  // namespace game
