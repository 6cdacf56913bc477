/*
 * Filters contacts by layer mask and passes each remaining one to exactly one of two virtual
 * hooks, depending on whether FindCanTakeDamage returns a target. Solid and trigger contacts take
 * the same path, differing only in the contact type handed on.
 */
#include "game/items/attack_on_contact.h"

#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"

namespace game {

void AttackOnCollisionContact::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!InLayerMask(attackLayerMask, collision.gameObject)) return;
  if (CanTakeDamage* target = FindCanTakeDamage(collision.gameObject))
    OnCollisionCanTakeDamage(collision, target);
  else
    OnCollision(collision);
}

void AttackOnTriggerContact::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !InLayerMask(attackLayerMask, &other->gameObject())) return;
  if (CanTakeDamage* target = FindCanTakeDamage(&other->gameObject()))
    OnCollisionCanTakeDamage(other, target);
  else
    OnCollision(other);
}

PINFOLD_COMPONENT(AttackOnCollisionContact);
PINFOLD_COMPONENT(AttackOnTriggerContact);

}  // namespace game
