/*
 * The piece is both source and target of damage: contacts send out an electric hit, and soap hits
 * coming in replace it with another template. After that change isDead silences both roles.
 */
#include "game/items/liquids/water_electric_item.h"

#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void WaterElectricItem::Awake() { myCollider = GetComponent<engine::Collider2D>(); }

void WaterElectricItem::OnTriggerEnter2D(engine::Collider2D* other) { Shock(ContactObject(other)); }

void WaterElectricItem::OnCollisionEnter2D(const engine::Collision2D& collision) { Shock(ContactObject(collision)); }

void WaterElectricItem::Shock(engine::SceneObject* o) {
  if (isDead) return;
  if (CanTakeDamage* victim = FindVictim(o, attackLayerMask, lstNotAttackTag))
    victim->TakeDamage(DeadType::WaterElectric, &gameObject(), {});
}

void WaterElectricItem::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip&) {
  if (isDead) return;
  // An electric hit from another charged piece ends here, so two of them touching leave each other
  // unchanged.
  if (_deadType != DeadType::SoapBubble && _deadType != DeadType::Soap) return;
  isDead = true;
  // With an empty objSoapBubble nothing is spawned, yet the piece is still destroyed.
  SpawnInPlace(objSoapBubble, gameObject());
  engine::Runtime::Current()->Destroy(&gameObject());
}

PINFOLD_COMPONENT(WaterElectricItem);

}  // namespace game
