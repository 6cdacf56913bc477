#pragma once
// A bomb lying in wait: what steps on it burns when it goes off, a moment
// later, and the bomb is gone. A bomb that is itself hit goes off too.
#include <string>

#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class Bomb : public EnemyBase {
  PINFOLD_TYPE(Bomb)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("objEffectDestroy", &Bomb::objEffectDestroy);
  }

  // --- scene data
  std::string objEffectDestroy;  // the blast, spawned where the bomb was

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void SetDead() override;
};

}  // namespace game
