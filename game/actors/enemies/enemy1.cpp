/*
 * Lets a script give the zombie a target to move to.
 */
#include "game/actors/enemies/enemy1.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace game {

void Enemy1::SetTargetMove(engine::Transform* _target) {
  targetMove = _target ? &_target->Owner() : nullptr;
  StopMove();
  // Set after StopMove, so that the flag and the speed stand whatever it resets.
  isMoveTarget = true;
  speed = 2;
}

PINFOLD_COMPONENT(Enemy1Animation);
PINFOLD_COMPONENT(Enemy1);

}  // namespace game
