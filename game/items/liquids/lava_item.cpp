/*
 * Trigger and solid contacts both feed one burn check, but only a solid touch of stone also starts
 * the delayed swap of this piece for stoneTemplate.
 */
#include "game/items/liquids/lava_item.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void LavaItem::OnTriggerEnter2D(engine::Collider2D* other) { Burn(ContactObject(other)); }

void LavaItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = ContactObject(collision);
  Burn(o);
  // Only the first touch starts the timer: with coolTime 3, another stone touched 2 seconds later
  // does not postpone the change.
  if (!cooling && o && !stoneTemplate.empty() && !stoneTag.empty() && o->tag == stoneTag) {
    cooling = true;
    Invoke("Cool", coolTime);
  }
}

void LavaItem::Cool() {
  // A piece already spent when the timer fires must not leave a stone as well.
  if (gameObject().IsDestroying()) return;
  SpawnInPlace(stoneTemplate, gameObject());
  engine::Runtime::Current()->Destroy(&gameObject());
}

void LavaItem::Burn(engine::SceneObject* o) {
  // a piece spent on water this step burns nothing more
  if (gameObject().IsDestroying()) return;
  if (CanTakeDamage* victim = FindVictim(o, canTakeDamageLayerMask, lstNotAttackTag))
    victim->TakeDamage(DeadType::Fire, &gameObject(), {});
}

PINFOLD_COMPONENT(LavaItem);

}  // namespace game
