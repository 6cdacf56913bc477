/*
 * Makes a touch stop the dinosaur and hurt the target within the same call, with no wind-up.
 */
#include "game/actors/enemies/dinosaur.h"

#include "engine/scene/registry.h"

namespace game {

void Dinosaur::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  StopMove();
  // The target is used without a null check, so callers must pass one.
  _target->TakeDamage(DeadType::Enemy, &gameObject(), {});
  if (EnemyAnimationBase* a = Anim()) a->PlayAttack();
}

PINFOLD_COMPONENT(DinosaurAnimation);
PINFOLD_COMPONENT(Dinosaur);

}  // namespace game
