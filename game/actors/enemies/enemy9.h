#pragma once
// Enemy9, the ghost: a flier that drifts through the level and wails into what it touches.
#include "game/actors/enemies/floating_enemy.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class Enemy9Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy9Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy9 : public FloatingEnemy {
  PINFOLD_TYPE(Enemy9)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    FloatingEnemy::Describe(f);
  }
};

}  // namespace game
