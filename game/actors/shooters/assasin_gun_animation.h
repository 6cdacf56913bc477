#pragma once
// The hired gunman's animation.
#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class AssasinGunAnimation : public EnemyAnimationBase {
  PINFOLD_TYPE(AssasinGunAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }

  // Every shot restarts the aim and fire, even when the last one still plays.
  void PlayAttack() override;
};

}  // namespace game
