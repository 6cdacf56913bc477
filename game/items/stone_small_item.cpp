/*
 * Turns a collision with an object in takeDamageLayerMask into a stone hit, or destroys that
 * object when no damage component is found for it.
 */
#include "game/items/stone_small_item.h"

#include "engine/physics/contact.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/can_take_damage.h"

namespace game {

void StoneSmallItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = collision.gameObject;
  if (!o || !InLayerMask(takeDamageLayerMask, o)) return;
  if (CanTakeDamage* victim = FindCanTakeDamage(o)) {
    victim->TakeDamage(DeadType::Stone, &gameObject(), {});
  } else {
    // It is the object hit that goes, not the stone.
    engine::Runtime::Current()->Destroy(o);
  }
}

PINFOLD_COMPONENT(StoneSmallItem);

}  // namespace game
