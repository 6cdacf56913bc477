#pragma once
// A trap that never wears out: it catches whatever steps in, one after another.
#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class TrapItem : public EnemyBase {
  PINFOLD_TYPE(TrapItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;

 private:
  // Once the catch has played, the trap lies open again, ready to catch anew.
  engine::Routine IEReopen();
};

}  // namespace game
