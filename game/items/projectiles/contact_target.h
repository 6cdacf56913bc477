#pragma once
// Whom a contact reaches: the damage component of the touched collider's own
// object, else that of the body it belongs to (a reach trigger on a child of
// the hero stands for the hero).
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/items/can_take_damage.h"

namespace game {

// The scene object behind a damage component (for log lines).
inline engine::SceneObject* ObjectOf(CanTakeDamage* d) {
  auto* c = dynamic_cast<engine::Component*>(d);
  return c ? &c->gameObject() : nullptr;
}

}  // namespace game
