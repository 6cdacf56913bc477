#pragma once
// Enemy3, the pirate: stops at what it touches and cuts at once.
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class Enemy3Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy3Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy3 : public EnemyBase {
  PINFOLD_TYPE(Enemy3)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
};

}  // namespace game
