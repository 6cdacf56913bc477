#pragma once
// Enemy11, the mummy: a slower cousin of the zombie with the same bite and the
// same ear for space doors and break holes.
#include "game/actors/enemies/zombie_enemy.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class Enemy11Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy11Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy11 : public ZombieEnemy {
  PINFOLD_TYPE(Enemy11)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    ZombieEnemy::Describe(f);
  }
};

}  // namespace game
