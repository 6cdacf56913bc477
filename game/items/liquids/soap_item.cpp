/*
 * Both components answer solid contacts only, passing the struck object through the shared filter
 * with their own layer mask and no spared tags. They differ just in the damage type they send.
 */
#include "game/items/liquids/soap_item.h"

#include "engine/scene/registry.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void SoapItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (CanTakeDamage* victim = FindVictim(ContactObject(collision), attackLayerMask))
    victim->TakeDamage(DeadType::Soap, &gameObject(), {});
}

void SoapBubble::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (CanTakeDamage* victim = FindVictim(ContactObject(collision), attackLayerMask))
    victim->TakeDamage(DeadType::SoapBubble, &gameObject(), {});
}

PINFOLD_COMPONENT(SoapItem);
PINFOLD_COMPONENT(SoapBubble);

}  // namespace game
