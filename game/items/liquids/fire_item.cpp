#include "game/items/liquids/fire_item.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void FireItem::OnTriggerEnter2D(engine::Collider2D* other) {
  // a fire already put out (water reached it this step) burns nothing more
  if (gameObject().IsDestroying()) return;
  if (CanTakeDamage* victim = FindVictim(ContactObject(other), canTakeDamageLayerMask))
    victim->TakeDamage(DeadType::Fire, &gameObject(), {});
}

void FireEffect::OnEnable() { engine::Runtime::Current()->Destroy(&gameObject(), timeToLive); }

PINFOLD_COMPONENT(FireItem);
PINFOLD_COMPONENT(FireEffect);

}  // namespace game
