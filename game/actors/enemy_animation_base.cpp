/*
 * Turns each enemy action into a SetAnimation call with the name set for it in the scene. Idle and
 * walk pass true as the second argument, the attack and the deaths pass false.
 */
#include "game/actors/enemy_animation_base.h"

#include "engine/scene/registry.h"

namespace game {

void EnemyAnimationBase::PlayIdle() { SetAnimation(strIdle, true); }
void EnemyAnimationBase::PlayWalk() { SetAnimation(strWalk, true); }
void EnemyAnimationBase::PlayDeadNormal() { SetAnimation(strDeadNormal, false); }
void EnemyAnimationBase::PlayDeadFire() { SetAnimation(strDeadFire, false); }
void EnemyAnimationBase::PlayDeadShockWave() { SetAnimation(strDeadShockWave, false); }
void EnemyAnimationBase::PlayDeadStone() { SetAnimation(strDeadStone, false); }
void EnemyAnimationBase::PlayDeadPlayer() { SetAnimation(strDeadPlayer, false); }
// The name field has no Dead in it, unlike the other deaths, and Describe registers it under that
// same spelling.
void EnemyAnimationBase::PlayDeadToxicSmoke() { SetAnimation(strToxicSmoke, false); }
void EnemyAnimationBase::PlayDeadTrap() { SetAnimation(strDeadTrap, false); }
void EnemyAnimationBase::PlayAttack() { SetAnimation(strAttack, false); }

PINFOLD_COMPONENT(EnemyAnimationBase);

}  // namespace game
