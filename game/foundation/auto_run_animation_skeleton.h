#pragma once
// A canvas skeleton that starts its animation afresh a moment after it first updates.
#include <string>

#include "engine/routine/routine.h"
#include "game/foundation/setup_animation_canvas.h"

namespace game {

class AutoRunAnimationSkeleton : public SetupAnimationCanvas {
  PINFOLD_TYPE(AutoRunAnimationSkeleton)
 public:
  // scene data
  std::string Anim;
  bool isLoop = true;
  float timeDelay = 0;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimationCanvas::Describe(f);
    f.Field("Anim", &AutoRunAnimationSkeleton::Anim);
    f.Field("isLoop", &AutoRunAnimationSkeleton::isLoop);
    f.Field("timeDelay", &AutoRunAnimationSkeleton::timeDelay);
  }

  void Start() override;

 private:
  engine::Routine IERun();
};

}  // namespace game
