#pragma once
// A spring trap: its jaws snap shut on the first thing that steps in, and it
// stays shut. Being sprung counts as its death, without a win check.
#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class AnimalTrap : public EnemyBase {
  PINFOLD_TYPE(AnimalTrap)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void SetDead() override;
};

}  // namespace game
