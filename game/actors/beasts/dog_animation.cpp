/*
 * Each operation hands its own configured name to SetAnimation; idle, run and both contact
 * animations pass true, the two deaths pass false.
 */
#include "game/actors/beasts/dog_animation.h"

#include "engine/scene/registry.h"

namespace game {

void DogAnimation::PlayIdle() { SetAnimation(strIdle, true); }
void DogAnimation::PlayRun() { SetAnimation(strRun, true); }
void DogAnimation::PlayAttackPlayer() { SetAnimation(strAttackPlayer, true); }
void DogAnimation::PlayAttackMeat() { SetAnimation(strAttackMeat, true); }
void DogAnimation::PlayDeadNormal() { SetAnimation(strDeadNormal, false); }
void DogAnimation::PlayDeadFire() { SetAnimation(strDeadFire, false); }

PINFOLD_COMPONENT(DogAnimation);

}  // namespace game
