#pragma once
// Enemy4, the cobra: bites once and is spent by it; from then on it reads as dead, ignores every touch and blow, and keeps its strike pose.
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class Enemy4Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy4Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
  }
};

class Enemy4 : public EnemyBase {
  PINFOLD_TYPE(Enemy4)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("myAnimation", &Enemy4::myAnimation);
  }

  // --- scene data: plays the bite
  engine::Ref<Enemy4Animation> myAnimation;

  // --- lifecycle
  void Awake() override;

  // --- operations
  void Init() override;
  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;

 private:
  // Its one strike is spent (Init gives it back); isAttack is already set by the walk that led here.
  bool isStruck_ = false;
};

}  // namespace game
