/*
 * Registers the component; its behaviour comes from EnemyAnimationBase.
 */
#include "game/actors/shooters/animal_trap_animation.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(AnimalTrapAnimation);

}  // namespace game
