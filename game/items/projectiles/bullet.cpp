/*
 * A shot starts with Init, which turns the bullet and pushes it along its new heading. The first
 * accepted contact deals damage if there is something to damage, then ends the flight with an
 * optional effect and sound and hands the object to the pool. Disabling resets the flags and
 * motion, so the same object can be fired again.
 */
#include "game/items/projectiles/bullet.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/object_pool.h"
#include "game/items/projectiles/contact_target.h"

namespace game {

PINFOLD_COMPONENT(Bullet);

namespace {
bool TagIn(const std::vector<std::string>& tags, const engine::SceneObject* o) {
  return o && std::find(tags.begin(), tags.end(), o->tag) != tags.end();
}
}  // namespace

void Bullet::Awake() { rb2D = GetComponent<engine::Rigidbody2D>(); }

void Bullet::OnDisable() {
  // If isAttack stayed set, Init would refuse the next shot; if isDead did, that shot would ignore
  // its contacts. Leftover velocity would add to the new push.
  isAttack = false;
  isDead = false;
  if (engine::Rigidbody2D* rb = rb2D.Get()) {
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
  }
}

void Bullet::Init(DIRECTION _direction, float _force, float) {
  if (isAttack) return;
  direction = _direction;
  isAttack = true;
  // Must precede the push, which follows transform().Right(): for Up the rotation becomes 90, so
  // the force points upward.
  SetDirection();
  if (engine::Rigidbody2D* rb = rb2D.Get()) rb->AddForce(transform().Right() * _force);
}

void Bullet::SetDirection() {
  float z = transform().Rotation();
  switch (direction) {
    case DIRECTION::Left: z = 180; break;
    case DIRECTION::Right: z = 0; break;
    case DIRECTION::Up: z = 90; break;
    case DIRECTION::Down: z = -90; break;
  }
  transform().SetRotation(z);
  const engine::Vec3& xy = transform().localEulerXY;
  engine::Log::Info("==================> New rotation: ({}, {}, {})/ Dir= {}", xy.x, xy.y, z,
                    engine::EnumName(direction));
}

bool Bullet::CheckColliderAttack(const engine::SceneObject* _other) const {
  if (!_other) return false;
  bool inMask = colliderMask.Contains(_other->layer);
  bool tagged = TagIn(lstAttackTag, _other);
  // With both checks on, an object in the mask but without a listed tag is refused. With neither
  // on, the bullet accepts nothing and flies through.
  if (isCheckLayerMask && isCheckTag) return inMask && tagged;
  if (isCheckLayerMask) return inMask;
  if (isCheckTag) return tagged;
  return false;
}

bool Bullet::CheckNotAttack(const engine::SceneObject* _other) const { return TagIn(lstNotAttackTag, _other); }

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isAttack || isDead || !other) return;
  engine::SceneObject* o = &other->gameObject();
  if (!CheckColliderAttack(o) || CheckNotAttack(o)) return;
  if (CanTakeDamage* target = DamageBehind(other)) OnColliderCanTakeDamage(other, target);
  // Reached even when nothing damageable was found, so an accepted plain obstacle also ends the
  // flight. A spared tag has already returned above, and the bullet flies on.
  SetDead();
}

void Bullet::OnColliderCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target) {
  engine::SceneObject* victim = ObjectOf(_target);
  engine::Log::Info("=============> Bullet attack: " + (victim ? victim->name : _collider->gameObject().name));
  _target->TakeDamage(DeadType::Bullet, &gameObject(), {});
}

void Bullet::SetDead() {
  // Blocks further contacts at once. When OnDisable clears it, isAttack is cleared too and keeps
  // them blocked until the next Init.
  isDead = true;
  if (!objEffectDestroy.empty()) {
    // The offset is not turned with the bullet: (0, 1) places the effect one unit higher whichever
    // way it was fired.
    engine::Vec2 at = transform().Position().xy() + offsetEffectDestroy;
    ObjectPool::Spawn(objEffectDestroy, engine::Vec3{at, transform().Position().z});
    if (deadClip)
      if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(deadClip, 1);
  }
  // a pooled bullet goes back for the next shot; any other is destroyed
  ObjectPool::Recycle(&gameObject());
}

}  // namespace game
