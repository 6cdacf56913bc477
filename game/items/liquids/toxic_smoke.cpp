/*
 * Both contact kinds lead to one poisoning routine, while the puff is itself damageable and reacts
 * to a single damage type. The isDead flag joins the two sides: once blown away, the puff harms
 * nothing more.
 */
#include "game/items/liquids/toxic_smoke.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void ToxicSmoke::OnTriggerEnter2D(engine::Collider2D* other) { Poison(ContactObject(other)); }

void ToxicSmoke::OnCollisionEnter2D(const engine::Collision2D& collision) { Poison(ContactObject(collision)); }

void ToxicSmoke::Poison(engine::SceneObject* o) {
  if (isDead) return;
  CanTakeDamage* victim = FindVictim(o, colliderLayerMask, lstNotAttackTag);
  if (!victim) return;
  engine::Log::Info("================> Toxic can take damage: " + o->name);
  victim->TakeDamage(DeadType::ToxicSmoke, &gameObject(), {});
}

void ToxicSmoke::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip&) {
  if (isDead || _deadType != DeadType::Louver) return;
  // Set before Destroy, so a second louver hit or a contact still delivered to this puff does
  // nothing.
  isDead = true;
  engine::Runtime::Current()->Destroy(&gameObject());
}

PINFOLD_COMPONENT(ToxicSmoke);

}  // namespace game
