/*
 * Each accepted contact leads to a hit, while a flag limits the explosion and its sound to the
 * first. The spawned effect plays its own clip and schedules its removal when enabled.
 */
#include "game/items/liquids/outlet_power.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void OutletPower::OnTriggerEnter2D(engine::Collider2D* other) {
  CanTakeDamage* victim = FindVictim(ContactObject(other), canTakeDamageLayerMask);
  if (!victim) return;
  // An empty template skips attackClip as well as the effect; the hit below lands either way.
  if (!isExplosion && !objExplosion.empty()) {
    PlayClip(attackClip);
    isExplosion = true;
    engine::Vec3 p = transform().Position();
    engine::Runtime::Current()->Instantiate(objExplosion, engine::Vec3{p.x, p.y, 0}, 0);
  }
  victim->TakeDamage(DeadType::OutletPower, &gameObject(), {});
}

void ElectricExplosion::OnEnable() {
  PlayClip(explosionClip);
  engine::Runtime::Current()->Destroy(&gameObject(), timeToLive);
}

PINFOLD_COMPONENT(OutletPower);
PINFOLD_COMPONENT(ElectricExplosion);

}  // namespace game
