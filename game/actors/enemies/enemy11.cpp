/*
 * Registers the mummy and its animations; the behaviour comes from ZombieEnemy.
 */
#include "game/actors/enemies/enemy11.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(Enemy11Animation);
PINFOLD_COMPONENT(Enemy11);

}  // namespace game
