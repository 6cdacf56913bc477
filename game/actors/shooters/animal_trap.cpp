/*
 * Springs the trap on a damageable target: the attack animation plays, the target takes Trap
 * damage, and SetDead then marks the trap as used.
 */
#include "game/actors/shooters/animal_trap.h"

#include "engine/scene/registry.h"
#include "game/actors/enemy_animation_base.h"
#include "game/foundation/audio_manager.h"

namespace game {

PINFOLD_COMPONENT(AnimalTrap);

void AnimalTrap::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  if (EnemyAnimationBase* a = Anim()) a->PlayAttack();
  _target->TakeDamage(DeadType::Trap, &gameObject(), {});
  SetDead();
}

// Replaces the inherited version without calling it.
void AnimalTrap::SetDead() {
  isDead = true;
  if (deadClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(deadClip, 1);
  OnPlatformEffector();
  SetColliderTrigger(false);
}

}  // namespace game
