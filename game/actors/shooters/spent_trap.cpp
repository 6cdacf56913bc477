/*
 * Delivers the trap's one blow and then removes it: the trigger damages its target and calls
 * SetDead, which logs, spawns the blast and destroys the object.
 */
#include "game/actors/shooters/spent_trap.h"

#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "game/foundation/object_pool.h"

namespace game {

void SpentTrap::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  _target->TakeDamage(cause_, &gameObject(), {});
  SetDead();
}

// EnemyBase::SetDead is not called, so the base class's death handling does not run.
void SpentTrap::SetDead() {
  engine::Log::Info(spentLine_);
  if (!objEffectDestroy.empty()) ObjectPool::Spawn(objEffectDestroy, transform().Position());
  if (engine::Runtime* rt = engine::Runtime::Current()) rt->Destroy(&gameObject());
  SetColliderTrigger(false);
}

}  // namespace game
