/*
 * Catches a target with the attack animation and returns to idle afterwards. The trigger resets
 * the animation, starts IEReopen to watch for its end, then deals the damage.
 */
#include "game/actors/shooters/trap_item.h"

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_component.h"
#include "engine/scene/registry.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

PINFOLD_COMPONENT(TrapItem);

void TrapItem::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  if (EnemyAnimationBase* a = Anim()) {
    a->ResetAnimation(a->strAttack, false);
    StartRoutine(IEReopen());
  }
  _target->TakeDamage(DeadType::Trap, &gameObject(), {});
}

engine::Routine TrapItem::IEReopen() {
  co_await engine::NextFrame{};
  co_await engine::WaitUntil{[this] {
    EnemyAnimationBase* a = Anim();
    engine::TrackEntry* e = a && a->myAnimState ? a->myAnimState->GetCurrent(0) : nullptr;
    // The wait ends when the track is empty, the attack has finished or another animation has
    // taken its place.
    return !e || e->IsComplete() || e->Name() != a->strAttack;
  }};
  // Idle is played only if the attack is still the current animation, so a different one that
  // replaced it is left alone.
  if (EnemyAnimationBase* a = Anim())
    if (a->mySkeletonComponent && a->mySkeletonComponent->AnimationName() == a->strAttack) a->PlayIdle();
}

}  // namespace game
