/*
 * Registers the gold box's animation component and hands its two names to SetAnimation, whose
 * second argument chooses looping.
 */
#include "game/actors/companions/gold_box_animation.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(GoldBoxAnimation);

void GoldBoxAnimation::PlayIdleAnimation() { SetAnimation(strIdle, true); }
void GoldBoxAnimation::PlayOpenAnimation() { SetAnimation(strOpen, false); }

}  // namespace game
