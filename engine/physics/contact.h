#pragma once
// What a contact callback receives. Collision2D follows the receiver's point
// of view: `collider` and `gameObject` are the other side, `otherCollider`
// is the receiver's own collider, normals point from the other side toward
// the receiver, and relativeVelocity is the other side's velocity minus the
// receiver's.
#include <array>

#include "engine/base/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float separation = 0;
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other side (nullptr once it was destroyed)
  Collider2D* otherCollider = nullptr;  // the receiver's own collider
  Rigidbody2D* rigidbody = nullptr;     // attached to `collider`, or nullptr
  Rigidbody2D* otherRigidbody = nullptr;
  SceneObject* gameObject = nullptr;  // the other side's object
  Transform* transform = nullptr;
  Vec2 relativeVelocity;
  int contactCount = 0;
  std::array<ContactPoint2D, 2> contacts{};

  const ContactPoint2D* GetContact(int i) const { return i >= 0 && i < contactCount ? &contacts[i] : nullptr; }
};

}  // namespace engine
