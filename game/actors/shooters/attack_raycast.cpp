/*
 * Casts a ray in each physics step until it has damaged something. FixedUpdate calls Attack, and
 * isAttacked ends the casting for good.
 */
#include "game/actors/shooters/attack_raycast.h"

#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/items/projectiles/contact_target.h"

namespace game {

PINFOLD_COMPONENT(AttackRaycast);

engine::Vec2 AttackRaycast::DirectionVector(Direction _direction) {
  switch (_direction) {
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
    default: return {1, 0};
  }
}

void AttackRaycast::FixedUpdate() { Attack(); }

void AttackRaycast::Attack() {
  if (isAttacked) return;
  // The offset is added unrotated: position (2, 1) with offset (0, 0.5) gives origin (2, 1.5)
  // however the object is turned.
  engine::Vec2 origin = transform().Position().xy() + attackRaycastOffset;
  engine::RaycastHit2D hit =
      engine::Physics2D::Raycast(origin, DirectionVector(direction), raycastDistance, attackRaycastLayermask);
  if (!hit) return;
  // a hit on something that cannot be hurt does nothing; the ray looks again next step
  CanTakeDamage* target = DamageBehind(hit.collider);
  if (!target) return;
  // Set before the damage, so whatever that triggers already sees the ray as spent.
  isAttacked = true;
  target->TakeDamage(DeadType::Enemy, &gameObject(), {});
}

}  // namespace game
