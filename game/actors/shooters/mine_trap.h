#pragma once
// A mine: what steps on it is blown up (a fire death) a moment later, and the
// mine is gone. A mine that is itself hit goes off too.
#include <string>

#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class MineTrap : public EnemyBase {
  PINFOLD_TYPE(MineTrap)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("objEffectDestroy", &MineTrap::objEffectDestroy);
  }

  // --- scene data
  std::string objEffectDestroy;  // the blast, spawned where the mine was

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void SetDead() override;
};

}  // namespace game
