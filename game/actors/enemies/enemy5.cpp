#include "game/actors/enemies/enemy5.h"

#include "engine/physics/contact.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace game {

void Enemy5::Init() {
  ++lifeSerial_;
  isStruck_ = false;
  EnemyBase::Init();
}

void Enemy5::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) { Discharge(_target); }

// Its own solid-contact test: neither isCollision nor the spared tags apply.
void Enemy5::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (isDead || !collision.gameObject) return;
  if (!InLayerMask(attackLayerMask, collision.gameObject)) return;
  if (CanTakeDamage* target = FindCanTakeDamage(collision.gameObject)) Discharge(target);
}

void Enemy5::Discharge(CanTakeDamage* _target) {
  if (isStruck_ || isDead) return;
  isStruck_ = true;
  // burnt out by its one shock: no death event, no sound, no win check
  isAttack = true;
  isDead = true;
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadNormal();
  _target->TakeDamage(DeadType::ShockWave, &gameObject(), {});
  if (isDestroyWhenDie) StartRoutine(IESwitchOff(lifeSerial_));
}

// Real time: the robot leaves even while the game is paused.
engine::Routine Enemy5::IESwitchOff(uint64_t _serial) {
  co_await engine::WaitForSecondsRealtime{2};
  if (_serial == lifeSerial_) gameObject().SetActive(false);
}

PINFOLD_COMPONENT(Enemy5Animation);
PINFOLD_COMPONENT(Enemy5);

}  // namespace game
