#include "game/actors/enemies/enemy4.h"

#include "engine/scene/registry.h"

namespace game {

void Enemy4::Awake() {
  EnemyBase::Awake();
  if (!myAnimation) myAnimation = GetComponent<Enemy4Animation>();
}

void Enemy4::Init() {
  isStruck_ = false;
  EnemyBase::Init();
}

void Enemy4::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  if (isStruck_ || isDead) return;
  isStruck_ = true;
  // spent by its one bite: no death, no sound, no win check
  isAttack = true;
  isDead = true;
  if (Enemy4Animation* a = myAnimation.Get()) a->PlayAttack();
  _target->TakeDamage(DeadType::Enemy, &gameObject(), {});
}

PINFOLD_COMPONENT(Enemy4Animation);
PINFOLD_COMPONENT(Enemy4);

}  // namespace game
