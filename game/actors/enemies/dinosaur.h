#pragma once
// Dinosaur: bites what it touches at once, then plays its strike.
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class DinosaurAnimation : public EnemyAnimationBase {
  PINFOLD_TYPE(DinosaurAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Dinosaur : public EnemyBase {
  PINFOLD_TYPE(Dinosaur)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
};

}  // namespace game
