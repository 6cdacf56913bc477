/*
 * Trigger and solid contacts share one path: the struck object goes through the common victim
 * filter and takes a fire hit. The piece passes itself as instigator, which lets struck water
 * destroy it.
 */
#include "game/items/liquids/lava_item.h"

#include "engine/scene/registry.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void LavaItem::OnTriggerEnter2D(engine::Collider2D* other) { Burn(ContactObject(other)); }

void LavaItem::OnCollisionEnter2D(const engine::Collision2D& collision) { Burn(ContactObject(collision)); }

void LavaItem::Burn(engine::SceneObject* o) {
  // a piece spent on water this step burns nothing more
  if (gameObject().IsDestroying()) return;
  if (CanTakeDamage* victim = FindVictim(o, canTakeDamageLayerMask, lstNotAttackTag))
    victim->TakeDamage(DeadType::Fire, &gameObject(), {});
}

PINFOLD_COMPONENT(LavaItem);

}  // namespace game
