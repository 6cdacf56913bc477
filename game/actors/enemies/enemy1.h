#pragma once
// Enemy1, the zombie: shambles where it is sent, bites on touch, and can be
// led by a level script toward a marker.
#include "game/actors/enemies/zombie_enemy.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class Enemy1Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy1Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy1 : public ZombieEnemy {
  PINFOLD_TYPE(Enemy1)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    ZombieEnemy::Describe(f);
  }

  // Leads the zombie toward the target at speed 2.
  void SetTargetMove(engine::Transform* _target) override;
};

}  // namespace game
