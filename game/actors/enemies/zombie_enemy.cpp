#include "game/actors/enemies/zombie_enemy.h"

namespace game {

void ZombieEnemy::Start() {
  // the handlers leave with the enemy (the base binds them to it)
  if (isHearDoorSpace) ListenDoorSpace();
  if (isHearBreakHole) ListenBreakHole();
}

void ZombieEnemy::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) { Bite(_target); }

void ZombieEnemy::OnCollisionCanTakeDamage(const engine::Collision2D&, CanTakeDamage* _target) { Bite(_target); }

void ZombieEnemy::Bite(CanTakeDamage* _target) {
  StopMove();
  if (_target) _target->TakeDamage(DeadType::Zombie, &gameObject(), {});
}

}  // namespace game
