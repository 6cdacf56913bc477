/*
 * Registers the ghost and its animation; their behaviour comes from their bases.
 */
#include "game/actors/enemies/enemy9.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(Enemy9Animation);
PINFOLD_COMPONENT(Enemy9);

}  // namespace game
