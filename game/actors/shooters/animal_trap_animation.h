#pragma once
// The spring trap's animation: open and waiting, snapping shut.
#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class AnimalTrapAnimation : public EnemyAnimationBase {
  PINFOLD_TYPE(AnimalTrapAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

}  // namespace game
