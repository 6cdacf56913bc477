#pragma once
// The gold box on the intro and map panels: a looping idle and an opening
// played once, drawn on the canvas. Both names are scene data; an empty name
// makes its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation_canvas.h"

namespace game {

class GoldBoxAnimation : public SetupAnimationCanvas {
  PINFOLD_TYPE(GoldBoxAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimationCanvas::Describe(f);
    f.Field("strIdle", &GoldBoxAnimation::strIdle);
    f.Field("strOpen", &GoldBoxAnimation::strOpen);
    f.Method("PlayIdleAnimation", &GoldBoxAnimation::PlayIdleAnimation);
    f.Method("PlayOpenAnimation", &GoldBoxAnimation::PlayOpenAnimation);
  }

  // --- scene data: animation names
  std::string strIdle, strOpen;

  // --- operations
  void PlayIdleAnimation();
  void PlayOpenAnimation();
};

}  // namespace game
