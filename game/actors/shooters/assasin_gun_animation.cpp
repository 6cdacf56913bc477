/*
 * Plays the attack through ResetAnimation, unlooped, and registers the component.
 */
#include "game/actors/shooters/assasin_gun_animation.h"

#include "engine/scene/registry.h"

namespace game {

void AssasinGunAnimation::PlayAttack() { ResetAnimation(strAttack, false); }

PINFOLD_COMPONENT(AssasinGunAnimation);

}  // namespace game
