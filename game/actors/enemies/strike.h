#pragma once
// Landing a blow some time after the touch: the victim is looked up again
// through its collider, so one destroyed meanwhile is skipped.
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/items/can_take_damage.h"

namespace game {

// The striker hits what stands behind the collider with the cause; false when nothing is left to hit.
inline bool Strike(engine::Component& striker, const engine::Ref<engine::Collider2D>& victim, DeadType cause) {
  CanTakeDamage* target = DamageBehind(victim.Get());
  if (!target) return false;
  target->TakeDamage(cause, &striker.gameObject(), {});
  return true;
}

}  // namespace game
