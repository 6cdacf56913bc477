#pragma once
// The shared shape of the walking dead (Enemy1, Enemy11): they hear the space
// doors and the break holes, and bite whatever they touch, by trigger or by
// collision, with the Zombie cause.
#include "game/actors/enemy_base.h"

namespace game {

class ZombieEnemy : public EnemyBase {
  PINFOLD_TYPE(ZombieEnemy)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("isHearDoorSpace", &ZombieEnemy::isHearDoorSpace);
    f.Field("isHearBreakHole", &ZombieEnemy::isHearBreakHole);
  }

  // --- scene data
  bool isHearDoorSpace = true;
  bool isHearBreakHole = true;

  // --- lifecycle
  void Start() override;

  // --- operations
  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void OnCollisionCanTakeDamage(const engine::Collision2D& _collision, CanTakeDamage* _target) override;

 private:
  void Bite(CanTakeDamage* _target);
};

}  // namespace game
