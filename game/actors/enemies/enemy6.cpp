/*
 * Sends trigger and collision contacts through one Smash, which stops the ogre, starts the swing,
 * deals the damage at once and leaves a routine to restore the idle.
 */
#include "game/actors/enemies/enemy6.h"

#include "engine/scene/registry.h"

namespace game {

void Enemy6::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) { Smash(_target); }

void Enemy6::OnCollisionCanTakeDamage(const engine::Collision2D&, CanTakeDamage* _target) { Smash(_target); }

void Enemy6::Smash(CanTakeDamage* _target) {
  StopMove();
  if (EnemyAnimationBase* a = Anim()) a->PlayAttack();
  _target->TakeDamage(DeadType::Enemy, &gameObject(), {});
  StartRoutine(IEBackToIdle());
}

engine::Routine Enemy6::IEBackToIdle() {
  co_await engine::WaitForSeconds{2};
  // An ogre that died during the two seconds must not go back to its idle.
  if (!isDead)
    if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
}

PINFOLD_COMPONENT(Enemy6Animation);
PINFOLD_COMPONENT(Enemy6);

}  // namespace game
