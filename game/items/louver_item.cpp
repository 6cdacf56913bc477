/*
 * Caches its box and point effector on waking. Objects touching the box take a louver hit if their
 * layer is in the mask, and the effector is switched separately, with no influence on the hits.
 */
#include "game/items/louver_item.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/items/can_take_damage.h"

namespace game {

void LouverItem::Awake() {
  boxCollider = GetComponent<engine::BoxCollider2D>();
  myPointEffector = GetComponent<engine::PointEffector2D>();
}

void LouverItem::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::BoxCollider2D* box = boxCollider.Get();
  // The event names only the other collider, so contact with the box is tested here; entering a
  // different trigger of this object deals no hit.
  if (!other || !box || !other->IsTouching(box)) return;
  engine::SceneObject& o = other->gameObject();
  if (!InLayerMask(attackLayerMask, &o)) return;
  if (CanTakeDamage* victim = FindCanTakeDamage(&o)) victim->TakeDamage(DeadType::Louver, &gameObject(), {});
}

void LouverItem::OnPointEffector() {
  if (engine::PointEffector2D* e = myPointEffector.Get()) e->SetEnabled(true);
}

void LouverItem::OffPointEffector() {
  if (engine::PointEffector2D* e = myPointEffector.Get()) e->SetEnabled(false);
}

PINFOLD_COMPONENT(LouverItem);

}  // namespace game
