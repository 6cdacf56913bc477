#pragma once
// Enemy6, the ogre: swings its club into what it touches, by trigger or by collision, and idles again two seconds later.
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class Enemy6Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy6Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy6 : public EnemyBase {
  PINFOLD_TYPE(Enemy6)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void OnCollisionCanTakeDamage(const engine::Collision2D& _collision, CanTakeDamage* _target) override;

 private:
  void Smash(CanTakeDamage* _target);
  engine::Routine IEBackToIdle();
};

}  // namespace game
