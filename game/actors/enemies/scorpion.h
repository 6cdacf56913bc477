#pragma once
// Scorpion: stings what it touches at once, then plays its strike.
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class ScorpionAnimation : public EnemyAnimationBase {
  PINFOLD_TYPE(ScorpionAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Scorpion : public EnemyBase {
  PINFOLD_TYPE(Scorpion)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
};

}  // namespace game
