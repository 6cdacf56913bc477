/*
 * Brings trigger and solid contacts together in Hit, which deals Stone damage to a masked victim
 * below the object.
 */
#include "game/items/barrow_item.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/items/can_take_damage.h"

namespace game {

void BarrowItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) Hit(&other->gameObject());
}

void BarrowItem::OnCollisionEnter2D(const engine::Collision2D& collision) { Hit(collision.gameObject); }

void BarrowItem::Hit(engine::SceneObject* o) {
  if (!o || !InLayerMask(canTakeDamageLayerMask, o)) return;
  CanTakeDamage* victim = FindCanTakeDamage(o);
  if (!victim) return;
  // Compares object positions, not contact points: at y 2 it hurts a victim at y 1, but at equal
  // heights nothing happens.
  if (transform().Position().y > o->transform.Position().y)
    victim->TakeDamage(DeadType::Stone, &gameObject(), takeDamageClip);
}

PINFOLD_COMPONENT(BarrowItem);

}  // namespace game
