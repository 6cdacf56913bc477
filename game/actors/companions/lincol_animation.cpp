/*
 * Loops the idle and plays each story animation once, passing the names to SetAnimation without
 * checking for empty ones here.
 */
#include "game/actors/companions/lincol_animation.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(LincolAnimation);

void LincolAnimation::PlayIdle() { SetAnimation(strIdle, true); }
void LincolAnimation::PlayStory1() { SetAnimation(strStory1, false); }
void LincolAnimation::PlayStory2() { SetAnimation(strStory2, false); }
void LincolAnimation::PlayStory3() { SetAnimation(strStory3, false); }

}  // namespace game
