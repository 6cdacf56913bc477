#pragma once
// The shared shape of the fliers (Enemy7, Enemy9): a kinematic body that
// hovers while alive and drops when dead, never turns round when sent left,
// and lands its blow half a second after the touch even if it died meanwhile.
#include "game/actors/enemy_base.h"

namespace game {

class FloatingEnemy : public EnemyBase {
  PINFOLD_TYPE(FloatingEnemy)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
  }

  // --- run-time state: found at creation
  engine::Ref<engine::Rigidbody2D> rb2D;

  // --- lifecycle
  void Awake() override;

  // --- operations
  void Init() override;
  void MoveLeft() override {}
  void OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) override;
  void OnCollisionCanTakeDamage(const engine::Collision2D& _collision, CanTakeDamage* _target) override;
  void SetDead() override;

 private:
  void Swoop(engine::Collider2D* _victim);
  engine::Routine IEHit(engine::Ref<engine::Collider2D> _victim);
  engine::Routine IEBackToIdle();
};

}  // namespace game
