#pragma once
// The dragon balls of the story scenes: the balls light up one by one, each
// flies open with its "Open" tween, and a burst of light takes their place.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_animation.h"

namespace game {

class DragonBall : public engine::Component {
  PINFOLD_TYPE(DragonBall)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("lstBall", &DragonBall::lstBall);
    f.Field("ballMoveClip", &DragonBall::ballMoveClip);
    f.Field("objEffect", &DragonBall::objEffect);
    f.Field("effectClip", &DragonBall::effectClip);
    f.Field("objBackground", &DragonBall::objBackground);
    f.Method("StartDragon", &DragonBall::StartDragon);
  }

  // --- scene data
  // One prepared tween per ball, each with a tween of id "Open"; at least four.
  std::vector<engine::Ref<engine::TweenAnimation>> lstBall;
  engine::AudioClip ballMoveClip;
  engine::ObjRef objEffect;
  engine::AudioClip effectClip;
  engine::ObjRef objBackground;

  // --- operations
  void StartDragon();

 private:
  engine::Routine IEStartDragon();
  void ShowBall(size_t index);
};

}  // namespace game
