/*
 * Stops the pirate on contact and damages the target in the same call, starting no animation here.
 */
#include "game/actors/enemies/enemy3.h"

#include "engine/scene/registry.h"

namespace game {

void Enemy3::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  StopMove();
  _target->TakeDamage(DeadType::Enemy, &gameObject(), {});
}

PINFOLD_COMPONENT(Enemy3Animation);
PINFOLD_COMPONENT(Enemy3);

}  // namespace game
