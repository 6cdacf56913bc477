/*
 * Gives the bandit a delayed stab: a touch stops it and starts a routine that strikes after half a
 * second and idles after another half. Death is checked at the touch and again after each wait.
 */
#include "game/actors/enemies/enemy2.h"

#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/actors/enemies/strike.h"

namespace game {

void Enemy2Animation::PlayStoryLevel13() {
  if (!strStoryLevel13.empty()) SetAnimation(strStoryLevel13, false);
}

void Enemy2::Awake() {
  EnemyBase::Awake();
  if (!myAnim) myAnim = GetComponent<Enemy2Animation>();
}

void Enemy2::OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage*) {
  if (isDead) return;
  StopMove();
  // The collider travels as a Ref, not a raw pointer, because the victim may be gone when the stab
  // lands.
  StartRoutine(IEStab(engine::Ref<engine::Collider2D>(_collider)));
}

engine::Routine Enemy2::IEStab(engine::Ref<engine::Collider2D> _collider) {
  co_await engine::WaitForSeconds{0.5};
  // killed during the wind-up: the stab never lands
  if (!isDead) Strike(*this, _collider, DeadType::Enemy);
  co_await engine::WaitForSeconds{0.5};
  if (!isDead)
    if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
}

PINFOLD_COMPONENT(Enemy2Animation);
PINFOLD_COMPONENT(Enemy2);

}  // namespace game
