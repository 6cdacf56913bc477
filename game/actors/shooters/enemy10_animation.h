#pragma once
// The gunman enemy's animation.
#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class Enemy10Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy10Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }

  // Every shot restarts the aim and fire, even when the last one still plays.
  void PlayAttack() override;
};

}  // namespace game
