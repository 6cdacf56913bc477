#pragma once
// Enemy5, the shock robot: discharges once into what it touches (by trigger, or by its own collision test) and burns itself out; with isDestroyWhenDie it vanishes two real seconds later.
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class Enemy5Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy5Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy5 : public EnemyBase {
  PINFOLD_TYPE(Enemy5)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("isDestroyWhenDie", &Enemy5::isDestroyWhenDie);
  }

  // --- scene data
  bool isDestroyWhenDie = false;

  // --- operations
  void Init() override;
  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  // Its one strike is spent (Init gives it back); isAttack is already set by the walk that led here.
  bool isStruck_ = false;
  void Discharge(CanTakeDamage* _target);
  engine::Routine IESwitchOff(uint64_t _serial);

  // Bumped by Init, so a switch-off pending from an earlier life does nothing.
  uint64_t lifeSerial_ = 0;
};

}  // namespace game
