/*
 * Replaces the velocity of a masked body instead of adding to it, so repeated steps do not build
 * up speed and sideways motion is cancelled.
 */
#include "game/items/jump_on_trigger.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "game/items/hero_lookup.h"

namespace game {

void JumpOnTrigger::OnTriggerStay2D(engine::Collider2D* other) {
  if (!other || !colliderLayerMask.Contains(other->Layer())) return;
  engine::SceneObject& o = other->gameObject();
  if (o.tag == "Player") {
    // If neither lookup finds a hero, the tagged object is launched like any other.
    Player* hero = o.GetComponentInParent<Player>();
    if (!hero) hero = CurrentHero();
    if (hero && hero->IsDead()) return;
  }
  // an object without a body has nothing to launch
  if (engine::Rigidbody2D* body = other->AttachedRigidbody()) body->SetVelocity({0, jumpForce});
}

PINFOLD_COMPONENT(JumpOnTrigger);

}  // namespace game
