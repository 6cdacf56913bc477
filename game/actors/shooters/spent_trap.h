#pragma once
// A trap used up by its one blow: what steps on it takes the trap's cause a
// moment later (the trigger's delay), the trap leaves its blast behind and is
// gone. A trap that is itself hit goes off too. No death sound, no win check.
#include <string>

#include "engine/scene/fields.h"
#include "game/actors/dead_type.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class SpentTrap : public EnemyBase {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("objEffectDestroy", &SpentTrap::objEffectDestroy);
  }

  // --- scene data
  std::string objEffectDestroy;  // the blast, spawned where the trap was

  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void SetDead() override;

 protected:
  SpentTrap(DeadType cause, const char* spentLine) : cause_(cause), spentLine_(spentLine) {}

 private:
  DeadType cause_;
  const char* spentLine_;  // the log line when it is used up
};

}  // namespace game
