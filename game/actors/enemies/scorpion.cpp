/*
 * Strikes by the trigger route: once EnemyBase's delayed check has passed, it halts, damages the
 * target and plays the attack.
 */
#include "game/actors/enemies/scorpion.h"

#include "engine/scene/registry.h"

namespace game {

void Scorpion::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  StopMove();
  _target->TakeDamage(DeadType::Enemy, &gameObject(), {});
  if (EnemyAnimationBase* a = Anim()) a->PlayAttack();
}

PINFOLD_COMPONENT(ScorpionAnimation);
PINFOLD_COMPONENT(Scorpion);

}  // namespace game
