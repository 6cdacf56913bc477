/*
 * Registers Enemy10 as a scene component; its shooting comes from GunmanBase.
 */
#include "game/actors/shooters/enemy10.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(Enemy10);

}  // namespace game
