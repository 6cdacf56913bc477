/*
 * Registers the bat and its animations; the rest of its behaviour comes from FloatingEnemy.
 */
#include "game/actors/enemies/enemy7.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(Enemy7Animation);
PINFOLD_COMPONENT(Enemy7);

}  // namespace game
