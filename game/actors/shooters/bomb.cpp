#include "game/actors/shooters/bomb.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/actors/shooters/trap_effects.h"

namespace game {

PINFOLD_COMPONENT(Bomb);

void Bomb::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage* _target) {
  _target->TakeDamage(DeadType::Fire, &gameObject(), {});
  SetDead();
}

// No death sound and no win check: the bomb is simply used up.
void Bomb::SetDead() {
  engine::Log::Info("BOMB AUTO DESTROY=================================");
  SpawnTrapEffect(objEffectDestroy, transform());
  if (engine::Runtime* rt = engine::Runtime::Current()) rt->Destroy(&gameObject());
  SetColliderTrigger(false);
}

}  // namespace game
