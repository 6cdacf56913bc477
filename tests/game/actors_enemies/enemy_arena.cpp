/*
 * Records each blow a test victim takes, with an empty dealer name without an instigator and time
 * 0 without a current runtime.
 */
#include "enemy_arena.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace gametest {

void TestVictim::TakeDamage(game::DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip&) {
  engine::Runtime* rt = engine::Runtime::Current();
  blows.push_back({_deadType, _Instigator ? _Instigator->name : "", rt ? rt->clock.time : 0});
}

PINFOLD_COMPONENT(TestVictim);

}  // namespace gametest
