#include "game/actors/shooters/mine_trap.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/actors/shooters/trap_effects.h"

namespace game {

PINFOLD_COMPONENT(MineTrap);

void MineTrap::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  _target->TakeDamage(DeadType::MineTrap, &gameObject(), {});
  SetDead();
}

// No death sound and no win check: the mine is simply used up.
void MineTrap::SetDead() {
  engine::Log::Info("======================================DESTROY MINE TRAP");
  SpawnTrapEffect(objEffectDestroy, transform());
  if (engine::Runtime* rt = engine::Runtime::Current()) rt->Destroy(&gameObject());
  SetColliderTrigger(false);
}

}  // namespace game
