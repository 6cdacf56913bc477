/*
 * Registers the component; its shooting is inherited from GunmanBase.
 */
#include "game/actors/shooters/assasin_gun.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(AssasinGun);

}  // namespace game
