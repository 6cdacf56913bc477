#pragma once
// Enemy2, the bandit: stops at what it touches, winds up for half a second and
// stabs, unless it died during the wind-up.
#include <string>

#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class Enemy2Animation : public EnemyAnimationBase {
  PINFOLD_TYPE(Enemy2Animation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
    f.Field("strStoryLevel13", &Enemy2Animation::strStoryLevel13);
    f.Method("PlayStoryLevel13", &Enemy2Animation::PlayStoryLevel13);
  }

  // --- scene data: the story scene's one-off animation
  std::string strStoryLevel13;

  // --- operations
  void PlayStoryLevel13();
};

class Enemy2 : public EnemyBase {
  PINFOLD_TYPE(Enemy2)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("myAnim", &Enemy2::myAnim);
  }

  // --- scene data; story scripts play through it
  engine::Ref<Enemy2Animation> myAnim;

  // --- lifecycle
  void Awake() override;

  // --- operations
  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;

 private:
  engine::Routine IEStab(engine::Ref<engine::Collider2D> _collider);
};

}  // namespace game
