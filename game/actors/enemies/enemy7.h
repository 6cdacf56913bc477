#pragma once
// Enemy7, the bat: a flier that swoops on what it touches.
#include "game/actors/enemies/floating_enemy.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class Enemy7Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy7Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy7 : public FloatingEnemy {
  PINFOLD_TYPE(Enemy7)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    FloatingEnemy::Describe(f);
  }
};

}  // namespace game
