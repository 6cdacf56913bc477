#include "game/actors/shooters/arrow.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/items/projectiles/contact_target.h"

namespace game {

PINFOLD_COMPONENT(Arrow);

void Arrow::Awake() {
  rb2D = GetComponent<engine::Rigidbody2D>();
  platformEffector = GetComponent<engine::PlatformEffector2D>();
  for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) colliders.emplace_back(c);
}

// A resting arrow floats and touches nothing.
void Arrow::OnEnable() {
  if (engine::Rigidbody2D* rb = rb2D.Get()) {
    // shown again while armed, the body's zero is not what the arrow falls with
    if (!isArmed_) oldGravityScale = rb->gravityScale;
    isArmed_ = true;
    rb->gravityScale = 0;
  }
  UseEffectorMask(false);
  SetCollidersEnabled(false);
}

void Arrow::Attack(engine::LayerMask _colliderMask, float _force) {
  if (isAttack) return;
  isAttack = true;
  SetCollidersEnabled(true);
  engine::Log::Info("------vao day nay----");
  colliderMask = _colliderMask;
  if (engine::Rigidbody2D* rb = rb2D.Get()) {
    // the arrow points along its local left
    rb->AddForce(-transform().Right() * _force);
    rb->gravityScale = oldGravityScale;
  }
  isArmed_ = false;
}

void Arrow::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isAttack || isDead || !other) return;
  engine::Log::Info("================> Arrow attack collider: " + other->gameObject().name);
  Strike(other);
}

// Anything solid stops the arrow for good; its point and its shaft can reach a
// victim in the same step, so a victim of the mask is struck whichever touched first.
void Arrow::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (isDead) return;
  if (isAttack && Strike(collision.collider)) return;
  isDead = true;
  UseEffectorMask(true);
}

bool Arrow::Strike(engine::Collider2D* other) {
  if (!other) return false;
  engine::SceneObject& o = other->gameObject();
  if (!InLayerMask(colliderMask, &o)) return false;
  CanTakeDamage* target = DamageBehind(other);
  if (!target) return false;
  isDead = true;
  UseEffectorMask(true);
  engine::Log::Info("=============> Arrow attack: " + o.name);
  target->TakeDamage(DeadType::Arrow, &gameObject(), {});
  return true;
}

void Arrow::SetCollidersEnabled(bool on) {
  for (const auto& r : colliders)
    if (engine::Collider2D* c = r.Get()) c->SetEnabled(on);
}

void Arrow::UseEffectorMask(bool on) {
  if (engine::PlatformEffector2D* e = platformEffector.Get()) e->useColliderMask = on;
}

}  // namespace game
