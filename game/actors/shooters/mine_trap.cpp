/*
 * Registers MineTrap, whose blow and removal are carried out by SpentTrap.
 */
#include "game/actors/shooters/mine_trap.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(MineTrap);

}  // namespace game
