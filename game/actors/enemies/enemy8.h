#pragma once
// Enemy8, the knight: halts at what it touches, raises its sword for half a
// second and brings it down, then stands guard again.
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class Enemy8Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy8Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy8 : public EnemyBase {
  PINFOLD_TYPE(Enemy8)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;

 private:
  engine::Routine IECut(engine::Ref<engine::Collider2D> _victim);
};

}  // namespace game
