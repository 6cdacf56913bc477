/*
 * Registers the component; its behaviour comes from SpentTrap.
 */
#include "game/actors/shooters/bomb.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(Bomb);

}  // namespace game
