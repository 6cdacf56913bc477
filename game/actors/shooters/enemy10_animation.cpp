/*
 * Registers Enemy10Animation and answers PlayAttack by resetting to the strAttack animation.
 */
#include "game/actors/shooters/enemy10_animation.h"

#include "engine/scene/registry.h"

namespace game {

void Enemy10Animation::PlayAttack() { ResetAnimation(strAttack, false); }

PINFOLD_COMPONENT(Enemy10Animation);

}  // namespace game
